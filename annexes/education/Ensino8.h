#pragma once
#include "FundefExpenses.h"

namespace tcecv::annexes {

/// Older education annex VIII: the other FUNDEF expenses of fundamental education (items of
/// type 'FO').
class Ensino8 : public FundefExpenses {
public:
    explicit Ensino8(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
};

using TFrmEnsino8 = tcecv::frame::AnnexWindow<Ensino8>;

} // namespace tcecv::annexes
