#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// LC101 annex 04: for every level of the revenue classification, the updated forecast against
/// the revenue collected in the month and up to it, and the excess or shortfall.
class Anexo04 : public tcecv::frame::Annex {
public:
    explicit Anexo04(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrContas = dataset();

    /// One select per level of RECEITA_NIVEL for the period, joined by " union " (a level whose
    /// name is null is left out); `join` restricts the revenue items.
    static QString statement(const tcecv::frame::Period &period, const QString &join);

    /// Excess (PARAMAIS) or shortfall (PARAMENOS) of the collection against the forecast.
    void qrContasCalcFields(tcecv::dataset::ClientDataset &dataset);

    /// Totals: the engine added the row's amount; only first-level rows keep it.
    void ppDBCalc1Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc6Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc7Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc8Calc(tcecv::report::HookContext &context, QVariant &value) const;
    void ppDBCalc9Calc(tcecv::report::HookContext &context, QVariant &value) const;

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    /// The period's union with the vínculo filter on RECDIS.
    QString statement() const override;

private:
    void keepFirstLevelOnly(tcecv::report::HookContext &context, const QString &field, QVariant &value) const;
};

using TFrmAnexo04 = tcecv::frame::AnnexWindow<Anexo04>;

} // namespace tcecv::annexes
