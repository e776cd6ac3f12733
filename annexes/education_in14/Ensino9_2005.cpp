/*
 * Gives the EnsinoLinhas frame the fixed description of annex IX up to 2005. This is a static
 * Shape with the headings, anexo "9", tipo "FO" and ten numbered entries, each pairing a caption
 * with an element-code filter restricted to DESDIS.TIPO 'FO'. The constructor passes the frame
 * this same Shape.
 */
#include "Ensino9_2005.h"

namespace tcecv::annexes {

const EnsinoLinhas::Shape &Ensino9_2005::shape()
{
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO IX"),
        .templateName = QStringLiteral("TCE_CV_E9"),
        .annexLabel = QStringLiteral("ANEXO IX"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS DIVERSAS REALIZADAS COM"),
        .subtitle = QStringLiteral("RECURSOS DO FUNDEF NO ENSINO FUNDAMENTAL (FUNDEF 40%)"),
        .anexo = QStringLiteral("9"),
        .tipo = QStringLiteral("FO"),
        .fixedLines = {
             {1, QStringLiteral("Remuneração de Pessoal Técnico-Adm"),
              QStringLiteral(" DESPES.CATEC LIKE '3.1.90.11%' AND DESDIS.TIPO='FO' ")},
             {2, QStringLiteral("Capacitação de RH"),
              QStringLiteral(" DESPES.CATEC = '3.3.90.39.01' AND DESDIS.TIPO='FO' ")},
             {3, QStringLiteral("Aquisição de Equipamentos"),
              QStringLiteral(" DESPES.CATEC LIKE '4._.__.52%' AND DESDIS.TIPO='FO' ")},
             {4, QStringLiteral("Ampliação da Rede Física"),
              QStringLiteral(" DESPES.CATEC LIKE '4._.__.51%' AND DESDIS.TIPO='FO' ")},
             {5, QStringLiteral("Manutenção de Equip. e Intalações"),
              QStringLiteral(" DESPES.CATEC ='3.3.90.39.02' AND DESDIS.TIPO='FO' ")},
             {6, QStringLiteral("Estudos e Pesquisas"),
              QStringLiteral(" DESPES.CATEC LIKE '3.3.90.16%' AND DESDIS.TIPO='FO' ")},
             {7, QStringLiteral("Serviços Diversos"),
              QStringLiteral(" DESPES.CATEC = '3.3.90.39.03' AND DESDIS.TIPO='FO' ")},
             {8, QStringLiteral("Material didático-escolar"),
              QStringLiteral(" DESPES.CATEC LIKE '3.3.90.32%' AND DESDIS.TIPO='FO' ")},
             {9, QStringLiteral("Transporte Escolar"),
              QStringLiteral(" DESPES.CATEC ='3.3.90.39.04' AND DESDIS.TIPO='FO' ")},
             {10, QStringLiteral("OUTRAS"),
              QStringLiteral(" DESPES.CATEC ='3' AND DESDIS.TIPO='FO' ")}},
        .fixedElements = QStringLiteral("DESPES.CATEC LIKE '3.1.90.11%' OR DESPES.CATEC = '3.3.90.39.01' OR DESPES.CATEC LIKE '4._.__.52%' OR DESPES.CATEC LIKE '4._.__.51%' OR DESPES.CATEC = '3.3.90.39.02' OR DESPES.CATEC LIKE '3.3.90.16%' OR DESPES.CATEC = '3.3.90.39.03' OR DESPES.CATEC LIKE '3.3.90.32%' OR DESPES.CATEC = '3.3.90.39.04'"),
    };
    // Built once on the first call, so the returned reference stays valid.
    return s;
}

Ensino9_2005::Ensino9_2005(const tcecv::frame::AnnexContext &context) : EnsinoLinhas(context, shape()) {}

} // namespace tcecv::annexes
