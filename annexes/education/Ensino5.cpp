/*
 * Builds the older education annex V. The statement returns each payment of the period whose
 * commitment's vínculo group and code match an agreement in CADCONV. layout() prints these
 * payments in a portrait grid with a payment total. The constructor adds the calculated field
 * nemp, which QREMPENHOSCalcFields fills per row and the grid shows as the commitment number.
 */
#include "Ensino5.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::FieldDef;

Ensino5::Ensino5(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV ENSINO - ANEXO V"),
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout())
{
    // Calculated, so it is never read from the statement; its 20 characters hold the number, the
    // slash and NUMSUB.
    QREMPENHOS.addField(FieldDef::string(QStringLiteral("nemp"), 20).calculated());
    // The hook fills nemp whenever the dataset computes its calculated fields for a row.
    QREMPENHOS.setOnCalcFields([this](ClientDataset &ds) { QREMPENHOSCalcFields(ds); });
}

// The inner join on CADCONV by VINGRUPO and VINCODIGO repeats a payment once for each matching
// agreement and drops payments that have none. Both period dates are inclusive bounds, and items
// whose DESDIS.EXTRA is 'S' are left out.
QString Ensino5::statementText()
{
    // Ordered by day, commitment and agreement: the engine promises no order of its own.
    return QStringLiteral("select VIEWVAPAG.nempg,VIEWVAPAG.numsub,VIEWVAPAG.dtpag, VIEWVAPAG.vapag,\n"
                          "       DESFOR.nome,despes.proc AS PROCESSO,despes.catec,desdis.projativ,cadconv.numero\n"
                          "from despes\n"
                          "inner join viewvapag on viewvapag.pkemp=despes.pkemp\n"
                          "inner join desfor on desfor.codif=despes.codif\n"
                          "inner join desdis on desdis.ficha=despes.ficha\n"
                          "inner join cadconv on cadconv.vingrupo=despes.vingrupo and\n"
                          "cadconv.vincodigo=despes.vincodigo\n"
                          "where viewvapag.dtpag >= :Inicio and viewvapag.dtpag <= :Fim \n"
                          "and not Desdis.extra = 'S'\n"
                          "order by VIEWVAPAG.dtpag, VIEWVAPAG.nempg, VIEWVAPAG.numsub, cadconv.numero");
}

void Ensino5::QREMPENHOSCalcFields(ClientDataset &dataset)
{
    // NUMSUB is compared as text. NEMPG 123 with NUMSUB 2 gives "123/2"; with NUMSUB 0 it gives
    // just "123".
    const QString numsub = dataset.fieldByName(QStringLiteral("NUMSUB")).asString();
    QString nemp = dataset.fieldByName(QStringLiteral("NEMPG")).asString();
    if (numsub != QStringLiteral("0"))
        nemp += QLatin1Char('/') + numsub;
    dataset.fieldByName(QStringLiteral("nemp")).setAsString(nemp);
}

rp::ReportLayout Ensino5::layout()
{
    auto l = annexLayout(QStringLiteral("ENSINO_V"), rp::Orientation::Portrait, rp::NoDataBehaviour::MessageAndBands);
    // The leading numbers in the captions are the printed column numbers, 3 to 9 across the grid.
    Column data = textColumn(QStringLiteral("DTPAG"), 22, QStringLiteral("8 Data"), rp::HAlign::Center);
    data.format = QStringLiteral("dd/mm/yyyy");
    Column ordem; // the statement has no payment order: the column stays empty
    ordem.width = 18;
    ordem.caption = QStringLiteral("3   Nº\nOrdem");
    // Seven columns, 0 to 6. The total below stands under column 6, VAPAG, and its caption runs up
    // to that column.
    const ColumnTable grid(bodyWidth(l),
                           {ordem,
                            textColumn(QStringLiteral("PROCESSO"), 26, QStringLiteral("4   Nº\nProcesso")),
                            textColumn(QStringLiteral("NUMERO"), 0, QStringLiteral("5  Nº\nConvênio"), rp::HAlign::Center),
                            textColumn(QStringLiteral("PROJATIV"), 22, QStringLiteral("6  Nº\nProj/Ativ"), rp::HAlign::Center),
                            textColumn(QStringLiteral("nemp"), 24, QStringLiteral("7 Nº\nEmpenho"), rp::HAlign::Center),
                            data,
                            amountColumn(QStringLiteral("VAPAG"), 32, QStringLiteral("9 Valor\nR$"))});
    // This header is drawn without the emblem, and the closing block omits its observation.
    addListBands(l, grid,
                 {.header = {.annexLabel = QStringLiteral("ANEXO V"),
                             .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS REALIZADAS COM MANUT. E DESENV. DO ENSINO"),
                             .emblem = false,
                             .subtitle = QStringLiteral("CUSTEADA COM RECURSOS DE CONVÊNIOS"),
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS REALIZADAS")},
                  .headings = {.namePrefix = QStringLiteral("ppLabelTitulo")},
                  .totals = {.caption = QStringLiteral("TOTAL PAGO"),
                             .captionTo = 6,
                             .cells = {{.column = 6, .name = QStringLiteral("TotalVAPAG")}}},
                  .closing = {.observation = false}});
    return l;
}

} // namespace tcecv::annexes
