#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Health annex XIII: expenses in public health actions per classification and element, each
/// group row followed by the month's payments per bank account and date (procedure CVS).
class Saude13_2005 : public tcecv::frame::Annex {
public:
    explicit Saude13_2005(const tcecv::frame::AnnexContext &context);

    /// The rows of CVS for the month, plus the running total TOTALPAGOMES.
    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// Running total of the group rows' month payments, kept once per fetched row.
    void QREMPENHOSCalcFields(tcecv::dataset::ClientDataset &dataset);
    /// Shades the group rows (CONTA null) with the band `grifa`.
    void ppDetailBand2BeforePrint(tcecv::report::HookContext &context);

    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override { return QStringLiteral("SELECT * FROM CVS(:INICIO,:FIM)"); }
    void compute() override;

private:
    double m_totalPagoMes = 0;
};

using TFrmSaude13_2005 = tcecv::frame::AnnexWindow<Saude13_2005>;

} // namespace tcecv::annexes
