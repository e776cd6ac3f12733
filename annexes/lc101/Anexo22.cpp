/*
 * Produces the annual annex of realizable financial assets from rows computed by the database
 * procedure. compute only opens the procedure call with the vínculo texts, and the report prints
 * the rows in the order they arrive. The constructor declares the fields the procedure returns,
 * with currency amounts. layout builds an eight-column list with two heading rows, four totals and
 * a dated closing block through addListBands.
 */
#include "Anexo22.h"
#include "VinculoProcedure.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

// The settings carry no period parameters: the procedure takes only the vínculo texts.
Anexo22::Anexo22(const AnnexContext &context)
    : Annex(context, {.caption = QStringLiteral("TCE-CV - Anexo 22 (Anual)"), .showsGroupName = true}, layout())
{
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_BALCO"), 6));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_TITCO"), 50));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_TITULO"), 60));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_MOTIVO"), 180));
    QREMPENHOS.addField(FieldDef::date(QStringLiteral("OUT_DATA_INSCRICAO")));
    QREMPENHOS.addField(FieldDef::date(QStringLiteral("OUT_DATA_BAIXA")));
    // The procedure sums in double precision; the amounts are kept, summed and printed exactly.
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_SALDO_ANTERIOR")));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_INSCRICAO")));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_BAIXA")));
    QREMPENHOS.addField(FieldDef::currency(QStringLiteral("OUT_SALDO_ATUAL")));
}

QString Anexo22::procedureCall()
{
    // The procedure returns its rows in account order.
    return QStringLiteral("SELECT * FROM SPX_CV_IN13_TC22(:IN_VINGRUPO, :IN_VINCODIGO)");
}

// openVinculoProcedure binds the context's vínculo texts and opens the main dataset; nothing here
// sorts or filters the rows.
void Anexo22::compute()
{
    openVinculoProcedure(QREMPENHOS, procedureCall(), context());
}

rp::ReportLayout Anexo22::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape,
                                          rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    // Only left-aligned text wraps, so the centred date columns stay on one line.
    auto text = [](const char *name, const char *field, double w, rp::HAlign align = rp::HAlign::Left) {
        Column c = textColumn(QString::fromLatin1(name), w, {}, align);
        c.field = QString::fromLatin1(field);
        c.wrap = align == rp::HAlign::Left;
        return c;
    };
    // Dates are centred in 19 units and printed as day/month/year.
    auto date = [&](const char *name, const char *field) {
        Column c = text(name, field, 19, rp::HAlign::Center);
        c.format = QStringLiteral("dd/mm/yyyy");
        return c;
    };
    auto amount = [](const char *name, const char *field) {
        Column c = amountColumn(QString::fromLatin1(name), 30);
        c.field = QString::fromLatin1(field);
        return c;
    };
    // The column order fixes the indices used below: 0 title, 1 motive, 2 and 3 dates, 4 to 7 the
    // amounts.
    const ColumnTable grid(width,
                           {text("ppDBText1", "OUT_TITCO", 58), text("ppDBText2", "OUT_MOTIVO", 0),
                            date("ppDBText3", "OUT_DATA_INSCRICAO"), date("ppDBText4", "OUT_DATA_BAIXA"),
                            amount("ppDBText5", "OUT_SALDO_ANTERIOR"), amount("ppDBText6", "OUT_INSCRICAO"),
                            amount("ppDBText7", "OUT_BAIXA"), amount("ppDBText8", "OUT_SALDO_ATUAL")},
                           {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    // Every heading spans both rows except Movimento do Exercício, which covers columns 5 and 6
    // with Inscrição and Baixa beneath.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("TITULOS"), 0, 1, 0, 2},
        {QStringLiteral("Titulo2"), QStringLiteral("MOTIVO DA INSCRIÇÃO"), 1, 2, 0, 2},
        {QStringLiteral("Titulo3"), QStringLiteral("Data da\nPrim. Inscr."), 2, 3, 0, 2},
        {QStringLiteral("Titulo4"), QStringLiteral("Data da\nÚlt. Baixa"), 3, 4, 0, 2},
        {QStringLiteral("Titulo5"), QStringLiteral("Saldo do Exercicio\nAnterior R$"), 4, 5, 0, 2},
        {QStringLiteral("TituloMovimento"), QStringLiteral("Movimento do Exercício"), 5, 7, 0},
        {QStringLiteral("Titulo6"), QStringLiteral("Inscrição"), 5, 6, 1},
        {QStringLiteral("Titulo7"), QStringLiteral("Baixa"), 6, 7, 1},
        {QStringLiteral("Titulo8"), QStringLiteral("Saldo Exercicio\nSeguinte R$"), 7, 8, 0, 2},
    };
    // The total's caption runs over columns 0 to 3, and the four amounts, from previous balance to
    // next year's balance, sum into ppDBCalc1 to ppDBCalc4.
    addListBands(layout, grid,
                 {.header = {QStringLiteral("ANEXO 22"),
                             QStringLiteral("DEMONSTRATIVO DAS CONTAS COMPONENTES DO ATIVO FINANCEIRO - REALIZÁVEL")},
                  .headingGap = 1,
                  .headings = {.lineHeight = 3.4, .fontPt = 7.5},
                  .headingCells = headings,
                  .headingRows = {4.5, 4.5},
                  .detailHeight = 4.6,
                  .totals = {.captionTo = 4,
                             .cells = {{4, QStringLiteral("ppDBCalc1")}, {5, QStringLiteral("ppDBCalc2")},
                                       {6, QStringLiteral("ppDBCalc3")}, {7, QStringLiteral("ppDBCalc4")}},
                             .columnFonts = true},
                  .closing = {.placeDate = PlaceDateForm::Dated}});
    return layout;
}

} // namespace tcecv::annexes
