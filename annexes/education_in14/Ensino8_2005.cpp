/*
 * Gives the EnsinoLinhas frame the fixed description of annex VIII up to 2005. This is a static
 * Shape with the headings, anexo "8", tipo "FM" and twelve numbered entries, each pairing a
 * caption with a filter on the element code (DESPES.CATEC) and DESDIS.TIPO. fixedElements lists
 * the element patterns of the first eleven entries. The constructor passes the frame this same
 * Shape.
 */
#include "Ensino8_2005.h"

namespace tcecv::annexes {

const EnsinoLinhas::Shape &Ensino8_2005::shape()
{
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO VIII"),
        .templateName = QStringLiteral("TCE_CV_E8"),
        .annexLabel = QStringLiteral("ANEXO VIII"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS  REALIZADAS COM"),
        .subtitle = QStringLiteral("RECURSOS DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO (FUNDEF 60%)"),
        .anexo = QStringLiteral("8"),
        .tipo = QStringLiteral("FM"),
        .fixedLines = {
             {1, QStringLiteral("Salário ou Vencimento Bruto"),
              QStringLiteral(" DESPES.CATEC LIKE '3.1.90.11%' AND DESPES.CATEC NOT IN('3.1.90.11.10','3.1.90.11.11','3.1.90.11.12','3.1.90.11.13','3.1.90.11.14','3.1.90.11.15') AND DESDIS.TIPO='FM' ")},
             {2, QStringLiteral("Substituições"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.16.10' AND DESDIS.TIPO='FM' ")},
             {3, QStringLiteral("13º Salário"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.11.10'  AND DESDIS.TIPO='FM' ")},
             {4, QStringLiteral("Férias"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.11.11'  AND DESDIS.TIPO='FM' ")},
             {5, QStringLiteral("Auxilio Doença"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.11.12'  AND DESDIS.TIPO='FM' ")},
             {6, QStringLiteral("Abonos"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.11.13'  AND DESDIS.TIPO='FM' ")},
             {7, QStringLiteral("Gratificações e Adicionais"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.11.14'  AND DESDIS.TIPO='FM' ")},
             {8, QStringLiteral("Ajuda de Custo"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.11.15'  AND DESDIS.TIPO='FM' ")},
             {9, QStringLiteral("Horas Extras"),
              QStringLiteral(" DESPES.CATEC = '3.1.90.16.11'  AND DESDIS.TIPO='FM' ")},
             {10, QStringLiteral("Salário Família (estatutários)"),
              QStringLiteral("DESPES.CATEC LIKE '3.1.90.09%'  AND DESDIS.TIPO='FM' ")},
             {11, QStringLiteral("Encargos Patronais"),
              QStringLiteral(" DESPES.CATEC LIKE '3.1.90.13%' AND DESDIS.TIPO='FM' ")},
             {12, QStringLiteral("OUTRAS"),
              QStringLiteral(" DESPES.CATEC ='3' AND DESDIS.TIPO='FM' ")}},
        .fixedElements = QStringLiteral("DESPES.CATEC LIKE '3.1.90.11%' OR DESPES.CATEC = '3.1.90.16.10' OR DESPES.CATEC = '3.1.90.16.11' OR DESPES.CATEC LIKE '3.1.90.09%' OR DESPES.CATEC LIKE '3.1.90.13%'"),
    };
    // Built once on the first call, so the returned reference stays valid for later calls.
    return s;
}

Ensino8_2005::Ensino8_2005(const tcecv::frame::AnnexContext &context) : EnsinoLinhas(context, shape()) {}

} // namespace tcecv::annexes
