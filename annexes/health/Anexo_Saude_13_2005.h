#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/DatasetPipeline.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Health annex XIII: expenses in public health actions per classification and element, each
/// group row followed by the month's payments per bank account and date (procedure CVS).
class TFrmSaude13_2005 : public tcecv::frame::AnnexForm {
    Q_OBJECT
public:
    explicit TFrmSaude13_2005(const tcecv::frame::AnnexContext &context, QWidget *parent = nullptr);
    ~TFrmSaude13_2005() override;

    /// The rows of CVS for the month, plus the running total TOTALPAGOMES.
    tcecv::dataset::ClientDataset QREMPENHOS;
    /// The report's main pipeline, over QREMPENHOS.
    tcecv::frame::DatasetPipeline ppDBPipeline1;

    void SpeedButton1Click() override;

    /// Running total of the group rows' month payments, kept once per fetched row.
    void QREMPENHOSCalcFields(tcecv::dataset::ClientDataset &dataset);

    /// Shades the group rows (CONTA null) with the band `grifa`.
    void ppDetailBand2BeforePrint(tcecv::report::HookContext &context);

    /// The report layout in code (the template file replaces it when saved).
    static tcecv::report::ReportLayout layout();

private:
    double m_totalPagoMes = 0;
};

} // namespace tcecv::annexes
