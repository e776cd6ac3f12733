#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Education annexes II and III up to 2005: the paid expenses per programme, project or activity
/// and element, each group row followed by the month's payments per bank account and date
/// (procedure CVE).
class EnsinoDespesasPagas : public tcecv::frame::Annex {
public:
    /// What tells annex II and III apart.
    struct Shape {
        QString caption;
        QString templateName; ///< "TCE_CV_E2"
        QString annexLabel;
        QString title;
        QString statement;
        bool monthTotals = false; ///< the month columns summed too (the month paid from TOTALPAGOMES)
    };

    EnsinoDespesasPagas(const tcecv::frame::AnnexContext &context, const Shape &shape);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// Shades the group rows (CONTA null) with the band `grifa`.
    void ppDetailBand2BeforePrint(tcecv::report::HookContext &context);

    static tcecv::report::ReportLayout layout(const Shape &shape);

protected:
    QString statement() const override { return m_statement; }

private:
    QString m_statement;
};

} // namespace tcecv::annexes
