/*
 * Builds the education lines annex. compute asks the user which source forms the lines, rebuilds
 * the QREMPENHOS fields, then fills one row per line. By element, the shape's fixed lines come
 * first, then one line per other item and element found by otherElementsStatement. By cost centre,
 * the lines are the annex's CVE1 rows. Both pass each line to INSERE, which runs the six
 * statements of sumStatements for the line's condition and period in the transaction held by
 * m_sums. Typed values instead copy rows from CVIN14.XML and run no sums; m_sums is reset before
 * the chosen source and finished after it.
 */
#include "EnsinoLinhas.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/RefusedFilterError.h"
#include "annex_frame/ReserveFragment.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include <QFileInfo>

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

namespace {

// The six amount fields in one order used throughout: defineFields declares them, sumStatements
// returns its statements in it, INSERE stores values[i] under kAmounts[i], typedValues copies
// fields of the same names, and layout makes them grid columns 1 to 6.
const QStringList kAmounts{QStringLiteral("EMPMES"), QStringLiteral("EMPANO"), QStringLiteral("LIQMES"),
                           QStringLiteral("LIQANO"), QStringLiteral("PAGMES"), QStringLiteral("PAGANO")};

// Wraps text as an SQL string literal, doubling each inner quote: it's becomes 'it''s' and an
// empty text becomes ''.
QString quoted(const QString &text)
{
    // A copy is taken because replace changes the string in place and text is const.
    QString q = text;
    return QLatin1Char('\'') + q.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

} // namespace

// The layout is built from the same shape before the base is constructed; m_shape keeps only a
// reference, so the shape must outlive the annex.
EnsinoLinhas::EnsinoLinhas(const AnnexContext &context, const Shape &shape)
    : Annex(context, {.caption = shape.caption}, layout(shape))
    , m_shape(shape)
{
}

EnsinoLinhas::~EnsinoLinhas() = default;

EnsinoLinhas::Source EnsinoLinhas::askSource() const
{
    const QStringList buttons{QStringLiteral("&Elemento"), QStringLiteral("Centro &Custo"), QStringLiteral("&Digitado")};
    // Without a chooser the first button's answer, by element, is taken; the button order must
    // match the Source enumerators, since indexes 0 and 1 map to the first two.
    const int chosen = context().choose
                           ? context().choose(QStringLiteral("Escolha o tipo de calculo!"), QStringLiteral("Calcular por ?"), buttons)
                           : 0;
    // Closing the box without a button reads the typed values.
    switch (chosen) {
    case 0:
        return Source::Elemento;
    case 1:
        return Source::CentroCusto;
    default:
        return Source::Digitado;
    }
}

// Closing and clearing first rebuilds the dataset at each run, dropping the previous run's rows
// and fields; NOME holds 50 characters, which is why INSERE and typedValues cut texts to 50.
void EnsinoLinhas::defineFields()
{
    QREMPENHOS.close();
    QREMPENHOS.clearFields();
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("LINHA")));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    for (const QString &name : kAmounts)
        QREMPENHOS.addField(FieldDef::currency(name).withDisplayFormat(kAmountFormat));
    QREMPENHOS.createDataSet();
}

void EnsinoLinhas::compute()
{
    // The question is asked before the dataset is rebuilt and before any sum runs.
    const Source source = askSource();
    defineFields();
    // Reset per run; finish is called after every source, typed values included, even though that
    // source issues no sums.
    m_sums.reset();
    switch (source) {
    case Source::Elemento:
        byElement();
        break;
    case Source::CentroCusto:
        byCostCentre();
        break;
    case Source::Digitado:
        typedValues();
        break;
    }
    m_sums.finish();
}

