#pragma once
#include "EnsinoLinhas.h"

namespace tcecv::annexes {

/// Education annex IX up to 2005: the other FUNDEF expenses in fundamental education ('FO') per line.
class Ensino9_2005 : public EnsinoLinhas {
public:
    explicit Ensino9_2005(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoLinhas::layout(shape()); }
};

using TFrmEnsino9_2005 = tcecv::frame::AnnexWindow<Ensino9_2005>;

} // namespace tcecv::annexes
