#pragma once
#include "EnsinoRestosPagos.h"

namespace tcecv::annexes {

/// Older education annex IV: restos a pagar paid through accounts of type 'EA'.
class Ensino4 : public EnsinoRestosPagos {
public:
    explicit Ensino4(const tcecv::frame::AnnexContext &context)
        : EnsinoRestosPagos(context, QStringLiteral("TCE-CV ENSINO - ANEXO IV"), QStringLiteral("EA"))
    {
    }
};

using TFrmEnsino4 = tcecv::frame::AnnexWindow<Ensino4>;

} // namespace tcecv::annexes
