#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"
#include <QStringList>
#include <future>

namespace tcecv::annexes {

/// LC101 annex 17: every commitment payment of the month, then the month's payments split
/// into budget, extra-budget and prior-year ones.
class Anexo17 : public tcecv::frame::Annex {
public:
    explicit Anexo17(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrEmpenhos = dataset();

    /// The statement stored with the form: payments of :DTINICIAL to :DTFINAL, no WHERE clause.
    static QString storedStatement();
    /// The three summary sums (budget, extra-budget, prior-year), each before its date range.
    static QStringList summaryStatements();

    /// Commitment column: type, " - ", number and, for a sub-commitment, "/" and its number.
    void ppDBText8GetText(tcecv::report::HookContext &context, QString &text) const;
    /// Fills PPOR, PPEX and PPRP with the month's sums from the payment view.
    void ppSummaryBand1BeforePrint(tcecv::report::HookContext &context);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    /// The stored statement, the vínculo filter in its WHERE form, the order.
    QString statement() const override;
    /// The list, then the summary sums started beside its layout.
    void compute() override;
    void finished() noexcept override;

private:
    /// Starts the three sums of the period on a worker thread: they run while the payment list
    /// is laid out, and the summary band takes them.
    void startSummarySums(const tcecv::frame::Period &periodo);

    std::future<QStringList> m_pendingSums;
    QStringList m_sums; ///< PPOR, PPEX and PPRP texts once taken
};

using TFrmAnexo17 = tcecv::frame::AnnexWindow<Anexo17>;

} // namespace tcecv::annexes
