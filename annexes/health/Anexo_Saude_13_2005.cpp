/*
 * Prints a landscape report of health expenses from procedure CVS over the period. Group rows by
 * classification and element carry committed, liquidated and paid amounts for the month and the
 * year to date, and payment rows per account and date follow them. QREMPENHOS gets an internally
 * calculated TOTALPAGOMES field, filled by QREMPENHOSCalcFields from m_totalPagoMes, which
 * SpeedButton1Click zeroes before each open. The summary prints that running value instead of a
 * plain sum of PAGOMES. A before-print hook on the detail band shows the grey shading only on rows
 * whose CONTA is null.
 */
#include "Anexo_Saude_13_2005.h"
#include "HealthLayout.h"
#include "annex_frame/ReportConventions.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
namespace hl = tcecv::annexes::healthlayout;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetState;
using tcecv::dataset::FieldDef;

namespace {

const QString kPipeline = QStringLiteral("ppDBPipeline1");

// Grid of landscape Letter: classification, element, account, date, then three pairs of
// amounts (committed, liquidated, paid; month and accumulated).
QList<double> columnEdges(double width)
{
    // Four fixed columns (classification, element, account, date) are followed by six equal amount
    // columns, giving eleven edges, indices 0 to 10.
    QList<double> x{0, 40, 64, 90, 114};
    const double amount = (width - x.last()) / 6;
    for (int i = 1; i <= 6; ++i)
        x << (i == 6 ? width : x[4] + i * amount);
    return x;
}

} // namespace

TFrmSaude13_2005::TFrmSaude13_2005(const frame::AnnexContext &context, QWidget *parent)
    : AnnexForm(context, parent), QREMPENHOS(QStringLiteral("QREMPENHOS")), ppDBPipeline1(kPipeline, QREMPENHOS)
{
    setWindowTitle(QStringLiteral("TCE-CV SAÚDE - ANEXO XIII"));
    QREMPENHOS.setConnection(context.connection);
    QREMPENHOS.setCommandText(QStringLiteral("SELECT * FROM CVS(:INICIO,:FIM)"));
    // Being an internal calculation, TOTALPAGOMES is computed once as each row is fetched, which
    // is the state QREMPENHOSCalcFields checks for.
    QREMPENHOS.addField(FieldDef::floating(QStringLiteral("TOTALPAGOMES")).internalCalc());
    QREMPENHOS.setOnCalcFields([this](ClientDataset &ds) { QREMPENHOSCalcFields(ds); });
    relatorio.setLayout(layout());
    relatorio.addPipeline(&ppDBPipeline1);
    if (context.observation)
        relatorio.addPipeline(context.observation);
    // The hook is found by band name, so it must match the detail band's name in layout.
    relatorio.hooks().onBeforePrint(QStringLiteral("ppDetailBand2"),
                                    [this](rp::HookContext &ctx) { ppDetailBand2BeforePrint(ctx); });
}

TFrmSaude13_2005::~TFrmSaude13_2005() = default;

void TFrmSaude13_2005::SpeedButton1Click()
{
    const frame::Period p = period(frame::JanuaryStart::FirstDay);
    fillHeader(frame::PlaceDateForm::Dated, false, p);
    // Reset before open, because the calculation runs while rows are fetched; without it a second
    // print would start from the previous total.
    m_totalPagoMes = 0;
    QREMPENHOS.close();
    QREMPENHOS.setParam(QStringLiteral("INICIO"), p.inicio);
    QREMPENHOS.setParam(QStringLiteral("FIM"), p.fim);
    QREMPENHOS.open();
    printReport();
    QREMPENHOS.close();
}

