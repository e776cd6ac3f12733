/*
 * Builds and runs education annex VII. layout() assembles a static report: a page header holding
 * the common heading, the account sub-report (pipeline QCONTA), a section label and grid headings;
 * a detail band over the main dataset; and a summary with the sub-total, the income sub-report
 * (pipeline Query1) and the closing block. The constructor connects Query1 and QCONTA, registers
 * their pipelines, adds a calculated PERCE to both datasets and hooks the percentage and total
 * labels. compute() opens Query1 and QCONTA, then the main revenue statement, and finished()
 * closes the two extra datasets.
 */
#include "Ensino7_2005.h"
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

// Two sections split by ';': positive values, then negative values with a leading minus. The
// grid's MES, ANO and PERCE cells use it.
const QString kLineFormat = QStringLiteral("#,#0.00; -#,#0.00");
// Used only for ratios that percentText formats.
const QString kPercentFormat = QStringLiteral("#,0.00");

// 100 × part / whole as the summary prints it; "0,00" without a whole.
QString percentText(Currency part, Currency whole)
{
    // A zero whole prints the literal "0,00" instead of dividing. Otherwise part 50 and whole 200
    // give 100 × 50 / 200 = 25, which is formatted with kPercentFormat.
    if (whole == Currency())
        return QStringLiteral("0,00");
    return rp::DisplayFormat::formatNumber(100.0 * part.toDouble() / whole.toDouble(), kPercentFormat);
}

// One grid is shared by the headings, the detail, the sub-total and the income sub-report, so all
// their cells line up. The name column wraps, and the three amount columns are 34, 34 and 26 wide.
ColumnTable revenueGrid(double width)
{
    Column name = textColumn(QStringLiteral("NOMRE"), 0);
    name.wrap = true;
    Column mes = amountColumn(QStringLiteral("MES"), 34);
    Column ano = amountColumn(QStringLiteral("ANO"), 34);
    Column perce = amountColumn(QStringLiteral("PERCE"), 26);
    // PERCE takes the amount line format too, although it holds a percentage.
    for (Column *c : {&mes, &ano, &perce})
        c->format = kLineFormat;
    return ColumnTable(width, {name, mes, ano, perce});
}

// The receiving accounts: headings, then one line per account; re-run at the top of every page.
rp::Component accountList(double width, double y)
{
    // Column boundaries 0–20, 20–44, 44–74 and 74–width. Each caption and field is inset 1 on each
    // side, so AGENCIA sits at x 21 with width 22.
    const double edges[] = {0, 20, 44, 74, width};
    const char *const captions[] = {"BANCO", "AGENCIA", "CONTA", "DESCRIÇÃO DA CONTA"};
    const char *const fields[] = {"BANCO", "AGENCIA", "CONTA", "TITCO"};
    rp::ChildReport child;
    child.name = QStringLiteral("ppSubReportContas");
    child.pipeline = QStringLiteral("QCONTA");
    rp::Band title = mk::band(QStringLiteral("ppTitleBandContas"), rp::BandKind::Title, 4.5);
    rp::Band detail = mk::band(QStringLiteral("ppDetailBandContas"), rp::BandKind::Detail, 4);
    for (int i = 0; i < 4; ++i) {
        const double x = edges[i] + 1, w = edges[i + 1] - edges[i] - 2;
        // Only the agency column (index 1) is centred, both in the heading and in the data.
        const rp::HAlign align = i == 1 ? rp::HAlign::Center : rp::HAlign::Left;
        rp::Component heading = mk::label(QStringLiteral("ppLabelConta%1").arg(i + 1), x, 0.5, w, 4,
                                          QString::fromUtf8(captions[i]), align);
        heading.font.bold = true;
        title.components.push_back(heading);
        // Data cells are named QCONTA_ followed by the field and read that field from the QCONTA
        // pipeline.
        detail.components.push_back(mk::dataText(QStringLiteral("QCONTA_%1").arg(QString::fromLatin1(fields[i])), x, 0, w, 4,
                                                 QStringLiteral("QCONTA"), QString::fromLatin1(fields[i]), QString(), align));
    }
    // The rule sits at 4.3, just inside the 4.5-high title band, under the captions.
    title.components.push_back(mk::hLine(QStringLiteral("ppLinhaContas"), 0, 4.3, width));
    child.title = title;
    child.detail = detail;
    // Declared with height 1 at the given y in the page header. The sub-report then prints one
    // detail line per QCONTA row.
    return mk::subReport(QStringLiteral("ppSubReport1"), 0, y, width, 1, child);
}

