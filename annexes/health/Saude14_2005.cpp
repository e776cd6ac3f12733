/*
 * Annex XIV is SaudeRestosPagos configured by its Kind: account type SA, template TCE_CV_S14,
 * label ANEXO XIV and three title lines. The constructor and the static layout() both read the
 * same Kind.
 */
#include "Saude14_2005.h"

namespace tcecv::annexes {

Saude14_2005::Saude14_2005(const tcecv::frame::AnnexContext &context) : SaudeRestosPagos(context, kind()) {}

const SaudeRestosPagos::Kind &Saude14_2005::kind()
{
    // A function-local static: built on the first call and shared by every later one, so the
    // constructor and layout() always see one object.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV SAÚDE - ANEXO 14"),
        .accountType = QStringLiteral("SA"),
        .templateName = QStringLiteral("TCE_CV_S14"),
        .annexLabel = QStringLiteral("ANEXO XIV"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
        .subtitle = QStringLiteral("PAGAS COM RECURSOS PRÓPRIOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE"),
        .third = QStringLiteral("EXCLUINDO PAB, MAC/AIH, SIA/SUS E OUTROS RECURSOS VINCULADOS "
                                "(Art. 22 inciso I e 23 da IN. 017/TCEC - 05)"),
    };
    return k;
}

} // namespace tcecv::annexes
