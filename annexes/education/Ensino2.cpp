/*
 * Builds the older education annex II. The statement lists each payment of the period with its
 * programme, project or activity, element (CATEC) and the first bank account of its payment order.
 * layout() prints these rows in an eleven-column landscape grid. Each of the three value headings
 * has a Mês and an Acumulado column. Only the Acumulado columns are filled, all three with the
 * same payment VAPAG, and the single total stands under the last column.
 */
#include "Ensino2.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;

// INICIO and FIM are the period parameters that the statement binds as :INICIO and :FIM.
Ensino2::Ensino2(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV ENSINO - ANEXO II"),
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}, .streamsRows = true},
            layout())
{
}

// The period source viewvapag_ORDPG(:INICIO,:FIM) supplies the payments, joined to the commitment
// by PKEMP and to the budget line by FICHA. Rows are ordered by programme, project, element, date
// and account (select columns 1 to 5). NOT Desdis.extra = 'S' drops rows whose EXTRA is 'S'. Under
// SQL's NULL rules it also drops rows whose EXTRA is NULL.
QString Ensino2::statementText()
{
    // "The first cheque of the order" is the one with the lowest number: without an order the
    // engine may return any of them.
    return QStringLiteral("select desdis.programa,desdis.projativ,despes.catec,A.dtpag,\n"
                          "(select first 1 cheqord.conta from cheqord where cheqord.ordpg=A.ordpg "
                          "order by cheqord.cheqn, cheqord.conta) as conta,\n"
                          "A.vapag, A.ordpg\n"
                          "from despes\n"
                          "inner join desdis on desdis.ficha=despes.ficha\n"
                          "inner join viewvapag_ORDPG(:INICIO,:FIM) A on A.pkemp=despes.pkemp\n"
                          "where  not Desdis.extra = 'S' order by 1,2,3,4,5");
}

rp::ReportLayout Ensino2::layout()
{
    auto l = annexLayout(QStringLiteral("TCE_CV_E2"), rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    // The statement has the payment only: it prints under each "Acumulado", the "Mês" cells stay empty.
    auto pago = [](const QString &name) {
        // Keeps `name` for the column but points its data at VAPAG, so EMPACUM, LIQACUM and
        // PAGACUM all print the same payment.
        Column c = amountColumn(name, 0);
        c.field = QStringLiteral("VAPAG");
        return c;
    };
    // Ignores its argument: a default Column prints nothing, and the names only mark which slot it
    // fills.
    auto vazio = [](const QString &) { return Column{}; };
    Column data = textColumn(QStringLiteral("DTPAG"), 22, {}, rp::HAlign::Center);
    data.format = QStringLiteral("dd/mm/yyyy");
    // The order here is binding: the heading cells and the total below refer to these columns by
    // position, 0 to 10.
    const ColumnTable grid(bodyWidth(l),
                           {textColumn(QStringLiteral("PROGRAMA"), 18, {}, rp::HAlign::Center),
                            textColumn(QStringLiteral("PROJATIV"), 18, {}, rp::HAlign::Center),
                            textColumn(QStringLiteral("CATEC"), 26, {}, rp::HAlign::Center),
                            textColumn(QStringLiteral("CONTA"), 24, {}, rp::HAlign::Center),
                            data,
                            vazio(QStringLiteral("EMPMES")), pago(QStringLiteral("EMPACUM")),
                            vazio(QStringLiteral("LIQMES")), pago(QStringLiteral("LIQACUM")),
                            vazio(QStringLiteral("PAGMES")), pago(QStringLiteral("PAGACUM"))});
    // Each heading cell gives a name, a caption, a half-open column range and a row. For example,
    // 5, 7 places "Valor Empenhado" over columns 5 and 6, whose Mês and Acumulado sit beneath it
    // in row 1. The five cells ending in 2 stand in row 0 across both 5-high heading rows. The
    // total caption runs up to column 10, and TotalVAPAG stands under column 10, the PAGACUM
    // payment.
    addListBands(l, grid,
                 {.header = {.annexLabel = QStringLiteral("ANEXO II"),
                             .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUTENÇÃO E DESENV. DO ENSINO "
                                                     "- EXCLUÍDO O FUNDEF"),
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")},
                  .headings = {.namePrefix = QStringLiteral("ppLabelTitulo")},
                  .headingCells = {{QStringLiteral("ppLabel1"), QStringLiteral("Programa"), 0, 1, 0, 2},
                                   {QStringLiteral("ppLabel2"), QStringLiteral("Projeto/\nAtividade"), 1, 2, 0, 2},
                                   {QStringLiteral("ppLabel3"), QStringLiteral("Elemento\nde Despesa"), 2, 3, 0, 2},
                                   {QStringLiteral("ppLabel4"), QStringLiteral("Conta Corrente"), 3, 4, 0, 2},
                                   {QStringLiteral("ppLabel5"), QStringLiteral("Data Pagamento"), 4, 5, 0, 2},
                                   {QStringLiteral("ppLabel6"), QStringLiteral("Valor Empenhado"), 5, 7, 0},
                                   {QStringLiteral("ppLabel7"), QStringLiteral("Valor Liquidado"), 7, 9, 0},
                                   {QStringLiteral("ppLabel8"), QStringLiteral("Valor Pago"), 9, 11, 0},
                                   {QStringLiteral("ppLabel9"), QStringLiteral("Mês"), 5, 6, 1},
                                   {QStringLiteral("ppLabel10"), QStringLiteral("Acumulado"), 6, 7, 1},
                                   {QStringLiteral("ppLabel11"), QStringLiteral("Mês"), 7, 8, 1},
                                   {QStringLiteral("ppLabel12"), QStringLiteral("Acumulado"), 8, 9, 1},
                                   {QStringLiteral("ppLabel13"), QStringLiteral("Mês"), 9, 10, 1},
                                   {QStringLiteral("ppLabel14"), QStringLiteral("Acumulado"), 10, 11, 1}},
                  .headingRows = {5, 5},
                  .totals = {.caption = QStringLiteral("TOTAL PAGO"),
                             .captionTo = 10,
                             .cells = {{.column = 10, .name = QStringLiteral("TotalVAPAG")}}},
                  .closing = {.observation = false}});
    return l;
}

} // namespace tcecv::annexes
