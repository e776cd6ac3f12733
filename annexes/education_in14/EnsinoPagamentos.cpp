#include "EnsinoPagamentos.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

namespace rp = tcecv::report;
using namespace tcecv::frame;

EnsinoPagamentos::EnsinoPagamentos(const AnnexContext &context, const Shape &shape)
    : Annex(context, {.caption = shape.caption, .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout(shape))
    , m_condition(shape.condition)
{
}

QString EnsinoPagamentos::statementFor(const QString &condition)
{
    // A payment order may pay several commitments with one cheque; each commitment takes the
    // cheque in proportion to what the order paid it (O), so the cheque is counted once; with one
    // commitment per order this is the cheque's own value. An order whose payments in the period
    // cancel out has no proportion to take: it pays 0. Grouping promises no order: the rows
    // print in the order of the grouping columns.
    return QStringLiteral(
               "SELECT DESPES.PROC, (CASE WHEN DESDIS.BALCO LIKE '3236%' THEN 'EXTRA - Desp. Patr. Previdenciárias' "
               "ELSE DESDIS.PROJATIV ||' - '|| TABPROJATIV.NOME END) AS PROJATIV, DESDIS.CATEC, CHEQORD.CONTA, A.DTPAG, "
               "CAST(SUM(COALESCE(CAST(CHEQORD.VALOR AS DOUBLE PRECISION) * A.VAPAG / NULLIF(O.VAPAG, 0), 0)) "
               "AS NUMERIC(15,2)) AS \"SUM\"\n"
               "FROM VIEWVAPAG_ORDPG(:INICIO, :FIM) A\n"
               "INNER JOIN (SELECT ORDPG, SUM(VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(:INICIO, :FIM) GROUP BY ORDPG) O "
               "ON (O.ORDPG = A.ORDPG)\n"
               "INNER JOIN DESDIS ON (DESDIS.FICHA = A.FICHA)\n"
               "INNER JOIN DESPES ON (DESPES.PKEMP = A.PKEMP)\n"
               "INNER JOIN CHEQORD ON (CHEQORD.ORDPG = A.ORDPG)\n"
               "INNER JOIN DESCON ON (DESCON.CONTA = CHEQORD.CONTA)\n"
               "INNER JOIN TABPROJATIV ON (TABPROJATIV.PROJATIV = DESDIS.PROJATIV)\n")
        + condition + QStringLiteral("\nGROUP BY 1, 2, 3, 4, 5\nORDER BY 1, 2, 3, 4, 5");
}

rp::ReportLayout EnsinoPagamentos::layout(const Shape &shape)
{
    auto l = annexLayout(shape.templateName, rp::Orientation::Landscape, rp::NoDataBehaviour::MessageAndBands);
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("PROC"), 30, QStringLiteral("Processo")),
                                          textColumn(QStringLiteral("PROJATIV"), 0, QStringLiteral("Projeto / Atividade")),
                                          textColumn(QStringLiteral("CATEC"), 30, QStringLiteral("Elemento\nde Despesa")),
                                          textColumn(QStringLiteral("CONTA"), 35, QStringLiteral("Conta Corrente")),
                                          textColumn(QStringLiteral("DTPAG"), 28, QStringLiteral("Data Pagamento"), rp::HAlign::Center),
                                          amountColumn(QStringLiteral("SUM"), 35, QStringLiteral("Valor Pago"))});
    addListBands(l, grid,
                 {.header = {.annexLabel = shape.annexLabel,
                             .title = shape.title,
                             .stateFirst = true,
                             .subtitle = shape.subtitle,
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")},
                  .headings = {.namePrefix = QStringLiteral("ppLabelTitulo")},
                  .totals = {.captionName = QStringLiteral("ppLabelTotais"), .caption = QStringLiteral("TOTAIS"),
                             .captionTo = 5, .cells = {{.column = 5, .name = QStringLiteral("TotalSUM")}}}});
    return l;
}

} // namespace tcecv::annexes
