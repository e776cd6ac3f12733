#include "Anexo19.h"
#include "annex_frame/ReportConventions.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

namespace {

const QString kPipeline = QStringLiteral("ppDBPipeline1");

rp::Component bold(rp::Component c)
{
    c.font.bold = true;
    return c;
}

rp::ReportLayout layout19()
{
    rp::ReportLayout layout;
    layout.name = QStringLiteral("relatorio");
    setupPage(layout, rp::Orientation::Landscape, kPipeline);
    layout.noData = rp::NoDataBehaviour::BandsOnly;
    const double width = bodyWidth(layout);
    // DIA | processo, ordem / conta, cheque | objeto | credor | valor
    const QList<double> edges{0, 20, 62, 152, 224, width};

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-19"),
                                                       QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS")}) + 1;
    addColumnHeadings(header, top, 9, edges,
                      {QStringLiteral("DIA"), QStringLiteral("No. Processo/ Ordem Pg\nConta / Cheque"),
                       QStringLiteral("O B J E T O"), QStringLiteral("CREDOR"), QStringLiteral("VALOR (R$)")});
    layout.pageHeader = header;

    // Two lines per cheque: process and order over account and cheque; object and creditor wrap.
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 9);
    auto &d = detail.components;
    const double c2 = edges[1] + 1, half = (edges[2] - edges[1] - 2) * 0.6;
    d.push_back(mk::dataText(QStringLiteral("ppDBText1"), edges[0] + 1, 0.8, edges[1] - edges[0] - 2, 3.6, kPipeline,
                             QStringLiteral("DTPAG"), {}, rp::HAlign::Center));
    d.push_back(mk::dataText(QStringLiteral("ppDBText2"), c2, 0.8, half, 3.6, kPipeline, QStringLiteral("PROCESSO")));
    d.push_back(mk::dataText(QStringLiteral("ppDBText3"), c2 + half, 0.8, edges[2] - 1 - c2 - half, 3.6, kPipeline,
                             QStringLiteral("ORDPG"), {}, rp::HAlign::Right));
    // The second line stays under the first, however far the object or creditor runs.
    rp::Component conta = mk::dataText(QStringLiteral("ppDBText4"), c2, 4.6, half, 3.6, kPipeline, QStringLiteral("CONTA"));
    rp::Component cheque = mk::dataText(QStringLiteral("ppDBText5"), c2 + half, 4.6, edges[2] - 1 - c2 - half, 3.6,
                                        kPipeline, QStringLiteral("CHEQN"), {}, rp::HAlign::Right);
    conta.shiftBelow = cheque.shiftBelow = false;
    d.push_back(conta);
    d.push_back(cheque);
    d.push_back(mk::memo(QStringLiteral("ppDBMemo1"), edges[2] + 1, 0.8, edges[3] - edges[2] - 2, 3.6, kPipeline,
                         QStringLiteral("PRODU")));
    rp::Component credor = mk::dataText(QStringLiteral("ppDBText6"), edges[3] + 1, 0.8, edges[4] - edges[3] - 2, 3.6,
                                        kPipeline, QStringLiteral("NOME"));
    credor.wordWrap = credor.stretch = true;
    d.push_back(credor);
    d.push_back(mk::dataText(QStringLiteral("ppDBText7"), edges[4] + 1, 0.8, edges[5] - edges[4] - 2, 3.6, kPipeline,
                             QStringLiteral("VALOR"), kAmountFormat, rp::HAlign::Right));
    addGridRules(detail, edges, QStringLiteral("LinhaDetalhe"));
    layout.detail = detail;

