#pragma once
#include "Ensino9Form.h"

namespace tcecv::annexes {

/// Education annex IX.B: the lines valued by paid expense.
class Ensino9B : public Ensino9 {
public:
    explicit Ensino9B(const tcecv::frame::AnnexContext &context) : Ensino9(context, Ensino9Variant::b()) {}
};

using TFrmEnsino9B = Ensino9Window<Ensino9B>;

} // namespace tcecv::annexes
