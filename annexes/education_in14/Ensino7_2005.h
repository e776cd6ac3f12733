#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/DatasetPipeline.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Education annex VII: the FUNDEF revenues of the month and of the year up to it, per revenue
/// code, with the fund's investment income below the sub-total and, at the top of every page,
/// the bank accounts that received them.
class Ensino7_2005 : public tcecv::frame::Annex {
public:
    explicit Ensino7_2005(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();
    /// The investment-income line and the receiving accounts.
    tcecv::dataset::ClientDataset Query1{QStringLiteral("Query1")};
    tcecv::dataset::ClientDataset QCONTA{QStringLiteral("QCONTA")};
    tcecv::frame::DatasetPipeline ppDBPipeline2{QStringLiteral("Query1"), Query1};
    tcecv::frame::DatasetPipeline ppDBPipeline3{QStringLiteral("QCONTA"), QCONTA};

    /// The FUNDEF revenue codes (INICIO, FIM), one line per code.
    static QString revenueStatement();
    /// The fund's investment income (INICIO, FIM), one line.
    static QString incomeStatement();
    /// The accounts that received FUNDEF revenue up to FIM.
    static QString accountStatement();

    static tcecv::report::ReportLayout layout();

    /// PERCE: MES over ANO in per cent, 0 without receipts in the year.
    static void QREMPENHOSCalcFields(tcecv::dataset::ClientDataset &dataset);

protected:
    void compute() override;
    void finished() noexcept override;

private:
    void ppLabel14Print(tcecv::report::HookContext &context, tcecv::report::Component &label) const;
    void totalPrint(tcecv::report::HookContext &context, tcecv::report::Component &label) const;
};

using TFrmEnsino7_2005 = tcecv::frame::AnnexWindow<Ensino7_2005>;

} // namespace tcecv::annexes
