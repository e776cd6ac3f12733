#pragma once
#include "annex_frame/RevenueLinesAnnex.h"

namespace tcecv::annexes {

/// Health annex XII: tax and transfer revenues of the month and of the year, one line per
/// definition of `CVS1` (ANEXO '1'), each line summing the postings its condition selects.
class Saude12_2005 : public tcecv::frame::RevenueLinesAnnex {
public:
    explicit Saude12_2005(const tcecv::frame::AnnexContext &context);

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();
};

using TFrmSaude12_2005 = tcecv::frame::AnnexWindow<Saude12_2005>;

} // namespace tcecv::annexes