void EnsinoLinhas::byElement()
{
    struct Other {
        int ficha;
        QString catec;
        QString nome;
    };
    // The other items are read in full and their query ends with the block, before the per-line
    // sums start on the same transaction.
    std::vector<Other> rows;
    {
        tcecv::db::Query qrAtualiza(connection(), &m_sums.transaction(connection()));
        qrAtualiza.prepare(otherElementsStatement(m_shape), false);
        qrAtualiza.exec();
        while (qrAtualiza.next())
            rows.push_back({qrAtualiza.value(0).toInt(), qrAtualiza.value(1).toString(), qrAtualiza.value(2).toString()});
    }
    // The progress total counts every line INSERE will step: the fixed lines plus the other rows.
    progress().start(int(m_shape.fixedLines.size() + rows.size()));
    for (const Line &line : m_shape.fixedLines)
        INSERE(line.number, line.text, line.condition);
    // Other lines are numbered on from the count of fixed lines: with three fixed lines the first
    // other line is 4.
    int number = int(m_shape.fixedLines.size());
    // Each other line is indented two spaces and selects exactly its item and element: FICHA 12
    // and CATEC C give the condition " DESDIS.FICHA =12 AND DESPES.CATEC='C'".
    for (const Other &o : rows)
        INSERE(++number, QStringLiteral("  ") + o.nome,
               QStringLiteral(" DESDIS.FICHA =") + QString::number(o.ficha) + QStringLiteral(" AND DESPES.CATEC=") + quoted(o.catec));
}

QString EnsinoLinhas::otherElementsStatement(const Shape &shape)
{
    // A budgetary item under its element's name, an extra-budgetary one under its unit's name;
    // an element or unit without a name keeps its line (under its code), so no money drops out.
    // The union's order is the engine's: the lines follow item and element.
    const QString others = QStringLiteral(" AND DESDIS.TIPO=") + quoted(shape.tipo) + QStringLiteral(" AND NOT (")
                           + shape.fixedElements + QStringLiteral(")");
    // The two halves split on DESDIS.EXTRA, so an item falls in one half only, and one whose EXTRA
    // is neither 'N' nor 'S' is in neither; UNION then drops duplicate rows. shape.tipo is quoted,
    // while fixedElements is spliced as given inside NOT (...), so it must be a complete
    // condition.
    return QStringLiteral("SELECT DESDIS.FICHA, DESPES.CATEC, COALESCE(TABCATEC.NOME, DESPES.CATEC) FROM DESPES "
                          "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                          "LEFT JOIN TABCATEC ON TABCATEC.CATEC=DESPES.CATEC WHERE DESDIS.EXTRA='N'")
        + others
        + QStringLiteral("\nUNION\nSELECT DESDIS.FICHA, DESPES.CATEC, COALESCE(TABUNIDADE.NOME, DESDIS.CODLO) FROM DESPES "
                         "INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA "
                         "LEFT JOIN TABUNIDADE ON TABUNIDADE.CODLO=DESDIS.CODLO WHERE DESDIS.EXTRA='S'")
        + others + QStringLiteral("\nORDER BY 1, 2");
}

void EnsinoLinhas::byCostCentre()
{
    struct Defined {
        int ordem;
        QString nome;
        QString filtro;
    };
    std::vector<Defined> lines;
    {
        tcecv::db::Query q(connection(), &m_sums.transaction(connection()));
        // The annex code is quoted into the literal; with no ORDER BY the rows are appended in the
        // order the server returns them, and LINHA takes ORDEM, not the position.
        q.prepare(QStringLiteral("SELECT * FROM CVE1 where anexo=") + quoted(m_shape.anexo), false);
        q.exec();
        while (q.next())
            lines.push_back({q.value(QStringLiteral("ORDEM")).toInt(), q.value(QStringLiteral("NOME")).toString(),
                             q.value(QStringLiteral("FILTRO")).toString()});
    }
    // The progress total is the CVE1 row count, one step per INSERE.
    progress().start(int(lines.size()));
    for (const Defined &d : lines) {
        // The condition is spliced as the host keeps it, so what the read-only transaction
        // cannot stop is refused before the server sees it.
        RefusedFilterError::throwIfUnsafe(d.nome, d.filtro);
        // CVE1's NOME and FILTRO become the line's text and condition as stored.
        INSERE(d.ordem, d.nome, d.filtro);
    }
}

void EnsinoLinhas::typedValues()
{
    // The file name is appended directly, so dataDirectory must already end with a separator; an
    // empty directory gives an empty path.
    const QString path = context().dataDirectory.isEmpty() ? QString()
                                                           : context().dataDirectory + QStringLiteral("CVIN14.XML");
    // Nothing typed yet: no report and no message.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        printNothing();
        return;
    }
    ClientDataset typed(QStringLiteral("cdsDigitado"));
    typed.loadFromFile(path);
    typed.clearIndexDefs();
    // The index sorts the filtered rows by annex, year, month, group and item, so they are
    // appended in that order.
    typed.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("ANEXO;ANO;MES;GRUPO;ITEM"));
    typed.setIndexName(QStringLiteral("INDICE"));
    // The store keeps its keys as text; unquoted numbers compare with them as numbers.
    typed.setFilter(QStringLiteral("ANEXO = ") + m_shape.anexo + QStringLiteral(" and ANO = ")
                    + QString::number(facts().fiscalYear.toInt()) + QStringLiteral(" and MES = ") + QString::number(month()));
    // With annex 8 and month 3 the filter reads "ANEXO = 8 and ANO = <year> and MES = 3"; a fiscal
    // year that is not a number gives ANO = 0.
    typed.setFiltered(true);
    for (typed.first(); !typed.eof(); typed.next()) {
        QREMPENHOS.append();
        // LINHA takes the typed ITEM, so the line numbers are whatever was typed.
        QREMPENHOS.fieldByName(QStringLiteral("LINHA")).setAsInteger(typed.fieldByName(QStringLiteral("ITEM")).asInteger());
        // The store's item name holds 60 characters, the report's line 50.
        QREMPENHOS.fieldByName(QStringLiteral("NOME"))
            .setAsString(typed.fieldByName(QStringLiteral("ESPECIFICACAO")).asString().left(50));
        // The file must carry currency fields named as in kAmounts; each is copied unchanged.
        for (const QString &name : kAmounts)
            QREMPENHOS.fieldByName(name).setAsCurrency(typed.fieldByName(name).asCurrency());
        QREMPENHOS.post();
    }
    typed.close();
}

