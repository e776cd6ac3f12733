/*
 * Builds a FUNDEF expense annex from a Kind: one row for each fixed line of the Kind, then one for
 * each item that perItemStatement finds. Each row holds four sums: committed in the month,
 * committed up to its end, paid in the month and paid up to its end. compute rebuilds the dataset
 * and reads the items. INSERE then runs the four sums of each line's condition and appends the
 * row. layout turns the Kind's labels and titles into the page.
 */
#include "FundefExpenses.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/TitleLine.h"
#include "platform/db/Query.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

namespace {

// Reserve commitments and the entries that refer to one stay out of what was committed.
const QString kNoReserve = QStringLiteral(
    "NOT DESPES.TPEM='RD' AND PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') AND ");

// The order here matches sumStatements' result, the dataset fields and the layout's columns 1 to
// 4; INSERE pairs them by index.
const char *const kAmounts[] = {"EMPMES", "EMPANO", "PAGMES", "PAGANO"};

// A sum as the server returns it; no row reads as 0.
Currency sumValue(tcecv::db::Query &q)
{
    // A SUM over no matching rows returns one null row; that and an empty result both read as
    // zero.
    if (!q.next() || q.isNull(0))
        return {};
    // The value is kept to four decimal places as a scaled integer.
    return Currency::fromScaled(q.numeric(0).toScaled(4));
}

} // namespace

FundefExpenses::FundefExpenses(const AnnexContext &context, Kind kind)
    : Annex(context, {.caption = kind.caption}, layout(kind)), m_kind(std::move(kind))
{
}

// Ordinary items (EXTRA='N') are named from TABCATEC, extra ones (EXTRA='S') from the unit in
// TABUNIDADE. Both are limited to the Kind's item type and its exclusion, which must be a complete
// condition since it is joined with AND.
QString FundefExpenses::perItemStatement(const Kind &kind)
{
    const QString tipo = QStringLiteral("DESDIS.TIPO='%1'").arg(kind.itemType);
    return QStringLiteral("SELECT DISTINCT DESDIS.FICHA, DESPES.CATEC, TABCATEC.NOME, DESDIS.TIPO FROM DESDIS\n"
                          "INNER JOIN DESPES ON DESPES.FICHA=DESDIS.FICHA\n"
                          "INNER JOIN TABCATEC ON TABCATEC.CATEC=DESPES.CATEC\n"
                          "WHERE DESDIS.EXTRA='N' AND ")
           + tipo + QStringLiteral(" AND ") + kind.exclusion
           + QStringLiteral("\nUNION\n"
                            "SELECT DISTINCT DESDIS.FICHA, DESPES.CATEC, TABUNIDADE.NOME, DESDIS.TIPO FROM DESDIS\n"
                            "INNER JOIN DESPES ON DESPES.FICHA=DESDIS.FICHA\n"
                            "INNER JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO\n"
                            "WHERE DESDIS.EXTRA = 'S' AND ")
           + tipo + QStringLiteral(" AND ") + kind.exclusion
           // A union's rows come in no promised order; lines follow the item and the element.
           + QStringLiteral("\nORDER BY 1, 2");
}

// Ficha "12" and catec "319011" give " DESDIS.FICHA =12 AND DESPES.CATEC='319011'"; the ficha goes
// in unquoted, so it must be numeric text.
QString FundefExpenses::itemCondition(const QString &ficha, const QString &catec)
{
    return QStringLiteral(" DESDIS.FICHA =") + ficha + QStringLiteral(" AND DESPES.CATEC='") + catec + QLatin1Char('\'');
}

// Returns EMPMES, EMPANO, PAGMES and PAGANO in kAmounts order. The month sums run from the
// period's first day to its last; the running sums have no lower bound and take everything dated
// up to the last day. Only the committed sums leave reserves out.
QStringList FundefExpenses::sumStatements(const QString &condition, const Period &period)
{
    const QString first = period.inicio.toString(QStringLiteral("MM/dd/yyyy"));
    const QString last = period.fim.toString(QStringLiteral("MM/dd/yyyy"));
    const QString committed = QStringLiteral("FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ") + kNoReserve
                              + condition;
    const QString paid = QStringLiteral("FROM VIEWVAPAG INNER JOIN DESPES ON DESPES.PKEMP=VIEWVAPAG.PKEMP "
                                        "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ")
                         + condition;
    return {QStringLiteral("SELECT SUM(VADEM) AS EMPMES ") + committed + QStringLiteral(" AND DESPES.DATAE>='") + first
                + QStringLiteral("' AND DESPES.DATAE<='") + last + QStringLiteral("' "),
            QStringLiteral("SELECT SUM(VADEM) AS EMPANO ") + committed + QStringLiteral("  AND DESPES.DATAE<='") + last
                + QStringLiteral("' "),
            QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGMES ") + paid + QStringLiteral(" AND VIEWVAPAG.DTPAG>='") + first
                + QStringLiteral("' AND VIEWVAPAG.DTPAG<='") + last + QStringLiteral("' "),
            QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGANO ") + paid + QStringLiteral(" AND  VIEWVAPAG.DTPAG<='") + last
                + QStringLiteral("' ")};
}

