/*
 * Prints annex 38 from the rows returned by the stored procedure SPX_CV_IN13_TC38. The constructor
 * declares the procedure's output fields, and compute() hands the call and the annex context to
 * openVinculoProcedure. layout() lays out a five-column landscape grid: functional classification,
 * object, responsible entity, agreement value and unpaid value, with a total under each of the two
 * amount columns.
 */
#include "Anexo38.h"
#include "VinculoProcedure.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo38::Anexo38(const AnnexContext &context)
    : Annex(context, {.caption = QStringLiteral("TCE-CV - Anexo 38 (Anual)"), .showsGroupName = true}, layout())
{
    // Field names and widths follow the procedure's output columns, so a value longer than its
    // width cannot be kept whole here.
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_FUNCIONAL"), 52));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_OBJETO"), 254));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_ENTERESPONSAVEL"), 45));
    // The procedure computes in double precision; the amounts are kept, summed and printed exactly.
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_VLCONVENIO")));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_VLARRECADADO")));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_VLNAOREPASSADO")));
}

// The parameter names are :IN_VINGRUPO and :IN_VINCODIGO, which openVinculoProcedure receives
// together with the context holding the typed texts.
QString Anexo38::procedureCall()
{
    // The procedure returns the agreements by group and code.
    return QStringLiteral("SELECT * FROM SPX_CV_IN13_TC38(:IN_VINGRUPO, :IN_VINCODIGO)");
}

void Anexo38::compute()
{
    // All query setup, including binding and opening, is delegated, so this annex has no index or
    // sort of its own.
    openVinculoProcedure(QREMPENHOS, procedureCall(), context());
}

rp::ReportLayout Anexo38::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape,
                                          rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    // Text columns built here all wrap, because classification, object and entity can each run to
    // several lines in the row.
    auto text = [](const char *name, const char *field, double w) {
        Column c = textColumn(QString::fromLatin1(name), w);
        c.field = QString::fromLatin1(field);
        c.wrap = true;
        return c;
    };
    // Every amount column has the same width of 32 and is bound to its field by name.
    auto amount = [](const char *name, const char *field) {
        Column c = amountColumn(QString::fromLatin1(name), 32);
        c.field = QString::fromLatin1(field);
        return c;
    };
    const ColumnTable grid(width,
                           {text("ppDBText1", "OUT_FUNCIONAL", 58), text("ppDBText2", "OUT_OBJETO", 0),
                            text("ppDBText3", "OUT_ENTERESPONSAVEL", 60), amount("ppDBText4", "OUT_VLCONVENIO"),
                            amount("ppDBText5", "OUT_VLNAOREPASSADO")},
                           {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("Classificação Funcional\nProgramática"), 0, 1, 0},
        {QStringLiteral("Titulo2"), QStringLiteral("Objeto do Convênio"), 1, 2, 0},
        {QStringLiteral("Titulo3"), QStringLiteral("Ente Responsável pelo Repasse"), 2, 3, 0},
        {QStringLiteral("Titulo4"), QStringLiteral("Valor\ndo Convênio"), 3, 4, 0},
        {QStringLiteral("Titulo5"), QStringLiteral("Valor\nNão Repassado"), 4, 5, 0},
    };
    // Totals sit under grid columns 3 and 4, the agreement value and the unpaid value, as
    // ppDBCalc1 and ppDBCalc2.
    addListBands(layout, grid,
                 {.header = {QStringLiteral("ANEXO 38"),
                             QStringLiteral("DEMONSTRATIVO DOS RECURSOS FINANCEIROS DE CONVÊNIOS NÃO REPASSADOS CUJAS DESPESAS JÁ "
                                            "FORAM EMPENHADAS")},
                  .headingGap = 1,
                  .headings = {.lineHeight = 3.4, .fontPt = 7.5},
                  .headingCells = headings,
                  .headingRows = {9},
                  .detailHeight = 4.6,
                  .totals = {.cells = {{3, QStringLiteral("ppDBCalc1")}, {4, QStringLiteral("ppDBCalc2")}},
                             .columnFonts = true},
                  .closing = {.placeDate = PlaceDateForm::Dated}});
    return layout;
}

} // namespace tcecv::annexes
