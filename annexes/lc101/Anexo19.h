#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 19: every cheque paid in the month, with the commitment its order pays.
class Anexo19 : public tcecv::frame::Annex {
public:
    explicit Anexo19(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The statement for the period with the vínculo filter's SQL spliced in.
    static QString statement(const tcecv::frame::Period &period, const QString &filterSql);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    /// The month's cheques, the vínculo filter (AND form) extending the last join's condition.
    QString statement() const override;
};

using TFrmAnexo19 = tcecv::frame::AnnexWindow<Anexo19>;

} // namespace tcecv::annexes
