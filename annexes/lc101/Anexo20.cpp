/*
 * Builds the personnel-expense annex from five queries: four grouped sums per body (power and
 * organ), and a distinct list of bodies that is the report's main dataset. The sums are committed
 * in the period, committed up to its end, paid in the period and paid up to its end. The list
 * reaches the sums only through currency lookup fields keyed on PODER;ORGAO, so compute opens the
 * four sum datasets before the list, and finished closes them after the run. The layout prints
 * code, name and the four amounts with their totals.
 */
#include "Anexo20.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/ReserveFragment.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::FieldDef;
using tcecv::dataset::FieldType;
using namespace tcecv::frame;

// Kept in parentheses because every statement splices it after an AND; without them the ORs would
// escape the date and filter conditions and let rows from outside the period in.
const QString Anexo20::kPersonnel = QStringLiteral(
    "(DESDIS.CATEC LIKE '3.1.90%' OR DESDIS.CATEC LIKE '3.1.91%' OR DESDIS.BALCO LIKE '3236%')");

namespace {

// Groups by the same two columns the lookups match on, so each sum dataset has at most one row per
// body.
const QString kGroup = QStringLiteral(" group by desdis.poder,desdis.orgao ");

// Gives a sum dataset the two key fields, sized like qrAnalitico's own PODER and ORGAO, and an
// amount field named after its statement's alias for the sum.
void addSumFields(ClientDataset &ds, const char *amount)
{
    ds.addField(FieldDef::string(QStringLiteral("PODER"), 2));
    ds.addField(FieldDef::string(QStringLiteral("ORGAO"), 3));
    // Exact sums: the lookup fields read them as currency.
    ds.addField(FieldDef::currency(QString::fromLatin1(amount)));
}

} // namespace

Anexo20::Anexo20(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 20"), .dataset = QStringLiteral("qrAnalitico"),
             .january = JanuaryStart::SecondDay, .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout())
{
    // The four sum datasets are members of this class, separate from the frame's dataset, so each
    // gets the context's connection here.
    const struct {
        ClientDataset *ds;
        const char *amount;
    } sums[] = {{&qrEmpenhado, "EMPENHADO"}, {&qrEmpenhadoAcu, "EMPENHADOACU"}, {&qrPago, "PAGO"}, {&qrPagoAcu, "PAGOACU"}};
    for (const auto &s : sums) {
        s.ds->setConnection(context.connection);
        addSumFields(*s.ds, s.amount);
    }

    qrAnalitico.addField(FieldDef::string(QStringLiteral("PODER"), 2));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("ORGAO"), 3));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("nouni"), 60));
    const QString key = QStringLiteral("PODER;ORGAO");
    // Each entry is the list's field, the dataset it reads and the column it returns. PagoAcu and
    // TotPagoAcu both read qrPagoAcu's PAGOACU; the layout's fourth amount column prints
    // TotPagoAcu.
    const struct {
        const char *field;
        ClientDataset *ds;
        const char *result;
    } lookups[] = {{"Empenhado", &qrEmpenhado, "EMPENHADO"},
                   {"EmpenhadoAcu", &qrEmpenhadoAcu, "EMPENHADOACU"},
                   {"TotPago", &qrPago, "PAGO"},
                   {"PagoAcu", &qrPagoAcu, "PAGOACU"},
                   {"TotPagoAcu", &qrPagoAcu, "PAGOACU"}};
    for (const auto &l : lookups)
        qrAnalitico.addField(FieldDef::lookup(QString::fromLatin1(l.field), FieldType::Currency, key, l.ds, key,
                                              QString::fromLatin1(l.result)));

    // The code column is bound to PODER alone; this hook replaces its text with power and organ
    // joined.
    relatorio.hooks().onGetText(QStringLiteral("ppDBText5"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText5GetText(ctx, text); });
}

