#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/DatasetPipeline.h"
#include "platform/dataset/ClientDataset.h"

namespace tcecv::annexes {

/// Health annex XIII A: the month's health payments per process, classification, element,
/// bank account (registered in DESCON) and payment date; Legal paper.
class TFrmSaude13_2005A : public tcecv::frame::AnnexForm {
    Q_OBJECT
public:
    explicit TFrmSaude13_2005A(const tcecv::frame::AnnexContext &context, QWidget *parent = nullptr);
    ~TFrmSaude13_2005A() override;

    /// The month's payments.
    tcecv::dataset::ClientDataset QREMPENHOS;
    /// The report's main pipeline, over QREMPENHOS.
    tcecv::frame::DatasetPipeline ppDBPipeline1;

    void SpeedButton1Click() override;

    /// The statement QREMPENHOS runs, with parameters INICIO and FIM.
    static QString commandText();

    /// The report layout in code (the template file replaces it when saved).
    static tcecv::report::ReportLayout layout();
};

} // namespace tcecv::annexes
