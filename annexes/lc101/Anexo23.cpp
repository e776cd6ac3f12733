/*
 * Produces the annual permanent-assets annex from rows computed by the database procedure. compute
 * opens the procedure call with the vínculo texts, and the list prints the rows in arrival order.
 * Six currency amounts per account split entries and write-offs into resulting and independent.
 * layout arranges them beside the account name, with one total per amount column.
 */
#include "Anexo23.h"
#include "VinculoProcedure.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo23::Anexo23(const AnnexContext &context)
    : Annex(context, {.caption = QStringLiteral("TCE-CV - Anexo 23 (Anual)"), .showsGroupName = true}, layout())
{
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_BALCO"), 6));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_TITCO"), 50));
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("OUT_CONTA"), 60));
    // The procedure sums in double precision; the amounts are kept, summed and printed exactly.
    for (const char *amount : {"OUT_SALDO_ANTERIOR", "OUT_INSCRICAO_RESULTANTE", "OUT_INSCRICAO_INDEPENDENTE",
                               "OUT_BAIXA_RESULTANTE", "OUT_BAIXA_INDEPENDENTE", "OUT_SALDO_ATUAL"})
        QREMPENHOS.addField(FieldDef::currency(QString::fromLatin1(amount)));
}

QString Anexo23::procedureCall()
{
    // The procedure returns its rows in account order.
    return QStringLiteral("SELECT * FROM SPX_CV_IN13_TC23(:IN_VINGRUPO, :IN_VINCODIGO)");
}

// This follows the same path as annex 22: the procedure call is opened on the main dataset with
// the context's vínculo texts.
void Anexo23::compute()
{
    openVinculoProcedure(QREMPENHOS, procedureCall(), context());
}

rp::ReportLayout Anexo23::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape,
                                          rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    auto amount = [](const char *name, const char *field) {
        Column c = amountColumn(QString::fromLatin1(name), 30);
        c.field = QString::fromLatin1(field);
        return c;
    };
    // The account name is the only text column and it wraps, so a long name grows the line instead
    // of being cut.
    Column conta = textColumn(QStringLiteral("ppDBText1"), 0);
    conta.field = QStringLiteral("OUT_CONTA");
    conta.wrap = true;
    // Indices: 0 account, 1 previous balance, 2 and 3 entries, 4 and 5 write-offs, 6 next balance.
    const ColumnTable grid(width,
                           {conta, amount("ppDBText2", "OUT_SALDO_ANTERIOR"), amount("ppDBText3", "OUT_INSCRICAO_RESULTANTE"),
                            amount("ppDBText4", "OUT_INSCRICAO_INDEPENDENTE"), amount("ppDBText5", "OUT_BAIXA_RESULTANTE"),
                            amount("ppDBText6", "OUT_BAIXA_INDEPENDENTE"), amount("ppDBText7", "OUT_SALDO_ATUAL")},
                           {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    // Every amount column, 1 to 6, gets its own total, ppDBCalc1 to ppDBCalc6.
    std::vector<TotalCell> sums;
    for (int c = 1; c <= 6; ++c)
        sums.push_back({c, QStringLiteral("ppDBCalc%1").arg(c)});
    // Inscrição covers columns 2 and 3, and Baixas covers 4 and 5, on the first row, with
    // Resultante and Independente under each; the other headings span both rows.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("CONTAS"), 0, 1, 0, 2},
        {QStringLiteral("Titulo2"), QStringLiteral("Saldo do Exercicio\nAnterior R$"), 1, 2, 0, 2},
        {QStringLiteral("TituloInscricao"), QStringLiteral("Inscrição"), 2, 4, 0},
        {QStringLiteral("Titulo3"), QStringLiteral("Resultante"), 2, 3, 1},
        {QStringLiteral("Titulo4"), QStringLiteral("Independente"), 3, 4, 1},
        {QStringLiteral("TituloBaixas"), QStringLiteral("Baixas"), 4, 6, 0},
        {QStringLiteral("Titulo5"), QStringLiteral("Resultante"), 4, 5, 1},
        {QStringLiteral("Titulo6"), QStringLiteral("Independente"), 5, 6, 1},
        {QStringLiteral("Titulo7"), QStringLiteral("Saldo para o Exercicio\nSeguinte R$"), 6, 7, 0, 2},
    };
    // No caption range is given for the totals, so addListBands' default applies.
    addListBands(layout, grid,
                 {.header = {QStringLiteral("ANEXO 23"), QStringLiteral("DEMONSTRATIVO SINTÉTICO DAS CONTAS DO ATIVO PERMANENTE")},
                  .headingGap = 1,
                  .headings = {.lineHeight = 3.4, .fontPt = 7.5},
                  .headingCells = headings,
                  .headingRows = {4.5, 4.5},
                  .detailHeight = 4.6,
                  .totals = {.cells = sums, .columnFonts = true},
                  .closing = {.placeDate = PlaceDateForm::Dated}});
    return layout;
}

} // namespace tcecv::annexes
