/*
 * Builds annex VI, FUNDEF revenues, from two datasets with the same fields. compute() opens
 * QREMPENHOS from transfersStatement(), one line per revenue code beginning 1724. It also opens
 * Query1 for the same period, which gives the financial-income line. layout() prints the main
 * lines with a SUBTOTAL, then a child report on the Query1 pipeline repeats the grid for the
 * income line and adds a RECEITA TOTAL row. Print hooks bound by name in the constructor set the
 * totals and percentages from visible and hidden sums. finished() closes Query1.
 */
#include "Ensino6.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/Money.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using namespace tcecv::frame;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

namespace {

// Pipeline name read by the child report, its data components and its hidden sums.
const QString kIncome = QStringLiteral("Query1");

// CODRE's 13 characters match the CHAR(13) cast in incomeStatement; PERCE is calculated rather
// than read.
void defineFields(ClientDataset &ds, int nameLength)
{
    ds.addField(FieldDef::string(QStringLiteral("CODRE"), 13));
    ds.addField(FieldDef::string(QStringLiteral("NOMRE"), nameLength));
    ds.addField(FieldDef::currency(QStringLiteral("MES")));
    ds.addField(FieldDef::currency(QStringLiteral("ANO")));
    ds.addField(FieldDef::currency(QStringLiteral("PERCE")).calculated());
}

Currency sum(rp::HookContext &context, const char *name)
{
    // Reads the current value of the named sum component from the hook context, as money.
    return rp::moneyOf(context.sumValue(QString::fromLatin1(name)));
}

QString percentText(Currency part, Currency whole)
{
    // A zero whole prints 0,00 instead of dividing. Both amounts share one scale, so the ratio of
    // their scaled values is the true ratio: 250,00 of 1.000,00 gives 25 and prints 25,00.
    if (whole.scaled() == 0)
        return QStringLiteral("0,00");
    return rp::DisplayFormat::formatNumber(Currency::fromDouble(100.0 * double(part.scaled()) / double(whole.scaled())),
                                           QStringLiteral("#,0.00"));
}

} // namespace

Ensino6::Ensino6(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV ENSINO - ANEXO VI"),
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout())
{
    // The main lines get 60 characters of name; the income line gets 50, as its statement casts
    // NOMRE to CHAR(50).
    defineFields(QREMPENHOS, 60);
    defineFields(Query1, 50);
    // Query1 runs a statement of its own, so it is given the annex's connection.
    Query1.setConnection(context.connection);
    QREMPENHOS.setOnCalcFields([this](ClientDataset &ds) { QREMPENHOSCalcFields(ds); });
    // One calculation serves both datasets because they carry the same field names.
    Query1.setOnCalcFields([this](ClientDataset &ds) { QREMPENHOSCalcFields(ds); });
    relatorio.addPipeline(&ppDBPipeline2);
    using Print = void (Ensino6::*)(rp::HookContext &, rp::Component &);
    // These names must match the components that layout() creates: ppLabel14 in the SUBTOTAL row,
    // and TOTMES, TOTANO and TOTPERCE in the RECEITA TOTAL row. Renaming one side requires
    // renaming the other.
    const std::pair<const char *, Print> prints[] = {{"ppLabel14", &Ensino6::ppLabel14Print},
                                                     {"TOTMES", &Ensino6::TOTMESPrint},
                                                     {"TOTANO", &Ensino6::TOTANOPrint},
                                                     {"TOTPERCE", &Ensino6::TOTPERCEPrint}};
    // Each lambda holds a member-function pointer and calls it on this object for the component's
    // print.
    for (const auto &[name, print] : prints)
        relatorio.hooks().onPrint(QString::fromLatin1(name),
                                  [this, print](rp::HookContext &ctx, rp::Component &label) { (this->*print)(ctx, label); });
}

QString Ensino6::transfersStatement()
{
    // One line per RECTAB code beginning 1724. MES sums VAREC from :INICIO to :FIM, and ANO sums
    // every receipt up to :FIM. A code with no receipts yields NULL sums.
    return QStringLiteral("SELECT R.CODRE ,R.NOMRE,\n"
                          "(SELECT SUM(RECEIT.VAREC) FROM RECEIT\n"
                          "INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA\n"
                          "INNER JOIN RECTAB B ON B.CODRE=RECDIS.CODRE WHERE\n"
                          "RECDIS.CODRE=R.CODRE AND RECEIT.DTLAN>=:INICIO AND RECEIT.DTLAN<=:FIM) AS MES,\n"
                          "(SELECT SUM(RECEIT.VAREC) FROM RECEIT\n"
                          "INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA\n"
                          "INNER JOIN RECTAB B ON B.CODRE=RECDIS.CODRE WHERE\n"
                          "RECDIS.CODRE=R.CODRE AND RECEIT.DTLAN<=:FIM) AS ANO\n"
                          "FROM RECTAB R\n"
                          "WHERE R.CODRE LIKE '1724%'");
}

