/*
 * Describes education annex VII, the FUNDEF money spent on teachers' pay, as data for the
 * FundefExpenses base. The constructor passes kind() to that base. kind() supplies the items of
 * type 'FM', twelve named lines, each with an SQL condition on DESPES.CATEC and DESDIS.TIPO, an
 * exclusion condition, the template and annex names, three title lines and the heading of the
 * first column.
 */
#include "Ensino7.h"

namespace tcecv::annexes {

Ensino7::Ensino7(const tcecv::frame::AnnexContext &context) : FundefExpenses(context, kind()) {}

// Built once on first call as a function-local static, so the returned reference stays valid for
// the whole program and can be handed to the base before the object is complete.
const FundefExpenses::Kind &Ensino7::kind()
{
    static const Kind k{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO VII"),
        .itemType = QStringLiteral("FM"),
        .lines =
            {{QStringLiteral("Salário ou Vencimento Bruto"),
              QStringLiteral(" DESPES.CATEC LIKE '3.1.90.11%' AND DESPES.CATEC NOT IN('3.1.90.11.10','3.1.90.11.11',"
                             "'3.1.90.11.12','3.1.90.11.13','3.1.90.11.14','3.1.90.11.15') AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Substituições"), QStringLiteral(" DESPES.CATEC = '3.1.90.16.10' AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("13º Salário"), QStringLiteral(" DESPES.CATEC = '3.1.90.11.10'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Férias"), QStringLiteral(" DESPES.CATEC = '3.1.90.11.11'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Auxilio Doença"), QStringLiteral(" DESPES.CATEC = '3.1.90.11.12'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Abonos"), QStringLiteral(" DESPES.CATEC = '3.1.90.11.13'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Gratificações e Adicionais"), QStringLiteral(" DESPES.CATEC = '3.1.90.11.14'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Ajuda de Custo"), QStringLiteral(" DESPES.CATEC = '3.1.90.11.15'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Horas Extras"), QStringLiteral(" DESPES.CATEC = '3.1.90.16.11'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Salário Família (estatutários)"), QStringLiteral("DESPES.CATEC LIKE '3.1.90.09%'  AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("Encargos Patronais"), QStringLiteral(" DESPES.CATEC LIKE '3.1.90.13%' AND DESDIS.TIPO='FM' ")},
             {QStringLiteral("OUTRAS"), QStringLiteral(" DESPES.CATEC ='3' AND DESDIS.TIPO='FM' ")}},
        .exclusion = QStringLiteral("NOT (DESPES.CATEC LIKE '3.1.90.11%' OR  DESPES.CATEC = '3.1.90.16.10' OR  "
                                    "DESPES.CATEC  = '3.1.90.16.11' OR  DESPES.CATEC LIKE '3.1.90.09%' OR  "
                                    "DESPES.CATEC LIKE '3.1.90.13%')"),
        .templateName = QStringLiteral("ENSINO_VII"),
        .annexLabel = QStringLiteral("ANEXO VII"),
        .titles = {QStringLiteral("DEMONSTRATIVO DAS DESPESAS DIVERSAS REALIZADAS COM"),
                   QStringLiteral("RECURSOS DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO E"),
                   QStringLiteral(" CAPACITAÇÃO DE PROFESSORES LEIGOS")},
        .firstHeading = QStringLiteral("3.ESPECIFICAÇÃO DA DESPESA")};
    return k;
}

} // namespace tcecv::annexes
