#pragma once
#include "annex_frame/RevenueLinesAnnex.h"

namespace tcecv::annexes {

/// Education annex I, of both education pages: tax and transfer revenues of the month and of the
/// year, one line per definition of `CVE1` (ANEXO '1'), the base of the 25% for education.
class Ensino1 : public tcecv::frame::RevenueLinesAnnex {
public:
    explicit Ensino1(const tcecv::frame::AnnexContext &context);

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();
};

using TFrmEnsino1 = tcecv::frame::AnnexWindow<Ensino1>;

} // namespace tcecv::annexes