// Committed in the period: commitment dates from INICIO to FIM, both included. The reserve
// fragment follows the date test directly and the filter follows the personnel test, so each must
// be empty or open with its own connective.
QString Anexo20::empenhadoStatement(const QString &reserve, const QString &despesFilter)
{
    return QStringLiteral("select desdis.poder,desdis.orgao, sum(despes.vadem) as Empenhado from despes inner join desdis "
                          "on despes.ficha=desdis.ficha where despes.datae>= :INICIO and despes.datae<= :FIM ")
           + reserve + QStringLiteral(" and ") + kPersonnel + QLatin1Char(' ') + despesFilter + kGroup;
}

// Committed up to the period's end: only the upper date bound, so every earlier commitment in
// DESPES counts as well.
QString Anexo20::empenhadoAcuStatement(const QString &reserve, const QString &despesFilter)
{
    return QStringLiteral("select desdis.poder,desdis.orgao, sum(despes.vadem) as EmpenhadoAcu from despes inner join desdis "
                          "on despes.ficha=desdis.ficha where despes.datae<= :FIM ")
           + reserve + QStringLiteral(" and ") + kPersonnel + QLatin1Char(' ') + despesFilter + kGroup;
}

// Paid in the period, by payment date in VIEWVAPAG; no reserve fragment applies to payments, and
// the literal itself supplies the AND before the personnel test.
QString Anexo20::pagoStatement(const QString &pagoFilter)
{
    return QStringLiteral("select desdis.poder,desdis.orgao, sum(viewvapag.vapag) as Pago from viewvapag inner join desdis "
                          "on viewvapag.ficha=desdis.ficha where viewvapag.dtpag>= :INICIO and viewvapag.dtpag<= :FIM  and ")
           + kPersonnel + QLatin1Char(' ') + pagoFilter + kGroup;
}

QString Anexo20::pagoAcuStatement(const QString &pagoFilter)
{
    return QStringLiteral("select desdis.poder,desdis.orgao, sum(viewvapag.vapag) as PagoAcu from viewvapag inner join desdis "
                          "on viewvapag.ficha=desdis.ficha where viewvapag.dtpag<= :FIM and ")
           + kPersonnel + QLatin1Char(' ') + pagoFilter + kGroup;
}

// DISTINCT collapses a body's many allotments into one line, as long as TABORGAO holds one name
// per power and organ.
QString Anexo20::listStatement(const QString &desdisFilter)
{
    // A body whose organ is missing from TABORGAO still has its expense: it prints without a name.
    // Ordered by body: DISTINCT alone promises no order.
    return QStringLiteral("select distinct desdis.poder,desdis.orgao, taborgao.nome as nouni  from desdis left join taborgao "
                          "on taborgao.orgao=desdis.orgao and  taborgao.poder=desdis.poder where ")
           + kPersonnel + QLatin1Char(' ') + desdisFilter + QStringLiteral(" order by 1, 2");
}

// The filter is read for each table it applies to: DESPES for commitments, VIEWVAPAG for payments
// and DESDIS for the list.
void Anexo20::compute()
{
    const QString reserve = reserveFragment(context().reserveEnters, ReserveForm::Unqualified);
    const QString despes = RETORNA_FILTRO(QStringLiteral("DESPES")).sql;
    const QString pago = RETORNA_FILTRO(QStringLiteral("VIEWVAPAG")).sql;
    const struct {
        ClientDataset *ds;
        QString sql;
    } sums[] = {{&qrPago, pagoStatement(pago)},
                {&qrPagoAcu, pagoAcuStatement(pago)},
                {&qrEmpenhado, empenhadoStatement(reserve, despes)},
                {&qrEmpenhadoAcu, empenhadoAcuStatement(reserve, despes)}};
    for (const auto &s : sums) {
        ClientDataset &ds = *s.ds;
        // Closed before its text changes and its parameters cleared, so nothing from a previous
        // run's statement or bindings carries over.
        ds.close();
        ds.setCommandText(s.sql);
        ds.clearParams();
        ds.setParam(QStringLiteral("INICIO"), periodo().inicio);
        ds.setParam(QStringLiteral("FIM"), periodo().fim);
        // The filter's own named parameters are bound on every sum query, alongside the period.
        for (const auto &[name, pattern] : RETORNA_FILTRO(QString()).parameters)
            ds.setParam(name, pattern);
        ds.open();
    }
    // Last: every lookup is open when the bodies are read.
    openStatement(listStatement(RETORNA_FILTRO(QStringLiteral("DESDIS")).sql));
}

