#include "Saude13_2005A.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes {

using namespace tcecv::frame;
using tcecv::report::HAlign;

Saude13_2005A::Saude13_2005A(const AnnexContext &context)
    : Annex(context,
            {.caption = QStringLiteral("TCE-CV SAÚDE - ANEXO XIII A"),
             .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
            layout())
{
}

QString Saude13_2005A::statement() const
{
    // A payment order may pay several commitments with one cheque; each commitment takes the
    // cheque in proportion to what the order paid it (O), so the cheque is counted once. With
    // one commitment per order this is the cheque's own value. An order whose payments in the
    // period cancel out has no proportion to take: it pays 0, as the other amounts print it.
    return QStringLiteral(
        "SELECT DESPES.PROC, DESDIS.CFPRO, (CASE WHEN DESDIS.BALCO LIKE '3236%' THEN 'EXTRA' ELSE DESDIS.CATEC END) AS CATEC, "
        "CHEQORD.CONTA, A.DTPAG, SUM(COALESCE(CAST(CHEQORD.VALOR AS DOUBLE PRECISION) * A.VAPAG / NULLIF(O.VAPAG, 0), 0))\n"
        "FROM VIEWVAPAG_ORDPG(:INICIO,:FIM)A\n"
        "INNER JOIN (SELECT ORDPG, SUM(VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(:INICIO,:FIM) GROUP BY ORDPG) O ON O.ORDPG=A.ORDPG\n"
        "INNER JOIN DESDIS ON DESDIS.FICHA=A.FICHA\n"
        "INNER JOIN DESPES ON DESPES.PKEMP=A.PKEMP\n"
        "INNER JOIN CHEQORD ON CHEQORD.ORDPG=A.ORDPG\n"
        "INNER JOIN DESCON ON DESCON.CONTA=CHEQORD.CONTA\n"
        "WHERE (DESDIS.EXTRA='N' OR DESDIS.BALCO LIKE '3236%') AND DESDIS.FUNCAO = '10' AND "
        "(DESDIS.SUBFUNCAO LIKE '12%'  OR DESDIS.SUBFUNCAO LIKE '13%')\n"
        "GROUP BY 1, 2, 3, 4, 5");
}

tcecv::report::ReportLayout Saude13_2005A::layout()
{
    auto l = annexLayout(QStringLiteral("TCE_CV_S13A"), tcecv::report::Orientation::Landscape,
                         tcecv::report::NoDataBehaviour::MessageAndBands, tcecv::report::Paper::Legal);
    const ColumnTable grid(bodyWidth(l), {textColumn(QStringLiteral("PROC"), 50, QStringLiteral("Processo")),
                                          textColumn(QStringLiteral("CFPRO"), 70, QStringLiteral("Funcional Programatica")),
                                          textColumn(QStringLiteral("CATEC"), 50, QStringLiteral("Elemento\nde Despesa")),
                                          textColumn(QStringLiteral("CONTA"), 55, QStringLiteral("Conta Corrente")),
                                          textColumn(QStringLiteral("DTPAG"), 45, QStringLiteral("Data Pagamento"), HAlign::Center),
                                          amountColumn(QStringLiteral("SUM"), 0, QStringLiteral("Valor Pago"))});
    addListBands(l, grid,
                 {.header = {.annexLabel = QStringLiteral("ANEXO XIII A"),
                             .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS EM AÇÕES E SERVIÇOS PÚBLICOS DE SAÚDE "),
                             .subtitle = QStringLiteral("- EXCLUIDO CONVENIOS, PAB, MAC/AIH, SIA/SUS E OUTROS RECURSOS "
                                                        "VINCULADOS (Art. 22, inciso I da IN. 017/TCEC - 05)"),
                             .section = QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")},
                  .headings = {.namePrefix = QStringLiteral("ppLabelTitulo")},
                  .totals = {.captionName = QStringLiteral("ppLabelTotais"), .caption = QStringLiteral("TOTAIS"),
                             .captionTo = 5, .cells = {{.column = 5, .name = QStringLiteral("TotalSUM")}}}});
    return l;
}

} // namespace tcecv::annexes
