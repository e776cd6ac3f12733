#pragma once
#include "Ensino9Form.h"

namespace tcecv::annexes {

/// Education annex IX.A: the lines valued by committed expense.
class Ensino9a : public Ensino9 {
public:
    explicit Ensino9a(const tcecv::frame::AnnexContext &context) : Ensino9(context, Ensino9Variant::a()) {}
};

using TFrmEnsino9a = Ensino9Window<Ensino9a>;

} // namespace tcecv::annexes
