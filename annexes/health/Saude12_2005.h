#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/db/Transaction.h"
#include "platform/report/HookContext.h"
#include <memory>

namespace tcecv::annexes {

/// Health annex XII: tax and transfer revenues of the month and of the year, one line per
/// definition of `CVS1` (ANEXO '1'), each line summing the postings its condition selects.
class Saude12_2005 : public tcecv::frame::Annex {
public:
    explicit Saude12_2005(const tcecv::frame::AnnexContext &context);
    ~Saude12_2005() override;

    /// One working row per line definition.
    tcecv::dataset::ClientDataset &QRRECEITAS = dataset();

    /// Sums the line's postings of the month and of the year and appends the line to `dataset`.
    /// An empty condition gives a line without amounts; an unsafe one is refused (RefusedFilterError).
    void ADICIONA(int ordem, const QString &texto, tcecv::dataset::ClientDataset &dataset, const QString &filtro);

    /// PERCE = MES / ANO × 100, left empty when ANO is 0.
    void QRRECEITASCalcFields(tcecv::dataset::ClientDataset &dataset);

    /// The total line's percentage, from the two total sums.
    void PERCETOTALPrint(tcecv::report::HookContext &context, tcecv::report::Component &label);

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();

protected:
    /// One line per definition of CVS1, summed in a read-only transaction.
    void compute() override;

private:
    /// The read-only transaction the sums run in, started on first use: a line condition can
    /// read but never write.
    tcecv::db::Transaction &sumsTransaction();

    QString m_mes;
    std::unique_ptr<tcecv::db::Transaction> m_sums;
};

using TFrmSaude12_2005 = tcecv::frame::AnnexWindow<Saude12_2005>;

} // namespace tcecv::annexes
