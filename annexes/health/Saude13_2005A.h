#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// Health annex XIII A: the month's health payments per process, classification, element,
/// bank account (registered in DESCON) and payment date; Legal paper.
class Saude13_2005A : public tcecv::frame::Annex {
public:
    explicit Saude13_2005A(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override;
};

using TFrmSaude13_2005A = tcecv::frame::AnnexWindow<Saude13_2005A>;

} // namespace tcecv::annexes
