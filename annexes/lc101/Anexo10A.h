#pragma once
#include "RestosAPagar.h"

namespace tcecv::annexes {

/// LC101 annex 10A: processed commitments unpaid at 31 December, with the bank account of
/// their vínculo that covers each amount in a mandate's last year.
class Anexo10A : public RestosAPagar {
public:
    explicit Anexo10A(const tcecv::frame::AnnexContext &context) : RestosAPagar(context, Mode::Processados) {}
};

using TFrmAnexo10A = tcecv::frame::AnnexWindow<Anexo10A>;

} // namespace tcecv::annexes
