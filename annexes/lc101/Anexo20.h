#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 20: personnel expense committed and paid per body (power and organ), in the month
/// and up to it. Four sums per body, read into the list through lookup fields.
class Anexo20 : public tcecv::frame::Annex {
public:
    explicit Anexo20(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrAnalitico = dataset();
    tcecv::dataset::ClientDataset qrEmpenhado{QStringLiteral("qrEmpenhado")};
    tcecv::dataset::ClientDataset qrEmpenhadoAcu{QStringLiteral("qrEmpenhadoAcu")};
    tcecv::dataset::ClientDataset qrPago{QStringLiteral("qrPago")};
    tcecv::dataset::ClientDataset qrPagoAcu{QStringLiteral("qrPagoAcu")};

    /// The personnel allotments: economic classification 3.1.90 or 3.1.91, or ledger account 3236.
    static const QString kPersonnel;

    /// The four sums per body; `reserve` is the reserve fragment (committed sums only) and the
    /// filters are the vínculo conditions on DESPES and VIEWVAPAG. Period parameters INICIO, FIM.
    static QString empenhadoStatement(const QString &reserve, const QString &despesFilter);
    static QString empenhadoAcuStatement(const QString &reserve, const QString &despesFilter);
    static QString pagoStatement(const QString &pagoFilter);
    static QString pagoAcuStatement(const QString &pagoFilter);
    /// The bodies with personnel allotments, with their organ's name (empty when TABORGAO lacks it).
    static QString listStatement(const QString &desdisFilter);

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    void compute() override;
    void finished() noexcept override;

private:
    void ppDBText5GetText(tcecv::report::HookContext &context, QString &text) const;
};

using TFrmAnexo20 = tcecv::frame::AnnexWindow<Anexo20>;

} // namespace tcecv::annexes
