/*
 * Builds and prints a landscape Legal report of health payments, one row per process,
 * classification, element, bank account and payment date, with the amount paid. The constructor
 * binds QREMPENHOS to the context's connection and to the fixed statement from commandText. It
 * then gives the report the layout built in code, the pipeline over QREMPENHOS and, when present,
 * the observation pipeline. SpeedButton1Click works out the period, fills the header, reopens the
 * dataset with INICIO and FIM, prints, and closes it again. All header cells, detail cells and
 * posts take their positions from one list of column edges, so the columns line up across bands.
 */
#include "Anexo_Saude_13A_2005.h"
#include "HealthLayout.h"
#include "annex_frame/ReportConventions.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
namespace hl = tcecv::annexes::healthlayout;

namespace {

// This name is both the pipeline's own name in the constructor and the data source of every
// data-bound component in layout, so the two stay in step.
const QString kPipeline = QStringLiteral("ppDBPipeline1");

// Grid of landscape Legal: process, classification, element, account, date, amount paid.
QList<double> columnEdges(double width)
{
    // Seven edges give six columns. The last edge is the body width, so the amount column takes
    // whatever is left from 270 to the right margin.
    return {0, 50, 120, 170, 225, 270, width};
}

} // namespace

TFrmSaude13_2005A::TFrmSaude13_2005A(const frame::AnnexContext &context, QWidget *parent)
    : AnnexForm(context, parent), QREMPENHOS(QStringLiteral("QREMPENHOS")), ppDBPipeline1(kPipeline, QREMPENHOS)
{
    setWindowTitle(QStringLiteral("TCE-CV SAÚDE - ANEXO XIII A"));
    QREMPENHOS.setConnection(context.connection);
    // The statement is fixed here, while its INICIO and FIM parameters are set each time the
    // report is printed.
    QREMPENHOS.setCommandText(commandText());
    relatorio.setLayout(layout());
    relatorio.addPipeline(&ppDBPipeline1);
    if (context.observation)
        relatorio.addPipeline(context.observation);
}

TFrmSaude13_2005A::~TFrmSaude13_2005A() = default;

// Rows whose BALCO starts with 3236 are kept even when EXTRA is not 'N', and are shown as EXTRA
// instead of their element. Only function 10 with subfunctions starting 12 or 13 is taken. For
// example, a cheque of 1000 on an order paying 300 and 700 to two commitments yields 300 and 700.
// NULLIF turns an order that paid 0 into NULL instead of a division by zero. The grouping then
// adds up rows that share all five keys.
QString TFrmSaude13_2005A::commandText()
{
    // A payment order may pay several commitments with one cheque; each commitment takes the
    // cheque in proportion to what the order paid it (O), so the cheque is counted once. With
    // one commitment per order this is the cheque's own value.
    return QStringLiteral(
        "SELECT DESPES.PROC, DESDIS.CFPRO, (CASE WHEN DESDIS.BALCO LIKE '3236%' THEN 'EXTRA' ELSE DESDIS.CATEC END) AS CATEC, "
        "CHEQORD.CONTA, A.DTPAG, SUM(CAST(CHEQORD.VALOR AS DOUBLE PRECISION) * A.VAPAG / NULLIF(O.VAPAG, 0))\n"
        "FROM VIEWVAPAG_ORDPG(:INICIO,:FIM)A\n"
        "INNER JOIN (SELECT ORDPG, SUM(VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(:INICIO,:FIM) GROUP BY ORDPG) O ON O.ORDPG=A.ORDPG\n"
        "INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA\n"
        "INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP\n"
        "INNER JOIN CHEQORD ON CHEQORD.ORDPG=A.ORDPG\n"
        "INNER JOIN DESCON ON DESCON.CONTA=CHEQORD.CONTA\n"
        "WHERE (DESDIS.EXTRA='N' OR DESDIS.BALCO LIKE '3236%') AND DESDIS.FUNCAO = '10' AND "
        "(DESDIS.SUBFUNCAO LIKE '12%'  OR DESDIS.SUBFUNCAO LIKE '13%')\n"
        "GROUP BY 1, 2, 3, 4, 5");
}

void TFrmSaude13_2005A::SpeedButton1Click()
{
    const frame::Period p = period(frame::JanuaryStart::FirstDay);
    fillHeader(frame::PlaceDateForm::Dated, false, p);
    // Closing first lets the new parameters take effect on open; the dataset is closed again once
    // the report has printed.
    QREMPENHOS.close();
    QREMPENHOS.setParam(QStringLiteral("INICIO"), p.inicio);
    QREMPENHOS.setParam(QStringLiteral("FIM"), p.fim);
    QREMPENHOS.open();
    printReport();
    QREMPENHOS.close();
}

