#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Older education annex VI: the FUNDEF revenues of the month and of the year, one line per
/// transfer code ('1724'), their subtotal, the financial income of FUNDEF items and the total.
class Ensino6 : public tcecv::frame::Annex {
public:
    explicit Ensino6(const tcecv::frame::AnnexContext &context);

    /// One row per FUNDEF transfer code.
    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();
    /// The single row of FUNDEF financial income, printed by the sub-report.
    tcecv::dataset::ClientDataset Query1{QStringLiteral("Query1")};
    tcecv::frame::DatasetPipeline ppDBPipeline2{QStringLiteral("Query1"), Query1};

    /// The transfer lines and the financial-income line, both for :INICIO to :FIM.
    static QString transfersStatement();
    static QString incomeStatement();
    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

    /// PERCE = MES / ANO × 100 of either dataset, empty when ANO is 0 or empty.
    void QREMPENHOSCalcFields(tcecv::dataset::ClientDataset &dataset);
    /// The subtotal line's percentage; "0,00" when the year subtotal is 0.
    void ppLabel14Print(tcecv::report::HookContext &context, tcecv::report::Component &label);
    /// The total line: month, year and percentage over transfers plus income.
    void TOTMESPrint(tcecv::report::HookContext &context, tcecv::report::Component &label);
    void TOTANOPrint(tcecv::report::HookContext &context, tcecv::report::Component &label);
    void TOTPERCEPrint(tcecv::report::HookContext &context, tcecv::report::Component &label);

protected:
    void compute() override;
    void finished() noexcept override;
};

using TFrmEnsino6 = tcecv::frame::AnnexWindow<Ensino6>;

} // namespace tcecv::annexes