// The investment-income line under the sub-total, printed like a detail line, and in its own
// summary the revenue total.
rp::Component incomeLine(const ColumnTable &grid, double y)
{
    // A child report over Query1 whose single detail line repeats the grid layout, so the income
    // figures sit under the revenue columns.
    rp::ChildReport child;
    child.name = QStringLiteral("ppSubReportRendimentos");
    child.pipeline = QStringLiteral("Query1");
    rp::Band detail = mk::band(QStringLiteral("ppDetailBandRendimentos"), rp::BandKind::Detail, 4.5);
    const char *const names[] = {"NOMRE2", "MES2", "ANO2", "PERCE2"};
    // Copies every grid cell, renames it and points it at Query1. The names array has four
    // entries, matching the four columns revenueGrid builds.
    for (int i = 0; i < grid.size(); ++i) {
        rp::Component c = grid.cell(i);
        c.name = QString::fromLatin1(names[i]);
        c.pipeline = QStringLiteral("Query1");
        detail.components.push_back(c);
    }
    addGridRules(detail, grid.edges(), QStringLiteral("LinhaRendimentos"));
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBandRendimentos"), rp::BandKind::Summary, 0);
    // TOTMES, TOTANO and TOTPERCE are plain labels. totalPrint sets their captions when they
    // print, so the summary holds no computed fields of its own for them.
    grid.addTotals(summary, {.captionName = QStringLiteral("ppLabelReceitaTotal"), .caption = QStringLiteral("RECEITA TOTAL"),
                             .cells = {{.column = 1, .name = QStringLiteral("TOTMES"), .kind = TotalCell::Kind::Label},
                                       {.column = 2, .name = QStringLiteral("TOTANO"), .kind = TotalCell::Kind::Label},
                                       {.column = 3, .name = QStringLiteral("TOTPERCE"), .kind = TotalCell::Kind::Label}}});
    // The income's own sums feed the total and do not print.
    for (const auto &[name, field] : {std::pair{"SUBMES2", "MES"}, std::pair{"SUBANO2", "ANO"}}) {
        // SUBMES2 and SUBANO2 sum Query1's MES and ANO, and totalPrint looks them up by these
        // names.
        rp::Component sum = mk::sum(QString::fromLatin1(name), 0, 0.5, 10, 4, QStringLiteral("Query1"), QString::fromLatin1(field));
        sum.visible = false;
        summary.components.push_back(sum);
    }
    child.detail = detail;
    child.summary = summary;
    // Width is the grid's last edge, which is the full grid width.
    return mk::subReport(QStringLiteral("ppSubReport2"), 0, y, grid.edges().last(), 1, child);
}

} // namespace

