#pragma once
#include "annexes/lc101/trial_balance/TrialBalanceSums.h"
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// LC101 annex 01, the ledger trial balance: per account of the chart with a balance or
/// movement, the balance before the month, the month's debits and credits and the balance at
/// its end, on the side of the account's nature, with a total per class.
class Anexo01 : public tcecv::frame::Annex {
public:
    explicit Anexo01(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrAnalitico = dataset();

    /// The account list stored with the form: every account ever posted and every summary
    /// account of the chart, by class, nature and code.
    static QString accountListStatement();
    /// The main window's month box text for the form's month, e.g. "03 - Março".
    QString monthBoxText() const;

    /// Fills the open account list from the sums: significant codes, the six amounts, and the
    /// rows left at zero deleted (class rows stay).
    void computeBalances(const tcecv::annexes::lc101::TrialBalanceSums &sums);

    /// Class totals: the engine added the row's amount; only two-character codes keep it.
    void ppDBCalc1Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc2Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc3Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc4Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc5Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc6Calc(tcecv::report::HookContext &context, QVariant &value) const;

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    /// Journal copy, closing entries, balances per account.
    void compute() override;

private:
    void keepGroupRowsOnly(tcecv::report::HookContext &context, const QString &field, QVariant &value) const;
};

using TFrmAnexo01 = tcecv::frame::AnnexWindow<Anexo01>;

} // namespace tcecv::annexes