void FundefExpenses::compute()
{
    // The dataset is rebuilt on each run: LINHA, NOME of 50 characters and the four amounts.
    QREMPENHOS.close();
    QREMPENHOS.clearFields();
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("LINHA")));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    for (const char *name : kAmounts)
        QREMPENHOS.addField(FieldDef::currency(QString::fromLatin1(name)));
    QREMPENHOS.createDataSet();

    // The items first, so that the bar knows every line before the sums start.
    struct Item {
        QString ficha, catec, nome;
    };
    // The items are read in full, and the query's scope ends, before any sum is run.
    std::vector<Item> items;
    {
        tcecv::db::Query q(connection());
        q.prepare(perItemStatement(m_kind), false);
        q.exec();
        while (q.next())
            items.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    }
    progress().stage(QStringLiteral("Somando as despesas"));
    // One step per line: 3 fixed lines and 10 items give 13 steps, each taken at the start of
    // INSERE.
    progress().start(int(m_kind.lines.size() + items.size()));
    // LINHA counts from 1, the fixed lines first, then the items with their names indented by two
    // spaces.
    int linha = 0;
    for (const Line &l : m_kind.lines)
        INSERE(++linha, l.text, l.condition);
    for (const Item &i : items)
        INSERE(++linha, QStringLiteral("  ") + i.nome, itemCondition(i.ficha, i.catec));
    // The report starts from the first row.
    QREMPENHOS.first();
}

void FundefExpenses::INSERE(int linha, const QString &texto, const QString &condition)
{
    progress().step();
    Currency values[4];
    const QStringList sql = sumStatements(condition, periodo());
    // Each sum is its own query, so a run with N lines runs 4N queries.
    for (int i = 0; i < 4; ++i) {
        tcecv::db::Query qrAtualiza(connection());
        qrAtualiza.prepare(sql[i], false);
        qrAtualiza.exec();
        values[i] = sumValue(qrAtualiza);
    }
    QREMPENHOS.append();
    QREMPENHOS.fieldByName(QStringLiteral("LINHA")).setAsInteger(linha);
    QREMPENHOS.fieldByName(QStringLiteral("NOME")).setAsString(texto);
    for (int i = 0; i < 4; ++i)
        QREMPENHOS.fieldByName(QString::fromLatin1(kAmounts[i])).setAsCurrency(values[i]);
    QREMPENHOS.post();
}

rp::ReportLayout FundefExpenses::layout(const Kind &kind)
{
    // With no rows a blank page is printed.
    auto l = annexLayout(kind.templateName, rp::Orientation::Portrait, rp::NoDataBehaviour::BlankPage);
    const double w = bodyWidth(l);
    // The line text's cell is not "NOME": that is the entity's label in the header.
    Column texto = textColumn(QStringLiteral("ppDBText1"), 0);
    texto.field = QStringLiteral("NOME");
    const ColumnTable grid(w, {texto, amountColumn(QStringLiteral("EMPMES"), 28),
                               amountColumn(QStringLiteral("EMPANO"), 28), amountColumn(QStringLiteral("PAGMES"), 28),
                               amountColumn(QStringLiteral("PAGANO"), 28)});
    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, w,
                                       {.annexLabel = kind.annexLabel,
                                        .title = kind.titles.value(0),
                                        .subtitle = kind.titles.value(1),
                                        .section = QStringLiteral("I. ESPECIFICAÇÃO DAS REALIZADAS")});
    // Three heading rows stand over the amounts. "4. VALOR" spans columns 1 to 4, EMPENHADO
    // columns 1 and 2 and PAGO columns 3 and 4, with NO MÊS and ATÉ O MÊS under each.
    grid.addHeadings(header, top, {5, 5, 5},
                     {{QStringLiteral("ppLabel1"), kind.firstHeading, 0, 1, 0, 3},
                      {QStringLiteral("ppLabel2"), QStringLiteral("4 . VALOR - R$ 1,00"), 1, 5, 0},
                      {QStringLiteral("ppLabel3"), QStringLiteral("4.1    EMPENHADO"), 1, 3, 1},
                      {QStringLiteral("ppLabel4"), QStringLiteral("4.2         PAGO"), 3, 5, 1},
                      {QStringLiteral("ppLabel5"), QStringLiteral("NO MÊS"), 1, 2, 2},
                      {QStringLiteral("ppLabel6"), QStringLiteral("ATÉ O MÊS"), 2, 3, 2},
                      {QStringLiteral("ppLabel7"), QStringLiteral("NO MÊS"), 3, 4, 2},
                      {QStringLiteral("ppLabel8"), QStringLiteral("ATÉ O MÊS"), 4, 5, 2}},
                     {});
    l.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.5);
    grid.addDetail(detail);
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // Totals cells 1 to 4 sit under EMPMES, EMPANO, PAGMES and PAGANO in that order.
    const double y = grid.addTotals(summary, {.caption = QStringLiteral("TOTAL "),
                                              .cells = {{1, QStringLiteral("TOTEMPMES")},
                                                        {2, QStringLiteral("TOTEMPANO")},
                                                        {3, QStringLiteral("TOTPAGMES")},
                                                        {4, QStringLiteral("TOTPAGANO")}}});
    addClosingBlock(summary, y, w, ClosingSpec{.observation = false});
    l.summary = summary;
    l.pageFooter = pageFooterRule(w);
    // A third title, when the Kind has one, becomes an extra title line in the page header.
    if (kind.titles.size() > 2)
        addTitleLine(*l.pageHeader, w, kind.titles[2]);
    return l;
}

} // namespace tcecv::annexes
