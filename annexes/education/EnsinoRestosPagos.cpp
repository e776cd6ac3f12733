/*
 * Annexes III and IV of paid education restos a pagar share one class, told apart by the account
 * type passed in. The constructor hands Annex the built-in layout and the INICIO and FIM period
 * parameters, and registers a text hook for the commitment-number cell. The Annex base runs the
 * SQL that the statement() override returns for that account type. Each detail row's number cell
 * is then rewritten by ppDBText1GetText.
 */
#include "EnsinoRestosPagos.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;

EnsinoRestosPagos::EnsinoRestosPagos(const AnnexContext &context, const QString &caption, const QString &accountType)
    : Annex(context, {.caption = caption, .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}}, layout()),
      m_accountType(accountType)
{
    // The cell is bound to NEMPG, but the hook replaces its text on each row so the sub-commitment
    // can be added.
    relatorio.hooks().onGetText(QStringLiteral("ppDBText1"),
                                [this](rp::HookContext &ctx, QString &text) { ppDBText1GetText(ctx, text); });
}

// Payments come from viewvapag_ORDPG over :INICIO to :FIM, joined to the commitment, supplier and
// allocation. They are kept when the balance group starts with 3211, the commitment type is EI or
// EF, and the first cheque's account is of the given type. The same sub-select serves both as the
// CONTA column and in that account test.
QString EnsinoRestosPagos::statement(const QString &accountType)
{
    // CONTA is a column of more than one table in reach of the sub-select, so it is qualified;
    // "the first cheque" is the lowest number, which the engine does not return first unasked.
    const QString firstAccount = QStringLiteral(
        "(select first 1 cheqord.conta from cheqord where cheqord.ordpg=A.ordpg order by cheqord.cheqn, cheqord.conta)");
    return QStringLiteral("select A.nempg,A.numsub,A.dtpag,\n") + firstAccount
           + QStringLiteral(" as conta,\n"
                            "A.vapag, A.ordpg\n"
                            ",desfor.nome,despes.proc as processo,despes.catec,desdis.projativ\n"
                            "from despes\n"
                            "inner join desfor on desfor.codif=despes.codif\n"
                            "inner join desdis on desdis.ficha=despes.ficha\n"
                            "inner join viewvapag_ORDPG(:INICIO,:FIM) A on A.pkemp=despes.pkemp\n"
                            "where  Desdis.balco like '3211%' and despes.tipo in ('EI','EF')\n"
                            "and ")
           + firstAccount + QStringLiteral("\nin (select descon.conta from descon where descon.tipo='%1')").arg(accountType)
           // By day and order: the engine promises no order of its own.
           + QStringLiteral("\norder by A.dtpag, A.ordpg, A.nempg, A.numsub");
}

void EnsinoRestosPagos::ppDBText1GetText(rp::HookContext &context, QString &text) const
{
    const QVariant numsub = context.value(kMainPipeline, QStringLiteral("NUMSUB"));
    text = context.value(kMainPipeline, QStringLiteral("NEMPG")).toString();
    // NEMPG 125 with NUMSUB 2 prints "125/2"; NUMSUB 0 or null prints "125".
    if (numsub.toInt() != 0)
        text += QLatin1Char('/') + numsub.toString();
}

rp::ReportLayout EnsinoRestosPagos::layout()
{
    // With no rows the report still prints its message and bands.
    auto l = annexLayout(QStringLiteral("ENSINO_III_IV"), rp::Orientation::Portrait, rp::NoDataBehaviour::MessageAndBands);
    // The cell keeps the name ppDBText1, since the text hook finds it by that name.
    Column empenho = textColumn(QStringLiteral("ppDBText1"), 22, QStringLiteral("6  Nº\nEmpenho"), rp::HAlign::Center);
    empenho.field = QStringLiteral("NEMPG");
    Column data = textColumn(QStringLiteral("DTPAG"), 22, QStringLiteral("9 Data"), rp::HAlign::Center);
    data.format = QStringLiteral("dd/mm/yyyy");
    // The columns go in print order: ORDPG 0, PROCESSO 1, PROJATIV 2, the commitment number 3,
    // CONTA 4, VAPAG 5 and DTPAG 6.
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("ORDPG"), 20, QStringLiteral("3   Nº\nOrdem"), rp::HAlign::Center),
                                          textColumn(QStringLiteral("PROCESSO"), 26, QStringLiteral("4   Nº\nProcesso")),
                                          textColumn(QStringLiteral("PROJATIV"), 22, QStringLiteral("5  Projeto/\nAtividade"),
                                                     rp::HAlign::Center),
                                          empenho,
                                          textColumn(QStringLiteral("CONTA"), 0, QStringLiteral("10 Conta\nCorrente"),
                                                     rp::HAlign::Center),
                                          amountColumn(QStringLiteral("VAPAG"), 30, QStringLiteral("8 Valor Pago\nR$")),
                                          data});
    // The total goes under column 5, VAPAG, with its caption running up to it.
    addListBands(l, grid,
                 {.header = {.annexLabel = QStringLiteral("ANEXO III"),
                             .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
                             .emblem = false,
                             .subtitle = QStringLiteral("PAGAS COM RECURSOS VINCULADOS AO ENSINO"),
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS")},
                  .headings = {.namePrefix = QStringLiteral("ppLabelTitulo")},
                  .totals = {.caption = QStringLiteral("TOTAL PAGO"),
                             .captionTo = 5,
                             .cells = {{.column = 5, .name = QStringLiteral("TotalVAPAG")}}},
                  .closing = {.observation = false}});
    return l;
}

} // namespace tcecv::annexes