Ensino7_2005::Ensino7_2005(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV ENSINO - ANEXO VII"),
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout())
{
    // Query1 and QCONTA are this annex's own datasets, so they are given the annex connection
    // here.
    Query1.setConnection(context.connection);
    QCONTA.setConnection(context.connection);
    // Registering the pipelines lets components that name "Query1" or "QCONTA" find their data.
    relatorio.addPipeline(&ppDBPipeline2);
    relatorio.addPipeline(&ppDBPipeline3);
    // The main dataset and Query1 both get the calculated PERCE with the same handler, so the
    // income line shows its own month-to-year ratio.
    for (ClientDataset *ds : {&QREMPENHOS, &Query1}) {
        ds->addField(FieldDef::currency(QStringLiteral("PERCE")).calculated());
        ds->setOnCalcFields(&Ensino7_2005::QREMPENHOSCalcFields);
    }
    // ppLabel14 is the sub-total's percentage cell.
    relatorio.hooks().onPrint(QStringLiteral("ppLabel14"),
                              [this](rp::HookContext &ctx, rp::Component &c) { ppLabel14Print(ctx, c); });
    // All three total labels share one hook, and totalPrint tells them apart by the label's name.
    for (const char *name : {"TOTMES", "TOTANO", "TOTPERCE"})
        relatorio.hooks().onPrint(QString::fromLatin1(name),
                                  [this](rp::HookContext &ctx, rp::Component &c) { totalPrint(ctx, c); });
}

// Only codes starting with 1724 are listed, in code order. MES is bounded by both INICIO and FIM,
// while ANO takes everything up to FIM.
QString Ensino7_2005::revenueStatement()
{
    // A code without receipts prints 0,00 (an empty sum reads as 0). A code with several revenue
    // items is one line: its sums are the code's, so a line per item
    // would repeat them and count them again in the sub-total.
    return QStringLiteral("SELECT DISTINCT R.CODRE ,R.NOMRE,\n"
                          "COALESCE((SELECT SUM(RECEIT.VAREC) FROM RECEIT\n"
                          " INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA\n"
                          " INNER JOIN RECTAB B ON B.CODRE=RECDIS.CODRE WHERE\n"
                          " RECDIS.CODRE=R.CODRE AND RECEIT.DTLAN>=:INICIO AND RECEIT.DTLAN<=:FIM), 0) AS MES,\n"
                          " COALESCE((SELECT SUM(VAREC) FROM RECEIT\n"
                          " INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA\n"
                          " INNER JOIN RECTAB B ON B.CODRE=RECDIS.CODRE WHERE\n"
                          " RECDIS.CODRE=R.CODRE AND RECEIT.DTLAN<=:FIM), 0) AS ANO\n"
                          "FROM RECTAB R\n"
                          "INNER JOIN RECDIS ON RECDIS.CODRE=R.CODRE\n"
                          "WHERE R.CODRE LIKE '1724%'\n"
                          "ORDER BY R.CODRE");
}

// The code and name are constants cast to fixed widths. Both sums cover revenue codes starting
// 1325.01.02, MES between INICIO and FIM and ANO up to FIM, and one row is produced per CADCLI
// row.
QString Ensino7_2005::incomeStatement()
{
    // Without income the line prints 0,00.
    return QStringLiteral(
        "select CAST('1325.00.00.00' AS CHAR(13)) as CODRE,CAST('Rend. Aplicações Financeiras FUNDEF' as char(50)) AS NOMRE,\n"
        "COALESCE((SELECT CAST(SUM(VAREC) AS NUMERIC(15,2)) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE\n"
        " RECDIS.CODRE LIKE '1325.01.02%'  \n"
        "AND  RECEIT.DTLAN>=:INICIO AND RECEIT.DTLAN<=:FIM), 0) AS MES,\n"
        "COALESCE((SELECT CAST(SUM(VAREC) AS NUMERIC(15,2)) FROM RECEIT INNER JOIN RECDIS ON RECDIS.FICHA=RECEIT.FICHA WHERE\n"
        " RECDIS.CODRE LIKE '1325.01.02%'\n"
        " AND RECEIT.DTLAN<=:FIM), 0) AS ANO\n"
        "FROM CADCLI");
}

