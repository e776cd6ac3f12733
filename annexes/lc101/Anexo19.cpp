#include "Anexo19.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/Money.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo19::Anexo19(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV Anexo 19"), .january = JanuaryStart::SecondDay,
             .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
             // The annex lists by payment date, then cheque; the statement sends the rows so.
             .sortFields = QStringLiteral("DTPAG;CHEQN"), .streamsRows = true},
            layout())
{
    QREMPENHOS.addField(FieldDef::memo(QStringLiteral("PRODU")));
    QREMPENHOS.addField(FieldDef::date(QStringLiteral("DTPAG")));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("CONTA"), 12).withRequired());
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("CHEQN"), 6));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("VALOR")));
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("ORDPG")).withRequired());
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("PROCESSO"), 12));

    relatorio.hooks().onPassStart([this](rp::HookContext &) {
        m_counted.clear();
        m_columns.fill(-1);
    });
    relatorio.hooks().onSumCalc(QStringLiteral("ppDBCalc1"),
                                [this](rp::HookContext &ctx, QVariant &value) { ppDBCalc1Calc(ctx, value); });
}

void Anexo19::ppDBCalc1Calc(rp::HookContext &ctx, QVariant &value)
{
    // A cheque prints once per commitment its order pays, each time with its full amount; the
    // total counts each cheque of an order once, so that it is what left the bank.
    const rp::Pipeline *rows = ctx.pipeline(kMainPipeline);
    if (!rows)
        return;
    if (m_columns[0] < 0) // runs for every row: the columns are looked up once a pass
        m_columns = {rows->fieldIndex(QStringLiteral("ORDPG")), rows->fieldIndex(QStringLiteral("CONTA")),
                     rows->fieldIndex(QStringLiteral("CHEQN")), rows->fieldIndex(QStringLiteral("VALOR"))};
    QString cheque = rows->value(m_columns[0]).toString();
    cheque += u'\x1f';
    cheque += rows->value(m_columns[1]).toString();
    cheque += u'\x1f';
    cheque += rows->value(m_columns[2]).toString();
    const qsizetype before = m_counted.size();
    m_counted.insert(cheque);
    if (m_counted.size() == before)
        value = QVariant::fromValue(rp::moneyOf(value) - rp::moneyOf(rows->value(m_columns[3])));
}

QString Anexo19::statement() const
{
    return statement(periodo(), RETORNA_FILTRO(QStringLiteral("DESPES")).sql);
}

QString Anexo19::statement(const Period &period, const QString &filterSql)
{
    // With no WHERE clause, the filter's leading " AND " extends the last join's condition.
    return QStringLiteral("select A.dtpag, cheqord.conta, cheqord.cheqn, cheqord.valor, cheqord.ordpg, despes.produ, "
                          "DESFOR.nome,despes.proc AS PROCESSO from cheqord INNER JOIN VIEWVAPAG_ORDPG('")
           + formatDotted(period.inicio) + QStringLiteral("','") + formatDotted(period.fim) + QStringLiteral("') A ON ")
           + QStringLiteral("A.ORDPG=CHEQORD.ORDPG ") + QStringLiteral("INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP ")
           + QStringLiteral("INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF ") + filterSql
           // The index's order first, so the list is laid out as it arrives; then the commitment's
           // date, which decided ties before, and the commitment, so that ties print the same every time.
           + QStringLiteral(" ORDER BY A.DTPAG, CHEQORD.CHEQN, DESPES.DTPAG, DESPES.PKEMP ");
}

rp::ReportLayout Anexo19::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::BandsOnly);
    const double width = bodyWidth(layout);
    Column credor = textColumn(QStringLiteral("ppDBText6"), 72, QStringLiteral("CREDOR"));
    credor.field = QStringLiteral("NOME");
    credor.wrap = true;
    Column valor = amountColumn(QStringLiteral("ppDBText7"), 0, QStringLiteral("VALOR (R$)"));
    valor.field = QStringLiteral("VALOR");
    Column dia = textColumn(QStringLiteral("ppDBText1"), 20, QStringLiteral("DIA"), rp::HAlign::Center);
    dia.field = QStringLiteral("DTPAG");
    const ColumnTable grid(width, {dia, textColumn({}, 42, QStringLiteral("No. Processo/ Ordem Pg\nConta / Cheque")),
                                   textColumn({}, 90, QStringLiteral("O B J E T O")), credor, valor},
                           {.top = 0.8, .height = 3.6});
    const QList<double> &edges = grid.edges();

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-19"),
                                                       QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")}) + 1;
    grid.addHeadings(header, top, 9, {.place = HeadingStyle::Place::Top});
    layout.pageHeader = header;

    // Two lines per cheque: process and order over account and cheque; object and creditor wrap.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 9);
    auto &d = detail.components;
    const double c2 = edges[1] + 1, half = (edges[2] - edges[1] - 2) * 0.6;
    d.push_back(grid.cell(0));
    d.push_back(mk::dataText(QStringLiteral("ppDBText2"), c2, 0.8, half, 3.6, kMainPipeline, QStringLiteral("PROCESSO")));
    d.push_back(mk::dataText(QStringLiteral("ppDBText3"), c2 + half, 0.8, edges[2] - 1 - c2 - half, 3.6, kMainPipeline,
                             QStringLiteral("ORDPG"), {}, rp::HAlign::Right));
    // The second line stays under the first, however far the object or creditor runs.
    rp::Component conta = mk::dataText(QStringLiteral("ppDBText4"), c2, 4.6, half, 3.6, kMainPipeline, QStringLiteral("CONTA"));
    rp::Component cheque = mk::dataText(QStringLiteral("ppDBText5"), c2 + half, 4.6, edges[2] - 1 - c2 - half, 3.6,
                                        kMainPipeline, QStringLiteral("CHEQN"), {}, rp::HAlign::Right);
    conta.shiftBelow = cheque.shiftBelow = false;
    d.push_back(conta);
    d.push_back(cheque);
    d.push_back(mk::memo(QStringLiteral("ppDBMemo1"), edges[2] + 1, 0.8, edges[3] - edges[2] - 2, 3.6, kMainPipeline,
                         QStringLiteral("PRODU")));
    d.push_back(grid.cell(3));
    d.push_back(grid.cell(4));
    addGridRules(detail, edges, QStringLiteral("LinhaDetalhe"));
    layout.detail = detail;

    // The total closes the grid; the closing block follows it.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    const double y = grid.addTotals(summary, {.captionFrom = 3, .captionTo = 4, .captionAlign = rp::HAlign::Right,
                                              .cells = {{4, QStringLiteral("ppDBCalc1")}},
                                              .height = 6, .top = 1.2, .textHeight = 3.6});
    addClosingBlock(summary, y, width, PlaceDateForm::DateLabel);
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
