/*
 * Builds the annual table of budget alterations: one row per decree with its law and eight
 * amounts, namely three kinds of additional credit opened and five resources indicated, then a
 * totals line. The constructor declares the procedure's result fields on QREMPENHOS. compute()
 * asks whether alterations by element and reallocations also count, then reruns SPX_CV_IN13_TC18
 * with the typed vínculo group, the code and that choice. layout() walks kAmounts to build columns
 * ppDBText5 to ppDBText12 and totals ppDBCalc1 to ppDBCalc8, so fields, columns and totals keep
 * one order. kFirstAmount places that order after the four decree and law columns.
 */
#include "Anexo18.h"
#include "annex_frame/ColumnTable.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
namespace mk = tcecv::report::make;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

namespace {

// The eight amounts in their column order: credits opened, then the resources covering them.
const char *const kAmounts[] = {"OUT_DESTINO_SUPLEMENTAR", "OUT_DESTINO_ESPECIAL", "OUT_DESTINO_EXTRAORDINARIO",
                                "OUT_ORIGEM_SUPERAVIT",    "OUT_ORIGEM_EXCESSO",   "OUT_ORIGEM_ANULACAO",
                                "OUT_ORIGEM_OPERACAO",     "OUT_ORIGEM_VINCULADO"};
// Decree number, decree date, law number and law date come first, so amount i sits in grid column
// 4+i.
constexpr int kFirstAmount = 4;

} // namespace

Anexo18::Anexo18(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV - Anexo 18 (Anual)"), .placeDate = PlaceDateForm::DateLabel,
             .showsGroupName = true, .dateLabelIsPeriodEnd = true},
            layout())
{
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("OUT_NRDECRETO")));
    QREMPENHOS.addField(FieldDef::date(QStringLiteral("OUT_DTDECRETO")));
    QREMPENHOS.addField(FieldDef::integer(QStringLiteral("OUT_NRLEI")));
    QREMPENHOS.addField(FieldDef::date(QStringLiteral("OUT_DTLEI")));
    // The procedure sums cents into double precision: held as exact amounts from here on.
    for (const char *field : kAmounts)
        QREMPENHOS.addField(FieldDef::currency(QString::fromLatin1(field)));
}

const QString &Anexo18::question()
{
    // Built once on first use and returned by reference.
    static const QString text =
        QStringLiteral("DESEJA QUE AS ALTERAÇÕES POR ELEMENTO E REMANEJAMENTOS TAMBÉM ENTREM NO RELATÓRIO?");
    return text;
}

QString Anexo18::procedureCall()
{
    return QStringLiteral("SELECT * FROM SPX_CV_IN13_TC18(:VINGRUPO, :VINCODIGO, :TIPO)");
}

void Anexo18::compute()
{
    // The header's reference line shows the fiscal year instead of a month.
    relatorio.setCaption(QStringLiteral("MesRef"), QStringLiteral("EXERCICIO DE ") + facts().fiscalYear);
    // Closed and cleared so the command and the three parameters replace those of an earlier run.
    QREMPENHOS.close();
    QREMPENHOS.clearParams();
    // With no askYesNo callback the question is never asked and everything stays false; the
    // short-circuit keeps an empty callback from being called.
    const bool everything = context().askYesNo && context().askYesNo(QStringLiteral("Atenção"), question());
    QREMPENHOS.setCommandText(procedureCall());
    // The typed texts as they stand: the procedure matches them exactly. Rows in its decree order.
    QREMPENHOS.setParam(QStringLiteral("VINGRUPO"), context().vinGrupo);
    QREMPENHOS.setParam(QStringLiteral("VINCODIGO"), context().vinCodigo);
    // A "yes" answer sends 0 and anything else sends 1.
    QREMPENHOS.setParam(QStringLiteral("TIPO"), everything ? 0 : 1);
    QREMPENHOS.open();
}