void TFrmSaude13_2005::QREMPENHOSCalcFields(ClientDataset &dataset)
{
    // Only once per fetched row, in fetch order: the total runs down the rows as they come.
    if (dataset.state() != DatasetState::InternalCalc)
        return;
    // Payment rows repeat their group's money per account; only group rows count.
    if (dataset.fieldByName(QStringLiteral("CONTA")).asString().trimmed().isEmpty())
        m_totalPagoMes += dataset.fieldByName(QStringLiteral("PAGOMES")).asFloat();
    // Every row, payment rows included, stores the total so far, so the last row holds the grand
    // total. For example, a group paying 100 with payment rows of 60 and 40, then a group paying
    // 50, give 100, 100, 100, 150.
    dataset.fieldByName(QStringLiteral("TOTALPAGOMES")).setAsFloat(m_totalPagoMes);
}

void TFrmSaude13_2005::ppDetailBand2BeforePrint(rp::HookContext &context)
{
    // Here a null CONTA marks a group row, which is shaded; a payment row hides the shape.
    context.setVisible(QStringLiteral("grifa"), context.value(kPipeline, QStringLiteral("CONTA")).isNull());
}

rp::ReportLayout TFrmSaude13_2005::layout()
{
    rp::ReportLayout l;
    l.name = QStringLiteral("TCE_CV_S13");
    frame::setupPage(l, rp::Orientation::Landscape, kPipeline);
    l.noData = rp::NoDataBehaviour::MessageAndBands;
    const double w = frame::bodyWidth(l);
    const QList<double> x = columnEdges(w);

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    double y = hl::addPaidExpenseHeader(header, w, QStringLiteral("ANEXO XIII"));

    // The caption block is two rows of 4.5: group titles on top, Mês and Acumulado below.
    const double y0 = y + 5, row = 4.5, y2 = y0 + 2 * row;
    hl::addRule(header, QStringLiteral("LinhaTitulo1"), x[0], x[10], y0);
    // The middle rule runs only over the amount columns, so the four leading captions span both
    // rows.
    hl::addRule(header, QStringLiteral("LinhaTitulo2"), x[4], x[10], y0 + row);
    hl::addRule(header, QStringLiteral("LinhaTitulo3"), x[0], x[10], y2);
    // Full-height posts bound the fixed columns and each amount group. The posts at 5, 7 and 9 are
    // only a row high and split month from accumulated in the lower row.
    for (int i : {0, 1, 2, 3, 4, 6, 8, 10})
        hl::addPost(header, QStringLiteral("PosteTitulo%1").arg(i), x[i], y0, y2 - y0);
    for (int i : {5, 7, 9})
        hl::addPost(header, QStringLiteral("PosteTitulo%1").arg(i), x[i], y0 + row, row);
    const struct {
        const char *name;
        int from, to;
        const char *caption;
    } spans[] = {{"ppLabelFuncional", 0, 1, "Funcional Programatica"},
                 {"ppLabelElemento", 1, 2, "Elemento\nde Despesa"},
                 {"ppLabelConta", 2, 3, "Conta Corrente"},
                 {"ppLabelData", 3, 4, "Data Pagamento"}};
    for (const auto &s : spans)
        hl::addHeadingCell(header, QString::fromLatin1(s.name), x[s.from], y0, x[s.to] - x[s.from], y2 - y0,
                           QString::fromUtf8(s.caption));
    const char *groups[] = {"Valor Empenhado", "Valor Liquidado", "Valor Pago"};
    for (int g = 0; g < 3; ++g) {
        // Group g covers columns c and c+1, for example g = 2 gives columns 8 and 9, spanning
        // edges 8 to 10.
        const int c = 4 + 2 * g;
        hl::addHeadingCell(header, QStringLiteral("ppLabelGrupo%1").arg(g + 1), x[c], y0, x[c + 2] - x[c], row,
                           QString::fromLatin1(groups[g]));
        hl::addHeadingCell(header, QStringLiteral("ppLabelMes%1").arg(g + 1), x[c], y0 + row, x[c + 1] - x[c], row,
                           QStringLiteral("Mês"));
        hl::addHeadingCell(header, QStringLiteral("ppLabelAcumulado%1").arg(g + 1), x[c + 1], y0 + row,
                           x[c + 2] - x[c + 1], row, QStringLiteral("Acumulado"));
    }
    header.height = y2;
    l.pageHeader = header;

    const double line = 4.5;
    rp::Band detail = mk::band(QStringLiteral("ppDetailBand2"), rp::BandKind::Detail, line);
    // Behind the whole line, so it goes first.
    rp::Component grifa = mk::shape(QStringLiteral("grifa"), 0, 0, w, line, 0xFFDDDDDD, false);
    // It stretches with the band, so the shading still covers a line that grows.
    grifa.stretchWithBand = true;
    detail.components.push_back(grifa);
    detail.components.push_back(hl::cellText(QStringLiteral("CFPRO"), x[0], x[1], 0.5, 4, kPipeline, QStringLiteral("CFPRO")));
    detail.components.push_back(hl::cellText(QStringLiteral("CATEC"), x[1], x[2], 0.5, 4, kPipeline, QStringLiteral("CATEC")));
    detail.components.push_back(hl::cellText(QStringLiteral("CONTA"), x[2], x[3], 0.5, 4, kPipeline, QStringLiteral("CONTA")));
    detail.components.push_back(hl::cellText(QStringLiteral("DTPAG"), x[3], x[4], 0.5, 4, kPipeline, QStringLiteral("DTPAG"),
                                             rp::HAlign::Center));
    // The order must match the header: month then accumulated, for committed, liquidated and paid
    // in turn.
    const char *amounts[] = {"EMPMES", "EMPANO", "LIQMES", "LIQANO", "PAGOMES", "PAGOANO"};
    for (int i = 0; i < 6; ++i)
        detail.components.push_back(hl::amountText(QString::fromLatin1(amounts[i]), x[4 + i], x[5 + i], 0.5, 4, kPipeline,
                                                   QString::fromLatin1(amounts[i])));
    frame::addGridRules(detail, x, QStringLiteral("PosteDetalhe"));
    l.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, line);
    hl::addRule(summary, QStringLiteral("LinhaTotalTopo"), x[0], x[10], 0);
    rp::Component totais = mk::label(QStringLiteral("ppLabelTotais"), x[0] + 1, 0.5, x[4] - x[0] - 2, 4,
                                     QStringLiteral("TOTAIS"));
    totais.font.bold = true;
    summary.components.push_back(totais);
    for (int i = 0; i < 6; ++i) {
        const QString field = QString::fromLatin1(amounts[i]);
        rp::Component c;
        // Summing PAGOMES would also add the payment rows, which repeat their group's amount, so
        // the running total is printed instead.
        if (field == QLatin1String("PAGOMES")) {
            // The running total of the last row: the group rows' month payments only.
            c = hl::amountText(QStringLiteral("TotalPAGOMES"), x[4 + i], x[5 + i], 0.5, 4, kPipeline,
                               QStringLiteral("TOTALPAGOMES"));
        } else {
            // The other totals are pipeline sums of their field, inset by 1 within the column.
            c = mk::sum(QStringLiteral("Total") + field, x[4 + i] + 1, 0.5, x[5 + i] - x[4 + i] - 2, 4, kPipeline, field,
                        frame::kAmountFormat);
        }
        c.font.bold = true;
        summary.components.push_back(c);
    }
    // No posts at edges 1 to 3, so TOTAIS spans the four leading columns.
    for (int i : {0, 4, 5, 6, 7, 8, 9, 10})
        hl::addPost(summary, QStringLiteral("PosteTotal%1").arg(i), x[i], 0, line);
    hl::addRule(summary, QStringLiteral("LinhaTotalBase"), x[0], x[10], line);
    frame::addClosingBlock(summary, line, w, frame::PlaceDateForm::Dated);
    l.summary = summary;
    l.pageFooter = hl::closingFooter(w);
    return l;
}

} // namespace tcecv::annexes
