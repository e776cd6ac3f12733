#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/DatasetPipeline.h"
#include "annex_frame/VinculoFilter.h"
#include "platform/dataset/ClientDataset.h"

namespace tcecv::annexes {

/// LC101 annex 19: every cheque paid in the month, with the commitment its order pays.
class TFrmAnexo19 : public tcecv::frame::AnnexForm {
    Q_OBJECT
public:
    explicit TFrmAnexo19(const tcecv::frame::AnnexContext &context, QWidget *parent = nullptr);

    /// The run: header, period, statement with the vínculo filter, sort index, print.
    void SpeedButton1Click() override;

    /// The vínculo filter on `table`, " AND " before each condition.
    tcecv::frame::VinculoFilter RETORNA_FILTRO(const QString &table) const;

    /// The statement for the period with the vínculo filter's SQL spliced in.
    static QString statement(const tcecv::frame::Period &period, const QString &filterSql);

    tcecv::dataset::ClientDataset QREMPENHOS;
    tcecv::frame::DatasetPipeline ppDBPipeline1;
};

} // namespace tcecv::annexes