QString Ensino6::incomeStatement()
{
    // The code and name are constants cast to fixed widths. Both sums take RECDIS codes beginning
    // 1325 with type 'FU'. Selecting FROM CADCLI produces one such line for each CADCLI row.
    return QStringLiteral("SELECT CAST('1325.00.00.00' AS CHAR(13)) as CODRE,\n"
                          "CAST('Rend. Aplicações Financeiras' as char(50)) AS NOMRE,\n"
                          "(SELECT SUM(VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE\n"
                          "RECDIS.CODRE LIKE '1325%' AND RECDIS.TIPO='FU'\n"
                          "AND  RECEIT.DTLAN>=:INICIO AND RECEIT.DTLAN<=:FIM) AS MES,\n"
                          "(SELECT SUM(VAREC) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE\n"
                          "RECDIS.CODRE LIKE '1325%' AND RECDIS.TIPO='FU'\n"
                          "AND RECEIT.DTLAN<=:FIM) AS ANO\n"
                          "FROM CADCLI");
}

void Ensino6::compute()
{
    // Query1 is closed before its text and parameters change, then bound to the same period as the
    // main statement and opened.
    openStatement(transfersStatement());
    Query1.close();
    Query1.setCommandText(incomeStatement());
    Query1.clearParams();
    Query1.setParam(QStringLiteral("INICIO"), periodo().inicio);
    Query1.setParam(QStringLiteral("FIM"), periodo().fim);
    Query1.open();
}

void Ensino6::finished() noexcept
{
    Query1.close();
}

void Ensino6::QREMPENHOSCalcFields(ClientDataset &dataset)
{
    // With ANO zero, PERCE is left unset rather than dividing. MES 50 against ANO 200 gives 25.
    const Currency ano = dataset.fieldByName(QStringLiteral("ANO")).asCurrency();
    if (ano.scaled() == 0)
        return;
    const Currency mes = dataset.fieldByName(QStringLiteral("MES")).asCurrency();
    dataset.fieldByName(QStringLiteral("PERCE"))
        .setAsCurrency(Currency::fromDouble(double(mes.scaled()) / double(ano.scaled()) * 100.0));
}

void Ensino6::ppLabel14Print(rp::HookContext &context, rp::Component &label)
{
    // SUBTOTAL percentage of the main lines only: SUBMES over SUBANO.
    label.caption = percentText(sum(context, "SUBMES"), sum(context, "SUBANO"));
}

void Ensino6::TOTMESPrint(rp::HookContext &context, rp::Component &label)
{
    // Adds the main lines' month sum to the hidden month sum taken over the income line.
    label.caption = rp::DisplayFormat::formatNumber(sum(context, "SUBMES") + sum(context, "SUBMES2"), QStringLiteral("#,0.00"));
}

void Ensino6::TOTANOPrint(rp::HookContext &context, rp::Component &label)
{
    label.caption = rp::DisplayFormat::formatNumber(sum(context, "SUBANO") + sum(context, "SUBANO2"), QStringLiteral("#,0.00"));
}

void Ensino6::TOTPERCEPrint(rp::HookContext &context, rp::Component &label)
{
    // Percentage over both parts: SUBMES plus SUBMES2 over SUBANO plus SUBANO2. It prints 0,00
    // when that year total is zero.
    label.caption = percentText(sum(context, "SUBMES") + sum(context, "SUBMES2"), sum(context, "SUBANO") + sum(context, "SUBANO2"));
}

