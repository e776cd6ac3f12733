#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 23 (annual): the year's movement of the permanent assets (ledger accounts 33...),
/// entries and write-offs split into those resulting from budget execution and those independent
/// of it, as the installed procedure SPX_CV_IN13_TC23 gives them.
class Anexo23 : public tcecv::frame::Annex {
public:
    explicit Anexo23(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The procedure's call; the typed vínculo texts are its parameters IN_VINGRUPO, IN_VINCODIGO.
    static QString procedureCall();

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmAnexo23 = tcecv::frame::AnnexWindow<Anexo23>;

} // namespace tcecv::annexes
