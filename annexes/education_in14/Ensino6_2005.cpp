/*
 * Gives the shared restos-inscritos frame the fixed description of education annex VI. The
 * constructor passes the frame the same static Kind that kind() returns, so the caption, template,
 * procedure and headings all come from one place.
 */
#include "Ensino6_2005.h"

namespace tcecv::annexes {

Ensino6_2005::Ensino6_2005(const tcecv::frame::AnnexContext &context) : RestosInscritos(context, kind()) {}

const tcecv::frame::RestosInscritos::Kind &Ensino6_2005::kind()
{
    // Built once on the first call and kept for the rest of the run, so the returned reference
    // stays valid. What Later::SourceIsType changes is decided by the frame.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV - IN-14 Anexo 06 (Anual)"),
        .templateName = QStringLiteral("TCE_CV_E6"),
        .procedure = QStringLiteral("SPX_CV_IN14_TC06"),
        .annexLabel = QStringLiteral("ANEXO VI"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
        .subtitle = QStringLiteral("COM RECURSOS VINCULADOS A MANUTENÇÃO E DESENV. DO ENSINO (Art. 6o., § 1o. e 11, inciso II da IN. 017/TCEC - 05)  EXCLUÍDO FUNDEF"),
        .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS"),
        .accountHeading = QStringLiteral("Conta\nCorrente"),
        .later = Later::SourceIsType,
    };
    return k;
}

} // namespace tcecv::annexes
