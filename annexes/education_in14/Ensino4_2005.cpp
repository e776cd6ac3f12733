/*
 * Annex IV is the restos-paid list of infant and fundamental education commitments paid from
 * accounts whose DESCON.TIPO is 'EA'. Its rows come by type, with the type legend shown. The
 * constructor passes this kind and statement to RestosPagos.
 */
#include "Ensino4_2005.h"

namespace tcecv::annexes {

Ensino4_2005::Ensino4_2005(const tcecv::frame::AnnexContext &context) : RestosPagos(context, kind(), paymentStatement()) {}

QString Ensino4_2005::paymentStatement()
{
    return Ensino2005RestosPagos::educationStatement(QStringLiteral("EA"));
}

const tcecv::frame::RestosPagos::Kind &Ensino4_2005::kind()
{
    // The object is built once, on the first call, and returned by reference each time. Unnamed
    // fields keep their defaults.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO 04"),
        .templateName = QStringLiteral("TCE_CV_E4"),
        .annexLabel = QStringLiteral("ANEXO IV"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR PAGAS COM RECURSOS PRÓPRIOS"),
        .subtitle = QStringLiteral("VINCULADOS À MANUTENÇÃO E DESENV. DO ENSINO (Art. 6o e 11, inciso I da IN. 017/TCEC-05) EXCLUÍDO FUNDEF"),
        .source = Source::Type,
        .typeLegend = true,
    };
    return k;
}

} // namespace tcecv::annexes
