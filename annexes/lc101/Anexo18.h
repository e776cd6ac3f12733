#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 18: every budget-amendment decree of the year with its law, the additional
/// credits it opened and the resources it named to cover them, as SPX_CV_IN13_TC18 sums them.
class Anexo18 : public tcecv::frame::Annex {
public:
    explicit Anexo18(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The question whose Yes brings changes by element and reallocations into the report.
    static const QString &question();

    /// The procedure call; the vínculo texts and the procedure's TIPO are its parameters
    /// :VINGRUPO, :VINCODIGO and :TIPO.
    static QString procedureCall();

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
};

using TFrmAnexo18 = tcecv::frame::AnnexWindow<Anexo18>;

} // namespace tcecv::annexes
