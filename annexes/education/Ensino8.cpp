/*
 * Describes education annex VIII, the other FUNDEF expenses of fundamental education, as data for
 * the FundefExpenses base. The constructor passes kind() to that base. kind() holds items of type
 * 'FO' in ten named lines, an exclusion condition that gathers the nine conditions before OUTRAS,
 * the template and annex names, two title lines and a first heading broken into three lines by
 * '\n'.
 */
#include "Ensino8.h"

namespace tcecv::annexes {

Ensino8::Ensino8(const tcecv::frame::AnnexContext &context) : FundefExpenses(context, kind()) {}

const FundefExpenses::Kind &Ensino8::kind()
{
    static const Kind k{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO 08"),
        .itemType = QStringLiteral("FO"),
        .lines =
            {{QStringLiteral("Remuneração de Pessoal Técnico-Adm"),
              QStringLiteral(" DESPES.CATEC LIKE '3.1.90.11%' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Capacitação de RH"), QStringLiteral(" DESPES.CATEC = '3.3.90.39.01' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Aquisição de Equipamentos"), QStringLiteral(" DESPES.CATEC LIKE '4._.__.52%' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Ampliação da Rede Física"), QStringLiteral(" DESPES.CATEC LIKE '4._.__.51%' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Manutenção de Equip. e Intalações"),
              QStringLiteral(" DESPES.CATEC ='3.3.90.39.02' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Estudos e Pesquisas"), QStringLiteral(" DESPES.CATEC LIKE '3.3.90.16%' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Serviços Diversos"), QStringLiteral(" DESPES.CATEC = '3.3.90.39.03' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Material didático-escolar"), QStringLiteral(" DESPES.CATEC LIKE '3.3.90.32%' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("Transporte Escolar"), QStringLiteral(" DESPES.CATEC ='3.3.90.39.04' AND DESDIS.TIPO='FO' ")},
             {QStringLiteral("OUTRAS"), QStringLiteral(" DESPES.CATEC ='3' AND DESDIS.TIPO='FO' ")}},
        .exclusion = QStringLiteral("NOT (DESPES.CATEC LIKE '3.1.90.11%' OR  DESPES.CATEC = '3.3.90.39.01' OR  "
                                    "DESPES.CATEC LIKE '4._.__.52%' OR  DESPES.CATEC LIKE '4._.__.51%' OR  "
                                    "DESPES.CATEC ='3.3.90.39.02'  OR  DESPES.CATEC LIKE '3.3.90.16%' OR  "
                                    "DESPES.CATEC = '3.3.90.39.03' OR  DESPES.CATEC LIKE '3.3.90.32%' OR  "
                                    "DESPES.CATEC ='3.3.90.39.04' )"),
        .templateName = QStringLiteral("ENSINO_VIII"),
        .annexLabel = QStringLiteral("ANEXO VIII"),
        .titles = {QStringLiteral("DEMONSTRATIVO DAS DESPESAS DIVERSAS REALIZADAS COM"),
                   QStringLiteral("RECURSOS DO FUNDEF NO ENSINO FUNDAMENTAL")},
        .firstHeading = QStringLiteral("3.Outras Despesas de \nManut. e Desenv. do\nEnsino Fundamental")};
    return k;
}

} // namespace tcecv::annexes
