/*
 * Builds the annual warehouse stock inventory. The constructor declares the result fields of
 * qrAnalitico and hands the built-in layout to the base annex. compute() reopens qrAnalitico on
 * procedureCall(), with three parameters: destination() of the typed vínculo group, the fiscal
 * year's first day and the period's end. layout() binds five columns to those same field names
 * under a two-row heading, with a single total under the global value. A field renamed in one
 * place must be renamed in the procedure's output, here and in the layout together.
 */
#include "Anexo13.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/SharedFunctions.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using tcecv::dataset::FieldDef;
using namespace tcecv::frame;

Anexo13::Anexo13(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV - Anexo 13 (Anual)"), .dataset = QStringLiteral("qrAnalitico"),
             .placeDate = PlaceDateForm::DateLabel},
            layout())
{
    qrAnalitico.addField(FieldDef::string(QStringLiteral("OUT_CODIGO"), 11));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("OUT_DESCRICAO"), 50));
    qrAnalitico.addField(FieldDef::string(QStringLiteral("OUT_UNIDMEDIDA"), 5));
    // Quantities are floating, not currency: the layout prints them with up to two decimals and
    // drops the ones it does not need.
    qrAnalitico.addField(FieldDef::floating(QStringLiteral("OUT_QTSALDOATUAL")));
    // The procedure computes in double precision; the amounts are kept, summed and printed exactly.
    qrAnalitico.addField(FieldDef::currency(QStringLiteral("OUT_VLUNITARIO")));
    qrAnalitico.addField(FieldDef::currency(QStringLiteral("OUT_VLSALDOATUAL")));
}

QString Anexo13::procedureCall()
{
    // Items of the same description keep one order from run to run: by code.
    return QStringLiteral("SELECT * FROM SPX_CV_IN13_TC13(:DESTINO, :INICIO, :FIM)\nORDER BY OUT_DESCRICAO, OUT_CODIGO");
}

QString Anexo13::destination(const QString &vinGrupo)
{
    // An empty group is passed on as a null string instead of being padded to nine zeros; a typed
    // "42" becomes "000000042".
    return vinGrupo.isEmpty() ? QString() : ZERO_ESQUERDA(vinGrupo, 9);
}

void Anexo13::compute()
{
    const QString destino = destination(context().vinGrupo);
    // Closing first lets the command be replaced, and clearing the parameters drops any left from
    // an earlier run before the three are set again.
    qrAnalitico.close();
    qrAnalitico.clearParams();
    qrAnalitico.setCommandText(procedureCall());
    qrAnalitico.setParam(QStringLiteral("DESTINO"), destino);
    // The stock is what came in and went out since the year began.
    qrAnalitico.setParam(QStringLiteral("INICIO"), QDate(facts().fiscalYear.toInt(), 1, 1));
    // The balance is taken at the period's end, so a mid-year period gives the stock as it stood
    // then.
    qrAnalitico.setParam(QStringLiteral("FIM"), periodo().fim);
    qrAnalitico.open();
}

rp::ReportLayout Anexo13::layout()
{
    rp::ReportLayout layout = annexLayout(QStringLiteral("ppReport1"), rp::Orientation::Portrait,
                                          rp::NoDataBehaviour::MessageAndBands);
    const double width = bodyWidth(layout);
    Column quantidade = textColumn(QStringLiteral("ppDBText1"), 24, {}, rp::HAlign::Right);
    quantidade.field = QStringLiteral("OUT_QTSALDOATUAL");
    quantidade.format = QStringLiteral("#,0.##;-#,0.##");
    Column unidade = textColumn(QStringLiteral("ppDBText2"), 18, {}, rp::HAlign::Center);
    unidade.field = QStringLiteral("OUT_UNIDMEDIDA");
    // The specification column wraps, so a long description grows its row instead of being cut.
    Column especificacao = textColumn(QStringLiteral("ppDBText3"), 0);
    especificacao.field = QStringLiteral("OUT_DESCRICAO");
    especificacao.wrap = true;
    Column unitario = amountColumn(QStringLiteral("ppDBText4"), 28);
    unitario.field = QStringLiteral("OUT_VLUNITARIO");
    // A zero price prints blank instead of as a zero amount.
    unitario.blankWhenZero = true;
    Column global = amountColumn(QStringLiteral("ppDBText5"), 30);
    global.field = QStringLiteral("OUT_VLSALDOATUAL");
    global.blankWhenZero = true;
    const ColumnTable grid(width, {quantidade, unidade, especificacao, unitario, global},
                           {.top = 0.6, .height = 3.6, .fontPt = 7.5});

    // Each cell gives its first column, the column after its last, its row and, where given, how
    // many rows it spans. The first three captions span both rows. "PREÇO MÉDIO (R$)" covers
    // columns 3 and 4 in the top row, with UNITÁRIO and GLOBAL beneath it.
    const QList<HeadingCell> headings{
        {QStringLiteral("Titulo1"), QStringLiteral("Quantidade"), 0, 1, 0, 2},
        {QStringLiteral("Titulo2"), QStringLiteral("Unidade\nContagem"), 1, 2, 0, 2},
        {QStringLiteral("Titulo3"), QStringLiteral("ESPECIFICAÇÃO"), 2, 3, 0, 2},
        {QStringLiteral("TituloPreco"), QStringLiteral("PREÇO MÉDIO (R$)"), 3, 5, 0},
        {QStringLiteral("Titulo4"), QStringLiteral("UNITÁRIO"), 3, 4, 1},
        {QStringLiteral("Titulo5"), QStringLiteral("GLOBAL"), 4, 5, 1},
    };
    // The stock's value under "GLOBAL", without a caption.
    addListBands(layout, grid,
                 {.header = {QStringLiteral("ANEXO TC-13"), QStringLiteral("INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO")},
                  .headingGap = 1,
                  .headings = {.lineHeight = 3.4, .fontPt = 7.5},
                  .headingCells = headings,
                  .headingRows = {4.5, 4.5},
                  .detailHeight = 4.6,
                  .totals = {.caption = QString(), .cells = {{4, QStringLiteral("ppDBCalc1")}}, .columnFonts = true},
                  .closing = {.placeDate = PlaceDateForm::DateLabel}});
    return layout;
}

} // namespace tcecv::annexes
