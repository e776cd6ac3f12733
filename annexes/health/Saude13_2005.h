#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/RunningTotal.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Health annex XIII: expenses in public health actions per classification and element, each
/// group row followed by the month's payments per bank account and date (procedure CVS).
class Saude13_2005 : public tcecv::frame::Annex {
public:
    explicit Saude13_2005(const tcecv::frame::AnnexContext &context);

    /// The rows of CVS for the month, plus the running total TOTALPAGOMES.
    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// Shades the group rows (CONTA null) with the band `grifa`.
    void ppDetailBand2BeforePrint(tcecv::report::HookContext &context);

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override { return QStringLiteral("SELECT * FROM CVS(:INICIO,:FIM)"); }
    void compute() override;

private:
    /// The group rows' month payments: payment rows repeat their group's money per account.
    tcecv::frame::RunningTotal m_totalPagoMes{QREMPENHOS, QStringLiteral("TOTALPAGOMES"), QStringLiteral("PAGOMES"),
                                              tcecv::frame::RunningTotal::groupRow};
};

using TFrmSaude13_2005 = tcecv::frame::AnnexWindow<Saude13_2005>;

} // namespace tcecv::annexes
