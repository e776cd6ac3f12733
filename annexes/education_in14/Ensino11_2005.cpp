/*
 * Annex XI (annual) is a RestosInscritos report set up by kind(). Its rows come from procedure
 * SPX_CV_IN14_TC11, and its later section takes its source from the type.
 */
#include "Ensino11_2005.h"

namespace tcecv::annexes {

Ensino11_2005::Ensino11_2005(const tcecv::frame::AnnexContext &context) : RestosInscritos(context, kind()) {}

const tcecv::frame::RestosInscritos::Kind &Ensino11_2005::kind()
{
    // The object is built once; the constructor and procedureStatement both read it, so they
    // always use the same procedure name.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV - IN-14 Anexo 11 (Anual)"),
        .templateName = QStringLiteral("TCE_CV_E11"),
        .procedure = QStringLiteral("SPX_CV_IN14_TC11"),
        .annexLabel = QStringLiteral("ANEXO XI"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
        .subtitle = QStringLiteral("COM RECURSOS VINCULADOS AO FUNDEF (Art. 12, inciso III, alínea \"d\" da IN. 017/TCEC - 05)"),
        .section = QStringLiteral("I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS"),
        .accountHeading = QStringLiteral("Conta\nRecurso"),
        .later = Later::SourceIsType,
    };
    return k;
}

} // namespace tcecv::annexes
