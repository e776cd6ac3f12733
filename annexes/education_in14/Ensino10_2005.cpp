/*
 * Annex X is the restos-paid list of FUNDEF commitments limited to payment accounts whose
 * DESCON.TIPO is 'FA'. Its rows come by type, with a subtotal per type. The constructor hands this
 * kind and statement to RestosPagos.
 */
#include "Ensino10_2005.h"

namespace tcecv::annexes {

Ensino10_2005::Ensino10_2005(const tcecv::frame::AnnexContext &context) : RestosPagos(context, kind(), paymentStatement()) {}

QString Ensino10_2005::paymentStatement()
{
    return Ensino2005RestosPagos::fundefStatement(QStringLiteral("= 'FA'"));
}

const tcecv::frame::RestosPagos::Kind &Ensino10_2005::kind()
{
    // The object is built once, on the first call, and the constructor keeps using it. Any field
    // not named keeps its default.
    static const Kind k{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO X"),
        .templateName = QStringLiteral("TCE_CV_E10"),
        .annexLabel = QStringLiteral("ANEXO X"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR "),
        .subtitle = QStringLiteral("PAGAS COM RECURSOS VINCULADOS AO FUNDEF (LEI N.o 9424/96) - (Art. 12, inciso I da IN. 017/TCEC - 05)"),
        .source = Source::Type,
        .subtotalByType = true,
    };
    return k;
}

} // namespace tcecv::annexes
