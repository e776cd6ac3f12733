#pragma once
#include "EnsinoRestosPagos.h"

namespace tcecv::annexes {

/// Older education annex III: restos a pagar paid through accounts of type 'FA'.
class Ensino3 : public EnsinoRestosPagos {
public:
    explicit Ensino3(const tcecv::frame::AnnexContext &context)
        : EnsinoRestosPagos(context, QStringLiteral("TCE-CV ENSINO - ANEXO III"), QStringLiteral("FA"))
    {
    }
};

using TFrmEnsino3 = tcecv::frame::AnnexWindow<Ensino3>;

} // namespace tcecv::annexes