QString Ensino7_2005::accountStatement()
{
    // Lists every account with receipts up to FIM under either the 1724 or the 1325.01.02 codes.
    // DISTINCT collapses the many receipts of one account into a single line. Only :FIM is used,
    // which compute() checks for.
    return QStringLiteral("SELECT DISTINCT AGENCIA,DESCON.CONTA,RECUR,BANCO,TITCO \n"
                          "FROM RECEIT \n"
                          "INNER JOIN DESCON ON DESCON.CONTA=RECEIT.CONTA\n"
                          "INNER JOIN CONPLA ON CONPLA.BALCO=DESCON.BALCO\n"
                          "INNER JOIN RECDIS R ON R.FICHA=RECEIT.FICHA WHERE\n"
                          "RECEIT.DTLAN<=:FIM \n"
                          "AND (R.CODRE LIKE '1724%'\n"
                          "OR R.CODRE LIKE '1325.01.02%')\n"
                          "ORDER BY BANCO, AGENCIA, DESCON.CONTA");
}

// PERCE = 100 × MES / ANO, so MES 30 and ANO 120 give 25. A zero ANO gives 0 and avoids the
// division.
void Ensino7_2005::QREMPENHOSCalcFields(ClientDataset &dataset)
{
    const Currency mes = dataset.fieldByName(QStringLiteral("MES")).asCurrency();
    const Currency ano = dataset.fieldByName(QStringLiteral("ANO")).asCurrency();
    dataset.fieldByName(QStringLiteral("PERCE"))
        .setAsCurrency(ano == Currency() ? Currency() : Currency::fromDouble(100.0 * mes.toDouble() / ano.toDouble()));
}

void Ensino7_2005::compute()
{
    progress().stage(QStringLiteral("Consultando as receitas do Fundef"));
    // The two side datasets are opened here. The main dataset is opened afterwards through
    // openStatement.
    const std::pair<ClientDataset *, QString> statements[] = {{&Query1, incomeStatement()}, {&QCONTA, accountStatement()}};
    for (const auto &[ds, sql] : statements) {
        // Closing first lets the command text and parameters be replaced. Reopening runs the
        // statement again for the current period.
        ds->close();
        ds->setCommandText(sql);
        ds->clearParams();
        // Only a statement containing :INICIO receives it. The account statement uses FIM alone.
        if (sql.contains(QLatin1String(":INICIO")))
            ds->setParam(QStringLiteral("INICIO"), periodo().inicio);
        ds->setParam(QStringLiteral("FIM"), periodo().fim);
        ds->open();
    }
    openStatement(revenueStatement());
}

void Ensino7_2005::finished() noexcept
{
    // Releases the two datasets that compute() opened.
    Query1.close();
    QCONTA.close();
}

void Ensino7_2005::ppLabel14Print(rp::HookContext &context, rp::Component &label) const
{
    // The sub-total ratio comes from the summed SUBMES and SUBANO rather than from adding line
    // percentages. Lines of 10/100 and 30/100 give 40/200 = 20, not 40.
    label.caption = percentText(rp::moneyOf(context.sumValue(QStringLiteral("SUBMES"))),
                                rp::moneyOf(context.sumValue(QStringLiteral("SUBANO"))));
}

void Ensino7_2005::totalPrint(rp::HookContext &context, rp::Component &label) const
{
    // The totals add the revenue sums and the income sums: SUBMES 1000 plus SUBMES2 50 gives 1050
    // for TOTMES.
    const Currency mes = rp::moneyOf(context.sumValue(QStringLiteral("SUBMES")))
                         + rp::moneyOf(context.sumValue(QStringLiteral("SUBMES2")));
    const Currency ano = rp::moneyOf(context.sumValue(QStringLiteral("SUBANO")))
                         + rp::moneyOf(context.sumValue(QStringLiteral("SUBANO2")));
    // The name comparison ignores case. TOTPERCE gets the ratio of the combined sums, and each of
    // the other two gets its own amount.
    if (label.name.compare(QLatin1String("TOTPERCE"), Qt::CaseInsensitive) == 0)
        label.caption = percentText(mes, ano);
    else
        label.caption = rp::DisplayFormat::formatNumber(
            label.name.compare(QLatin1String("TOTMES"), Qt::CaseInsensitive) == 0 ? mes : ano, kAmountFormat);
}