    // The total closes the grid; the closing block follows it.
    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 6);
    auto &s = summary.components;
    s.push_back(mk::hLine(QStringLiteral("LinhaTotalTopo"), 0, 0, width));
    s.push_back(bold(mk::label(QStringLiteral("ppLabelTotal"), edges[3] + 1, 1.2, edges[4] - edges[3] - 2, 3.6,
                               QStringLiteral("TOTAL GERAL"), rp::HAlign::Right)));
    s.push_back(bold(mk::sum(QStringLiteral("ppDBCalc1"), edges[4] + 1, 1.2, edges[5] - edges[4] - 2, 3.6, kPipeline,
                             QStringLiteral("VALOR"), kAmountFormat)));
    for (int i : {3, 4, 5})
        s.push_back(mk::vLine(QStringLiteral("LinhaTotal%1").arg(i), edges[i], 0, 6, false));
    s.push_back(mk::hLine(QStringLiteral("LinhaTotalBase"), edges[3], 6, edges[5] - edges[3]));
    addClosingBlock(summary, 6, width, PlaceDateForm::DateLabel);
    layout.summary = summary;

    layout.pageFooter = mk::band(QStringLiteral("ppFooterBand1"), rp::BandKind::PageFooter, 2,
                                 {mk::hLine(QStringLiteral("LinhaRodape"), 0, 0, width)});
    return layout;
}

} // namespace

TFrmAnexo19::TFrmAnexo19(const AnnexContext &context, QWidget *parent)
    : AnnexForm(context, parent), QREMPENHOS(QStringLiteral("QREMPENHOS")), ppDBPipeline1(kPipeline, QREMPENHOS)
{
    setWindowTitle(QStringLiteral("TCE-CV Anexo 19"));
    QREMPENHOS.setConnection(context.connection);
    QREMPENHOS.addField(FieldDef::memo(QStringLiteral("PRODU")));
    QREMPENHOS.addField(FieldDef::date(QStringLiteral("DTPAG")));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("CONTA"), 12).withRequired());
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("CHEQN"), 6));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("VALOR")));
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("ORDPG")).withRequired());
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("NOME"), 50));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("PROCESSO"), 12));

    relatorio.setLayout(layout19());
    relatorio.addPipeline(&ppDBPipeline1);
    if (context.observation)
        relatorio.addPipeline(context.observation);
}

VinculoFilter TFrmAnexo19::RETORNA_FILTRO(const QString &table) const
{
    return frame::RETORNA_FILTRO(table, context().vinGrupo, context().vinCodigo, FilterForm::And);
}

QString TFrmAnexo19::statement(const Period &period, const QString &filterSql)
{
    // With no WHERE clause, the filter's leading " AND " extends the last join's condition.
    return QStringLiteral("select A.dtpag, cheqord.conta, cheqord.cheqn, cheqord.valor, cheqord.ordpg, despes.produ, "
                          "DESFOR.nome,despes.proc AS PROCESSO from cheqord INNER JOIN VIEWVAPAG_ORDPG('")
           + formatDotted(period.inicio) + QStringLiteral("','") + formatDotted(period.fim) + QStringLiteral("') A ON ")
           + QStringLiteral("A.ORDPG=CHEQORD.ORDPG ") + QStringLiteral("INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP ")
           + QStringLiteral("INNER JOIN DESFOR ON DESFOR.CODIF=DESPES.CODIF ") + filterSql
           + QStringLiteral(" ORDER BY DESPES.DTPAG ");
}

void TFrmAnexo19::SpeedButton1Click()
{
    const Period periodo = period(JanuaryStart::SecondDay);
    fillHeader(PlaceDateForm::DateLabel, true, periodo);

    QREMPENHOS.close();
    const VinculoFilter filtro = RETORNA_FILTRO(QStringLiteral("DESPES"));
    QREMPENHOS.setCommandText(statement(periodo, filtro.sql));
    QREMPENHOS.clearParams();
    for (const auto &[name, pattern] : filtro.parameters)
        QREMPENHOS.setParam(name, pattern);
    // The server's order is by commitment; the annex lists by payment date, then cheque.
    QREMPENHOS.clearIndexDefs();
    QREMPENHOS.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("DTPAG;CHEQN"));
    QREMPENHOS.setIndexName(QStringLiteral("INDICE"));

    QREMPENHOS.open();
    printReport();
    QREMPENHOS.close();
}

} // namespace tcecv::annexes
