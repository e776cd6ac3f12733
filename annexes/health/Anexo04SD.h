#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// Emenda 29 annex 04, the health expenses committed in the month with agreement resources:
/// the month's commitments of health items, by date and number, with their agreement's name;
/// linkages of type 'RP' are left out, reserve commitments as the main window says.
class Anexo04SD : public tcecv::frame::Annex {
public:
    explicit Anexo04SD(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrEmpenhos = dataset();

    /// The statement with the reserve fragment spliced in.
    static QString statement(bool reserveEnters);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override;
};

using TFrmAnexo04SD = tcecv::frame::AnnexWindow<Anexo04SD>;

} // namespace tcecv::annexes
