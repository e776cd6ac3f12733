#pragma once
#include "FundefExpenses.h"

namespace tcecv::annexes {

/// Older education annex VII: FUNDEF money for teachers' pay (items of type 'FM').
class Ensino7 : public FundefExpenses {
public:
    explicit Ensino7(const tcecv::frame::AnnexContext &context);

    static const Kind &kind();
};

using TFrmEnsino7 = tcecv::frame::AnnexWindow<Ensino7>;

} // namespace tcecv::annexes
