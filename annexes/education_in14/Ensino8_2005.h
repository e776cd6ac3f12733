#pragma once
#include "EnsinoLinhas.h"

namespace tcecv::annexes {

/// Education annex VIII up to 2005: the FUNDEF expenses on the teaching staff's pay ('FM') per line.
class Ensino8_2005 : public EnsinoLinhas {
public:
    explicit Ensino8_2005(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoLinhas::layout(shape()); }
};

using TFrmEnsino8_2005 = tcecv::frame::AnnexWindow<Ensino8_2005>;

} // namespace tcecv::annexes