// Returns six statements in kAmounts order: committed, liquidated and paid, each once for the
// month (first to last day) and once up to the month (any date up to the last day). Only the two
// commitment statements carry the reserve fragment. They also leave out commitments of type RD and
// those whose PKEMPA is the key of an RD row. The condition follows AND as given, so it must be a
// complete condition over DESPES and DESDIS.
QStringList EnsinoLinhas::sumStatements(const QString &condicao, const Period &period, bool reserveEnters)
{
    // The date literals are the program's own month bounds, month first.
    const QString primeiro = period.inicio.toString(QStringLiteral("MM/dd/yyyy"));
    const QString ultimo = period.fim.toString(QStringLiteral("MM/dd/yyyy"));
    const QString reserva = reserveFragment(reserveEnters, ReserveForm::Unqualified);
    const QString empenhos = QStringLiteral(" FROM DESPES INNER JOIN DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE NOT "
                                            "DESPES.TPEM='RD' AND PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD') AND ");
    // Liquidations are dated by VIEWLIQ.DATAE and summed from VIEWLIQ.VADEM.
    const QString liquidacoes = QStringLiteral(" FROM VIEWLIQ INNER JOIN DESPES ON DESPES.PKEMP=VIEWLIQ.PKEMP INNER JOIN "
                                               "DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ");
    // Payments are dated by VIEWVAPAG.DTPAG and summed from VIEWVAPAG.VAPAG.
    const QString pagamentos = QStringLiteral(" FROM VIEWVAPAG INNER JOIN DESPES ON DESPES.PKEMP=VIEWVAPAG.PKEMP INNER JOIN "
                                              "DESDIS ON DESDIS.FICHA=DESPES.FICHA WHERE ");
    return {
        QStringLiteral("SELECT SUM(VADEM) AS EMPMES") + empenhos + condicao + QStringLiteral(" AND DESPES.DATAE>='")
            + primeiro + QStringLiteral("' AND DESPES.DATAE<='") + ultimo + QStringLiteral("' ") + reserva,
        QStringLiteral("SELECT SUM(VADEM) AS EMPANO") + empenhos + condicao + QStringLiteral("  AND DESPES.DATAE<='")
            + ultimo + QStringLiteral("' ") + reserva,
        QStringLiteral("SELECT SUM(VIEWLIQ.VADEM) AS LIQMES") + liquidacoes + condicao
            + QStringLiteral(" AND VIEWLIQ.DATAE>='") + primeiro + QStringLiteral("' AND VIEWLIQ.DATAE<='") + ultimo
            + QStringLiteral("' "),
        QStringLiteral("SELECT SUM(VIEWLIQ.VADEM) AS LIQANO") + liquidacoes + condicao
            + QStringLiteral(" AND  VIEWLIQ.DATAE<='") + ultimo + QStringLiteral("' "),
        QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGMES") + pagamentos + condicao
            + QStringLiteral(" AND VIEWVAPAG.DTPAG>='") + primeiro + QStringLiteral("' AND VIEWVAPAG.DTPAG<='") + ultimo
            + QStringLiteral("' "),
        QStringLiteral("SELECT SUM(VIEWVAPAG.VAPAG) AS PAGANO") + pagamentos + condicao
            + QStringLiteral(" AND  VIEWVAPAG.DTPAG<='") + ultimo + QStringLiteral("' "),
    };
}