rp::ReportLayout Ensino7_2005::layout()
{
    // Portrait layout. With no data, the message and the bands are both printed.
    auto l = annexLayout(QStringLiteral("TCE_CV_E7"), rp::Orientation::Portrait, rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(l);
    const ColumnTable grid = revenueGrid(width);

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    double y = addCommonHeader(header, width,
                               {.annexLabel = QStringLiteral("ANEXO VII"),
                                .title = QStringLiteral("DEMONSTRATIVO DAS RECEITAS DO FUNDEF (Art. 8o. e 12, inciso I da IN. 017 TCEC - 05)")});
    // What follows the account list moves down by the list's height on every page.
    header.components.push_back(accountList(width, y + 1));
    // The list starts at y + 1 with a nominal height of 1, so the section label begins after a
    // further gap of 1. The list's real printed height then pushes it down, as noted above.
    y += 3;
    rp::Component section = mk::label(QStringLiteral("ppLabelSecao"), 0, y, width, 4.5,
                                      QStringLiteral("I. ESPECIFICAÇÃO DAS RECEITAS DO FUNDEF"));
    section.font.bold = true;
    section.font.sizePt = 9;
    header.components.push_back(section);
    // The section label's height of 4.5 plus a gap of 1.
    y += 5.5;
    // Three heading rows, each 4.5 high. Each cell gives its column range, first row and row
    // count: ORIGEM fills column 0 across all three rows, while VALOR spans columns 1–3 in row 0
    // only.
    grid.addHeadings(header, y, {4.5, 4.5, 4.5},
                     {{QStringLiteral("ppLabel4"), QStringLiteral("4. ORIGEM\nRECURSOS"), 0, 1, 0, 3},
                      {QStringLiteral("ppLabel5"), QStringLiteral("5     VALOR - R$ 1,00"), 1, 3, 0, 1},
                      {QStringLiteral("ppLabel51"), QStringLiteral("5.1      REALIZADO"), 1, 3, 1, 1},
                      {QStringLiteral("ppLabelMes"), QStringLiteral("NO MES (A)"), 1, 2, 2, 1},
                      {QStringLiteral("ppLabelAno"), QStringLiteral("NO ANO (B)"), 2, 3, 2, 1},
                      {QStringLiteral("ppLabel6"), QStringLiteral("6 RELAÇÃO %"), 3, 4, 0, 2},
                      {QStringLiteral("ppLabelAB"), QStringLiteral("(A/B)"), 3, 4, 2, 1}},
                     {.namePrefix = QStringLiteral("ppLabelTitulo")});
    l.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.5);
    // One line per revenue code from the main dataset, using the grid's cells.
    grid.addDetail(detail);
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // addTotals returns the y below the totals line. The income sub-report and the closing block
    // are placed from that point.
    double below = grid.addTotals(summary, {.captionName = QStringLiteral("ppLabelSubTotal"), .caption = QStringLiteral("SUB-TOTAL"),
                                            .cells = {{.column = 1, .name = QStringLiteral("SUBMES")},
                                                      {.column = 2, .name = QStringLiteral("SUBANO")},
                                                      {.column = 3, .name = QStringLiteral("ppLabel14"), .kind = TotalCell::Kind::Label}}});
    // The sub-total sums use the amount format, not the line format of the grid's detail cells.
    for (rp::Component &c : summary.components)
        if (c.name == QLatin1String("SUBMES") || c.name == QLatin1String("SUBANO"))
            c.displayFormat = kAmountFormat;
    summary.components.push_back(incomeLine(grid, below));
    addClosingBlock(summary, below + 1, width, ClosingSpec{});
    l.summary = summary;
    l.pageFooter = pageFooterRule(width);
    return l;
}

} // namespace tcecv::annexes
