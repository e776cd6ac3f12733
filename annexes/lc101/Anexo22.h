#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 22 (annual): the year's movement of the realizable financial assets (ledger
/// accounts 313...), one line per account, as the installed procedure SPX_CV_IN13_TC22 gives it.
class Anexo22 : public tcecv::frame::Annex {
public:
    explicit Anexo22(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The procedure's call; the typed vínculo texts are its parameters IN_VINGRUPO, IN_VINCODIGO.
    static QString procedureCall();

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmAnexo22 = tcecv::frame::AnnexWindow<Anexo22>;

} // namespace tcecv::annexes