rp::ReportLayout Ensino6::layout()
{
    auto l = annexLayout(QStringLiteral("ENSINO_VI"), rp::Orientation::Portrait, rp::NoDataBehaviour::MessageAndBands);
    const double w = bodyWidth(l);
    // Four columns: name, month, year and percentage; the headings and totals refer to them as 0
    // to 3.
    const ColumnTable grid(w, {textColumn(QStringLiteral("NOMRE"), 0), amountColumn(QStringLiteral("MES"), 34),
                               amountColumn(QStringLiteral("ANO"), 34), amountColumn(QStringLiteral("PERCE"), 30)});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, w,
                                       {.annexLabel = QStringLiteral("ANEXO VI"),
                                        .title = QStringLiteral("DEMONSTRATIVO DAS RECEITAS DO FUNDEF"),
                                        .emblem = false,
                                        .section = QStringLiteral("I. ESPECIFICAÇÃO DAS RECEITAS DO FUNDEF")});
    // Three 5-high heading rows. ORIGEM spans all three rows and the percentage heading spans two.
    // The value heading covers columns 1 and 2, with REALIZADO beneath it and the month and year
    // captions in row 2.
    grid.addHeadings(header, top, {5, 5, 5},
                     {{QStringLiteral("ppLabel1"), QStringLiteral("4. ORIGEM\nRECURSOS"), 0, 1, 0, 3},
                      {QStringLiteral("ppLabel2"), QStringLiteral("5     VALOR - R$ 1,00"), 1, 3, 0},
                      {QStringLiteral("ppLabel3"), QStringLiteral("5.1      REALIZADO"), 1, 3, 1},
                      {QStringLiteral("ppLabel4"), QStringLiteral("NO MES (A)"), 1, 2, 2},
                      {QStringLiteral("ppLabel5"), QStringLiteral("NO ANO (B)"), 2, 3, 2},
                      {QStringLiteral("ppLabel6"), QStringLiteral("6 RELAÇÃO %"), 3, 4, 0, 2},
                      {QStringLiteral("ppLabel7"), QStringLiteral("(A/B)"), 3, 4, 2}},
                     {});
    l.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.5);
    grid.addDetail(detail);
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // Returns the vertical position after the SUBTOTAL row, where the child report is placed. The
    // percentage cell is a label whose text comes from ppLabel14Print.
    double y = grid.addTotals(summary, {.caption = QStringLiteral("SUBTOTAL"),
                                        .cells = {{1, QStringLiteral("SUBMES")},
                                                  {2, QStringLiteral("SUBANO")},
                                                  {3, QStringLiteral("ppLabel14"), {}, TotalCell::Kind::Label}}});

    // The financial-income line, in the grid's columns, and the total over both.
    rp::ChildReport income;
    income.name = QStringLiteral("ppChildReport1");
    income.pipeline = kIncome;
    income.detail = mk::band(QStringLiteral("ppDetailBand2"), rp::BandKind::Detail, 4.5);
    // Starts as the same detail as the main grid, then is repointed. Each data component reads
    // kIncome and gets a "2" suffix, so its name differs from the main detail's.
    grid.addDetail(income.detail);
    for (rp::Component &c : income.detail.components)
        if (c.kind == rp::ComponentKind::DataText) {
            c.pipeline = kIncome;
            c.name += QStringLiteral("2");
        }
    rp::Band incomeSummary = mk::band(QStringLiteral("ppSummaryBand2"), rp::BandKind::Summary, 0);
    grid.addTotals(incomeSummary, {.captionName = QStringLiteral("ppLabelReceitaTotal"),
                                   .caption = QStringLiteral("RECEITA TOTAL"),
                                   .cells = {{1, QStringLiteral("TOTMES"), {}, TotalCell::Kind::Label},
                                             {2, QStringLiteral("TOTANO"), {}, TotalCell::Kind::Label},
                                             {3, QStringLiteral("TOTPERCE"), {}, TotalCell::Kind::Label}}});
    // Invisible sums SUBMES2 and SUBANO2 over Query1's MES and ANO, put at the front of the income
    // summary. The TOT hooks add them to the main sums.
    for (const char *name : {"MES", "ANO"}) {
        rp::Component hidden = mk::sum(QStringLiteral("SUB") + QString::fromLatin1(name) + u'2', 0, 0.5, 10, 4, kIncome,
                                       QString::fromLatin1(name), kAmountFormat);
        hidden.visible = false;
        incomeSummary.components.insert(incomeSummary.components.begin(), hidden);
    }
    income.summary = incomeSummary;
    // The child report takes 9 units below the SUBTOTAL, and the closing block follows directly
    // after it.
    summary.components.push_back(mk::subReport(QStringLiteral("SubRelatorio"), 0, y, w, 9, income));
    y += 9;
    addClosingBlock(summary, y, w, ClosingSpec{.observation = false});
    l.summary = summary;
    l.pageFooter = pageFooterRule(w);
    return l;
}

} // namespace tcecv::annexes