// Each of the six sums runs as its own query on the shared transaction, in statement order, so
// values[i] pairs with kAmounts[i]; progress steps once per line.
void EnsinoLinhas::INSERE(int linha, const QString &texto, const QString &condicao)
{
    progress().step();
    const QStringList sums = sumStatements(condicao, periodo(), context().reserveEnters);
    Currency values[6];
    for (int i = 0; i < 6; ++i) {
        tcecv::db::Query qrAtualiza(connection(), &m_sums.transaction(connection()));
        qrAtualiza.prepare(sums[i], false);
        qrAtualiza.exec();
        values[i] = sumValue(qrAtualiza);
    }
    QREMPENHOS.append();
    QREMPENHOS.fieldByName(QStringLiteral("LINHA")).setAsInteger(linha);
    // Cut to 50, the size of the NOME field.
    QREMPENHOS.fieldByName(QStringLiteral("NOME")).setAsString(texto.left(50));
    for (int i = 0; i < 6; ++i)
        QREMPENHOS.fieldByName(kAmounts[i]).setAsCurrency(values[i]);
    QREMPENHOS.post();
}

// The grid holds the line's text in column 0 and the six amounts, 28 wide each, in columns 1 to 6
// in kAmounts order.
rp::ReportLayout EnsinoLinhas::layout(const Shape &shape)
{
    auto l = annexLayout(shape.templateName, rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    const double w = bodyWidth(l);
    // The header's entity label is named NOME: the line's text cell is named apart.
    Column nome = textColumn(QStringLiteral("ppDBTextNOME"), 0);
    nome.field = QStringLiteral("NOME");
    QList<Column> columns{nome};
    for (const QString &name : kAmounts)
        columns.append(amountColumn(name, 28));
    const ColumnTable grid(w, columns);
    QList<HeadingCell> headings{
        {QStringLiteral("ppLabelEspecificacao"), QStringLiteral("3.ESPECIFICAÇÃO DA DESPESA"), 0, 1, 0, 3},
        {QStringLiteral("ppLabelValor"), QStringLiteral("4 . VALOR - R$ 1,00"), 1, 7, 0, 1}};
    const char *groups[] = {"4.1    EMPENHADO", "4.2         LIQUIDADO", "4.3        PAGO"};
    // Each group heads the pair of amount columns starting at c = 1 + 2g: g = 0 gives columns 1
    // and 2 (EMPMES, EMPANO), g = 1 gives 3 and 4, g = 2 gives 5 and 6. Its "NO MÊS" cell covers
    // the first of the pair and "ATÉ O MÊS" the second.
    for (int g = 0; g < 3; ++g) {
        const int c = 1 + 2 * g;
        headings.append({QStringLiteral("ppLabelGrupo%1").arg(g + 1), QString::fromUtf8(groups[g]), c, c + 2, 1});
        headings.append({QStringLiteral("ppLabelNoMes%1").arg(g + 1), QStringLiteral("NO MÊS"), c, c + 1, 2});
        headings.append({QStringLiteral("ppLabelAteMes%1").arg(g + 1), QStringLiteral("ATÉ O MÊS"), c + 1, c + 2, 2});
    }
    TotalsLine totals{.captionName = QStringLiteral("ppLabelTotal"), .caption = QStringLiteral("TOTAL ")};
    // One total per amount column, named Total plus that grid column's name.
    for (int i = 1; i <= 6; ++i)
        totals.cells.push_back({i, QStringLiteral("Total") + grid.column(i).name});
    // Three heading rows of 4.5 each, one per level used by the heading cells.
    addListBands(l, grid,
                 {.header = {.annexLabel = shape.annexLabel,
                             .title = shape.title,
                             .stateFirst = true,
                             .subtitle = shape.subtitle},
                  .headingCells = headings,
                  .headingRows = {4.5, 4.5, 4.5},
                  .totals = totals});
    return l;
}

} // namespace tcecv::annexes
