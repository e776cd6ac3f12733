#pragma once
#include "EnsinoDespesasPagas.h"

namespace tcecv::annexes {

/// Education annex II up to 2005: infant education's paid expenses (CVE, type 'EI'); the
/// committed year nets the reserves of the whole fiscal year; year totals only.
class Ensino2_2005 : public EnsinoDespesasPagas {
public:
    explicit Ensino2_2005(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoDespesasPagas::layout(shape()); }
};

using TFrmEnsino2_2005 = tcecv::frame::AnnexWindow<Ensino2_2005>;

} // namespace tcecv::annexes
