#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 38 (annual): the agreements whose agreed amount has not been fully received, as
/// the installed procedure SPX_CV_IN13_TC38 gives them.
class Anexo38 : public tcecv::frame::Annex {
public:
    explicit Anexo38(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The procedure's call; the typed vínculo texts are its parameters IN_VINGRUPO, IN_VINCODIGO.
    static QString procedureCall();

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmAnexo38 = tcecv::frame::AnnexWindow<Anexo38>;

} // namespace tcecv::annexes
