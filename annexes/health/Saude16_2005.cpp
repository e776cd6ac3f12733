/*
 * Annex XVI is RestosInscritos configured by its Kind: procedure SPX_CV_IN14_TC16, template
 * TCE_CV_S16, label ANEXO XVI, three title lines, a section label and Later::HideSourceAndDate.
 * The constructor, procedureStatement() and layout() all take their values from this one static
 * Kind.
 */
#include "Saude16_2005.h"

namespace tcecv::annexes {

Saude16_2005::Saude16_2005(const tcecv::frame::AnnexContext &context) : RestosInscritos(context, kind()) {}

const tcecv::frame::RestosInscritos::Kind &Saude16_2005::kind()
{
    // A function-local static built on the first call; procedure names the stored procedure whose
    // rows the annex lists.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV - IN-14 Anexo 16 (Anual)"),
        .templateName = QStringLiteral("TCE_CV_S16"),
        .procedure = QStringLiteral("SPX_CV_IN14_TC16"),
        .annexLabel = QStringLiteral("ANEXO XVI"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
        .subtitle = QStringLiteral("COM RECURSOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE"),
        .third = QStringLiteral("EXCLUINDO CONVÊNIOS,PAB,MAC/AIH,SIA/SUS E OUTROS RECURSOS VINCULADOS "
                                "(Art. 22, inciso II, alínea \"c\" e 23 da IN. 017/TCEC - 05)"),
        .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS"),
        .later = Later::HideSourceAndDate,
    };
    return k;
}

} // namespace tcecv::annexes
