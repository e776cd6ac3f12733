#pragma once
#include "RestosAPagar.h"

namespace tcecv::annexes {

/// LC101 annex 10B: the committed part not liquidated at 31 December.
class Anexo10B : public RestosAPagar {
public:
    explicit Anexo10B(const tcecv::frame::AnnexContext &context) : RestosAPagar(context, Mode::NaoProcessados) {}
};

using TFrmAnexo10B = tcecv::frame::AnnexWindow<Anexo10B>;

} // namespace tcecv::annexes