// Closes the four sum datasets that compute opened; the list dataset is not touched here.
void Anexo20::finished() noexcept
{
    for (ClientDataset *ds : {&qrEmpenhado, &qrEmpenhadoAcu, &qrPago, &qrPagoAcu})
        ds->close();
}

// For PODER "01" and ORGAO "002" the cell reads "01002"; both values come from the main pipeline's
// current row.
void Anexo20::ppDBText5GetText(rp::HookContext &context, QString &text) const
{
    text = context.value(kMainPipeline, QStringLiteral("PODER")).toString()
           + context.value(kMainPipeline, QStringLiteral("ORGAO")).toString();
}

rp::ReportLayout Anexo20::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Portrait, rp::NoDataBehaviour::BandsOnly);
    const double width = bodyWidth(layout);
    // Code and name read as one cell: the code has no right padding and the name only half a unit
    // on its left.
    Column codigo = textColumn(QStringLiteral("ppDBText5"), 12, {}, rp::HAlign::Left);
    codigo.field = QStringLiteral("PODER");
    codigo.padRight = 0;
    Column nome = textColumn(QStringLiteral("ppDBText6"), 0);
    nome.field = QStringLiteral("nouni");
    nome.wrap = true;
    nome.padLeft = 0.5;
    // Each amount prints blank, not zero, when its sum is zero.
    auto amount = [](const char *name, const char *field) {
        Column c = amountColumn(QString::fromLatin1(name), 28);
        c.field = QString::fromLatin1(field);
        c.blankWhenZero = true;
        return c;
    };
    const ColumnTable grid(width,
                           {codigo, nome, amount("ppDBText1", "Empenhado"), amount("ppDBText2", "EmpenhadoAcu"),
                            amount("ppDBText3", "TotPago"), amount("ppDBText4", "TotPagoAcu")},
                           {.top = 0.6, .height = 3.6, .fontPt = 8});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width,
                                       {QStringLiteral("ANEXO TC-20"), QStringLiteral("QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL")})
                       + 1;
    // Two heading rows: ORGÃO covers code and name across both, while EMPENHADO / CONTABILIZADO
    // and P A G O each cover two amount columns on the first row, with NO MÊS and ATÉ O MÊS below.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral(" O R G Ã O"), 0, 2, 0, 2},
        {QStringLiteral("TituloEmpenhado"), QStringLiteral("EMPENHADO / CONTABILIZADO"), 2, 4, 0},
        {QStringLiteral("Titulo2"), QStringLiteral("NO MÊS"), 2, 3, 1},
        {QStringLiteral("Titulo3"), QStringLiteral("ATÉ O MÊS"), 3, 4, 1},
        {QStringLiteral("TituloPago"), QStringLiteral("P A G O"), 4, 6, 0},
        {QStringLiteral("Titulo4"), QStringLiteral("NO MÊS"), 4, 5, 1},
        {QStringLiteral("Titulo5"), QStringLiteral("ATÉ O MÊS"), 5, 6, 1},
    };
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {.lineHeight = 3.4, .fontPt = 8});
    layout.pageHeader = header;

    // Code and name share the body's column: no rule between them.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    grid.addDetail(detail, {1});
    layout.detail = detail;

    // The four sums under their columns, without a caption; then place, date and signatures.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    std::vector<TotalCell> sums;
    // Columns 2 to 5 get ppDBCalc1 to ppDBCalc4, so column 4 is summed by ppDBCalc3.
    for (int c = 2; c < 6; ++c)
        sums.push_back({c, QStringLiteral("ppDBCalc%1").arg(c - 1)});
    const double y = grid.addTotals(summary, {.caption = QString(), .captionTo = 2, .cells = sums, .columnFonts = true});
    addClosingBlock(summary, y, width, {.placeDate = PlaceDateForm::DateLabel, .observation = false});
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
