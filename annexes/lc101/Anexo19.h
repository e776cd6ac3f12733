#pragma once
#include "annex_frame/AnnexForm.h"
#include <QSet>
#include <array>

namespace tcecv::annexes {

/// LC101 annex 19: every cheque paid in the month, with the commitment its order pays.
class Anexo19 : public tcecv::frame::Annex {
public:
    explicit Anexo19(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The statement for the period with the vínculo filter's SQL spliced in.
    static QString statement(const tcecv::frame::Period &period, const QString &filterSql);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    /// The month's cheques, the vínculo filter (AND form) extending the last join's condition.
    QString statement() const override;

private:
    /// "TOTAL GERAL": a cheque's repeats (one per commitment of its order) are taken back out.
    void ppDBCalc1Calc(tcecv::report::HookContext &ctx, QVariant &value);

    QSet<QString> m_counted; ///< order, account and number of the cheques summed in this pass
    std::array<int, 4> m_columns{-1, -1, -1, -1}; ///< ORDPG, CONTA, CHEQN, VALOR in the pass's rows
};

using TFrmAnexo19 = tcecv::frame::AnnexWindow<Anexo19>;

} // namespace tcecv::annexes
