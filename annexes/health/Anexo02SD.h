#pragma once
#include "Emenda29Payments.h"

namespace tcecv::annexes {

/// Emenda 29 annex 02, the health expenses paid in the month: payments of items of the health function.
class Anexo02SD : public Emenda29Payments {
public:
    explicit Anexo02SD(const tcecv::frame::AnnexContext &context);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();
};

using TFrmAnexo02SD = tcecv::frame::AnnexWindow<Anexo02SD>;

} // namespace tcecv::annexes
