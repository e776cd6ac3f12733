#pragma once
#include "EnsinoPagamentos.h"

namespace tcecv::annexes {

/// Education annex VIII from 2006: the month's FUNDEF payments of the teaching staff's pay ('FM'), every account.
class Ensino8_2006 : public EnsinoPagamentos {
public:
    explicit Ensino8_2006(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoPagamentos::layout(shape()); }
};

using TFrmEnsino8_2006 = tcecv::frame::AnnexWindow<Ensino8_2006>;

} // namespace tcecv::annexes
