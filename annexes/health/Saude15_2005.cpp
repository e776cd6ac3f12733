/*
 * Annex XV is SaudeRestosPagos configured by its Kind: account type SD, template TCE_CV_S15, label
 * ANEXO XV and its three title lines. It differs from annex XIV only in these values, so the rows
 * come from accounts whose DESCON.TIPO is SD.
 */
#include "Saude15_2005.h"

namespace tcecv::annexes {

Saude15_2005::Saude15_2005(const tcecv::frame::AnnexContext &context) : SaudeRestosPagos(context, kind()) {}

const SaudeRestosPagos::Kind &Saude15_2005::kind()
{
    // Built once on the first call and returned by reference to the constructor and to layout().
    static const Kind k{
        .caption = QStringLiteral("TCE-CV SAÚDE - ANEXO 15"),
        .accountType = QStringLiteral("SD"),
        .templateName = QStringLiteral("TCE_CV_S15"),
        .annexLabel = QStringLiteral("ANEXO XV"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
        .subtitle = QStringLiteral("PAGAS COM RECURSOS ARRECADADOS NO EXERCÍCIO SUBSEQUENTE RELATIVOS A AÇÕES E SERVIÇOS "
                                   "PUBL. DE SAÚDE"),
        .third = QStringLiteral("EXCLUINDO PAB,MAC/AIH,SIA/SUS E OUTROS RECURSOS VINCULADOS "
                                "(Art. 22, inciso I e 23, § 1o. da IN. 17/TCEC - 05)"),
    };
    return k;
}

} // namespace tcecv::annexes