rp::ReportLayout Anexo18::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    auto column = [](const char *name, const char *field, double w, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), w, {}, align);
        c.field = QString::fromLatin1(field);
        return c;
    };
    Column dataDecreto = column("ppDBText2", "OUT_DTDECRETO", 19, rp::HAlign::Center);
    Column dataLei = column("ppDBText4", "OUT_DTLEI", 19, rp::HAlign::Right);
    // Both dates print as day/month/year; the chained assignment sets the two formats together.
    dataDecreto.format = dataLei.format = QStringLiteral("dd/mm/yyyy");
    QList<Column> columns{column("ppDBText1", "OUT_NRDECRETO", 15), dataDecreto, column("ppDBText3", "OUT_NRLEI", 15), dataLei};
    // ppDBText1 to ppDBText4 are the decree and law columns, so the amounts take ppDBText5 to
    // ppDBText12.
    int n = 5;
    for (const char *field : kAmounts) {
        Column amount = amountColumn(QStringLiteral("ppDBText%1").arg(n++));
        amount.field = QString::fromLatin1(field);
        amount.blankWhenZero = true;
        columns << amount;
    }
    const ColumnTable grid(width, columns, {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    rp::Band header = mk::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
    const double top =
        addCommonHeader(header, width, {QStringLiteral("ANEXO TC-18"), QStringLiteral("QUADRO DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS")})
        + 1;
    // DECRETO covers columns 0 and 1, and LEI covers 2 and 3. CRÉDITOS ADICIONAIS covers 4 to 6,
    // the first three amounts. RECURSOS INDICADOS covers 7 to 11, the five resource amounts. Each
    // group's own captions sit in row 1 beneath it.
    const QList<HeadingCell> headings{
        {QStringLiteral("TituloDecreto"), QStringLiteral("DECRETO"), 0, 2, 0},
        {QStringLiteral("Titulo1"), QStringLiteral("Nº"), 0, 1, 1},
        {QStringLiteral("Titulo2"), QStringLiteral("DATA"), 1, 2, 1},
        {QStringLiteral("TituloLei"), QStringLiteral("LEI"), 2, 4, 0},
        {QStringLiteral("Titulo3"), QStringLiteral("Nº"), 2, 3, 1},
        {QStringLiteral("Titulo4"), QStringLiteral("DATA"), 3, 4, 1},
        {QStringLiteral("TituloCreditos"), QStringLiteral("CRÉDITOS ADICIONAIS"), 4, 7, 0},
        {QStringLiteral("Titulo5"), QStringLiteral("SUPLEMENT."), 4, 5, 1},
        {QStringLiteral("Titulo6"), QStringLiteral("ESPECIAIS"), 5, 6, 1},
        {QStringLiteral("Titulo7"), QStringLiteral("EXTRAORD."), 6, 7, 1},
        {QStringLiteral("TituloRecursos"), QStringLiteral("RECURSOS INDICADOS"), 7, 12, 0},
        {QStringLiteral("Titulo8"), QStringLiteral("SUPERAVIT FIN."), 7, 8, 1},
        {QStringLiteral("Titulo9"), QStringLiteral("EXCESSO ARR."), 8, 9, 1},
        {QStringLiteral("Titulo10"), QStringLiteral("ANULACAO"), 9, 10, 1},
        {QStringLiteral("Titulo11"), QStringLiteral("OPER. CRÉD"), 10, 11, 1},
        {QStringLiteral("Titulo12"), QStringLiteral("REC. VINC."), 11, 12, 1},
    };
    grid.addHeadings(header, top, {4.5, 4.5}, headings, {.lineHeight = 3.4, .fontPt = 7.5});
    layout.pageHeader = header;

    rp::Band detail = mk::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 4.6);
    grid.addDetail(detail);
    layout.detail = detail;

    rp::Band summary = mk::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 0);
    // "TOTAL " fills columns 0 up to 4, right-aligned, ending where the first amount starts.
    TotalsLine totals{.caption = QStringLiteral("TOTAL "), .captionFrom = 0, .captionTo = kFirstAmount,
                      .captionAlign = rp::HAlign::Right, .height = 5, .top = 0.7, .textHeight = 3.6, .columnFonts = true};
    // Eight is the count of kAmounts: ppDBCalc1 lands in column 4 (suplementar) and ppDBCalc8 in
    // column 11 (vinculado).
    for (int i = 0; i < 8; ++i)
        totals.cells.push_back({kFirstAmount + i, QStringLiteral("ppDBCalc%1").arg(i + 1)});
    // addTotals returns the height where the closing block starts.
    const double y = grid.addTotals(summary, totals);
    addClosingBlock(summary, y, width, PlaceDateForm::DateLabel);
    layout.summary = summary;
    layout.pageFooter = pageFooterRule(width);
    return layout;
}

} // namespace tcecv::annexes
