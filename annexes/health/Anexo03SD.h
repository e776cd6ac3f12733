#pragma once
#include "Emenda29Payments.h"

namespace tcecv::annexes {

/// Emenda 29 annex 03, the restos a pagar paid in the month: payments of items booked to the restos a pagar accounts, of any function.
class Anexo03SD : public Emenda29Payments {
public:
    explicit Anexo03SD(const tcecv::frame::AnnexContext &context);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();
};

using TFrmAnexo03SD = tcecv::frame::AnnexWindow<Anexo03SD>;

} // namespace tcecv::annexes