rp::ReportLayout TFrmSaude13_2005A::layout()
{
    rp::ReportLayout l;
    l.name = QStringLiteral("TCE_CV_S13A");
    frame::setupPage(l, rp::Orientation::Landscape, kPipeline, rp::Paper::Legal);
    l.noData = rp::NoDataBehaviour::MessageAndBands;
    const double w = frame::bodyWidth(l);
    const QList<double> x = columnEdges(w);

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    double y = hl::addPaidExpenseHeader(header, w, QStringLiteral("ANEXO XIII A"));
    // The caption row sits 5 below the common header and is 9 high, bounded by the two full-width
    // rules.
    const double y0 = y + 5, y1 = y0 + 9;
    hl::addRule(header, QStringLiteral("LinhaTitulo1"), x[0], x[6], y0);
    hl::addRule(header, QStringLiteral("LinhaTitulo2"), x[0], x[6], y1);
    const char *captions[] = {"Processo", "Funcional Programatica", "Elemento\nde Despesa", "Conta Corrente",
                              "Data Pagamento", "Valor Pago"};
    for (int i = 0; i < 6; ++i)
        hl::addHeadingCell(header, QStringLiteral("ppLabelTitulo%1").arg(i + 1), x[i], y0, x[i + 1] - x[i], y1 - y0,
                           QString::fromLatin1(captions[i]));
    // One post per edge, outer borders included, so each of the six captions is boxed.
    for (int i = 0; i < x.size(); ++i)
        hl::addPost(header, QStringLiteral("PosteTitulo%1").arg(i), x[i], y0, y1 - y0);
    y = y1;
    // The header band ends exactly on the lower caption rule.
    header.height = y;
    l.pageHeader = header;

    const double line = 4.5;
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, line);
    // Each cell fills its column, 0.5 below the top of the 4.5 detail line and 4 high.
    detail.components.push_back(hl::cellText(QStringLiteral("PROC"), x[0], x[1], 0.5, 4, kPipeline, QStringLiteral("PROC")));
    detail.components.push_back(hl::cellText(QStringLiteral("CFPRO"), x[1], x[2], 0.5, 4, kPipeline, QStringLiteral("CFPRO")));
    detail.components.push_back(hl::cellText(QStringLiteral("CATEC"), x[2], x[3], 0.5, 4, kPipeline, QStringLiteral("CATEC")));
    detail.components.push_back(hl::cellText(QStringLiteral("CONTA"), x[3], x[4], 0.5, 4, kPipeline, QStringLiteral("CONTA")));
    detail.components.push_back(hl::cellText(QStringLiteral("DTPAG"), x[4], x[5], 0.5, 4, kPipeline, QStringLiteral("DTPAG"),
                                             rp::HAlign::Center));
    // SUM is the name the statement gives its unaliased summed amount, so the field name must stay
    // in step with the select.
    detail.components.push_back(hl::amountText(QStringLiteral("SUM"), x[5], x[6], 0.5, 4, kPipeline, QStringLiteral("SUM")));
    frame::addGridRules(detail, x, QStringLiteral("PosteDetalhe"));
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, line);
    hl::addRule(summary, QStringLiteral("LinhaTotalTopo"), x[0], x[6], 0);
    // The label spans the first five columns, inset by 1 on each side.
    rp::Component totais = mk::label(QStringLiteral("ppLabelTotais"), x[0] + 1, 0.5, x[5] - x[0] - 2, 4,
                                     QStringLiteral("TOTAIS"));
    totais.font.bold = true;
    summary.components.push_back(totais);
    // The total is the pipeline sum of SUM over all printed rows.
    rp::Component total = mk::sum(QStringLiteral("TotalSUM"), x[5] + 1, 0.5, x[6] - x[5] - 2, 4, kPipeline,
                                  QStringLiteral("SUM"), frame::kAmountFormat);
    total.font.bold = true;
    summary.components.push_back(total);
    // Posts only at edges 0, 5 and 6, so the TOTAIS label reads across the first five columns
    // without dividers.
    for (int i : {0, 5, 6})
        hl::addPost(summary, QStringLiteral("PosteTotal%1").arg(i), x[i], 0, line);
    hl::addRule(summary, QStringLiteral("LinhaTotalBase"), x[0], x[6], line);
    // The closing block starts under the totals line, at the band's 4.5 height.
    frame::addClosingBlock(summary, line, w, frame::PlaceDateForm::Dated);
    l.summary = summary;
    l.pageFooter = hl::closingFooter(w);
    return l;
}

} // namespace tcecv::annexes
