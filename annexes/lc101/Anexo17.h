#pragma once
#include "annex_frame/AnnexForm.h"
#include "annex_frame/DatasetPipeline.h"
#include "annex_frame/VinculoFilter.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/report/HookContext.h"
#include <QStringList>
#include <future>

namespace tcecv::annexes {

/// LC101 annex 17: every commitment payment of the month, then the month's payments split
/// into budget, extra-budget and prior-year ones.
class TFrmAnexo17 : public tcecv::frame::AnnexForm {
    Q_OBJECT
public:
    explicit TFrmAnexo17(const tcecv::frame::AnnexContext &context, QWidget *parent = nullptr);

    /// The run: header, period, statement with the vínculo filter and its date parameters, print.
    void SpeedButton1Click() override;

    /// The vínculo filter of the detail statement: " WHERE " before the first condition.
    tcecv::frame::VinculoFilter RETORNA_FILTRO(const QString &table) const;
    /// The vínculo filter of the summary sums: " AND " before each condition.
    tcecv::frame::VinculoFilter RETORNA_FILTRO_RESUMO(const QString &table) const;

    /// The statement stored with the form: payments of :DTINICIAL to :DTFINAL, no WHERE clause.
    static QString storedStatement();
    /// The three summary sums (budget, extra-budget, prior-year), each before its date range.
    static QStringList summaryStatements();

    /// Commitment column: type, " - ", number and, for a sub-commitment, "/" and its number.
    void ppDBText8GetText(tcecv::report::HookContext &context, QString &text) const;
    /// Fills PPOR, PPEX and PPRP with the month's sums from the payment view.
    void ppSummaryBand1BeforePrint(tcecv::report::HookContext &context);

    tcecv::dataset::ClientDataset qrEmpenhos;
    tcecv::frame::DatasetPipeline ppDBPipeline1;

private:
    /// Starts the three sums of the period on a worker thread: they run while the payment list
    /// is laid out, and the summary band takes them.
    void startSummarySums(const tcecv::frame::Period &periodo);

    std::future<QStringList> m_pendingSums;
    QStringList m_sums; ///< PPOR, PPEX and PPRP texts once taken
};

} // namespace tcecv::annexes
