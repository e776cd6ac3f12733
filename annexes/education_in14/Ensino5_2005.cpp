/*
 * Annex V is the restos-paid list of infant and fundamental education commitments paid from
 * accounts whose DESCON.TIPO is 'ED'. Its rows come by type, with the type legend shown. The
 * constructor passes this kind and statement to RestosPagos.
 */
#include "Ensino5_2005.h"

namespace tcecv::annexes {

Ensino5_2005::Ensino5_2005(const tcecv::frame::AnnexContext &context) : RestosPagos(context, kind(), paymentStatement()) {}

QString Ensino5_2005::paymentStatement()
{
    return Ensino2005RestosPagos::educationStatement(QStringLiteral("ED"));
}

const tcecv::frame::RestosPagos::Kind &Ensino5_2005::kind()
{
    // The object is built once, on the first call, and returned by reference each time. Unnamed
    // fields keep their defaults.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO 05"),
        .templateName = QStringLiteral("TCE_CV_E5"),
        .annexLabel = QStringLiteral("ANEXO V"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR PAGAS COM RECURSOS PRÓPRIOS"),
        .subtitle = QStringLiteral("ARRECADADOS NO EXERC. SUBSEQUENTE (Art. 6o., § 1o. e 11, inciso I da IN. 017/TCEC-05) EXCLUÍDO FUNDEF"),
        .source = Source::Type,
        .typeLegend = true,
    };
    return k;
}

} // namespace tcecv::annexes
