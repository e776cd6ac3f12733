#pragma once
#include "EnsinoDespesasPagas.h"
#include "annex_frame/RunningTotal.h"

namespace tcecv::annexes {

/// Education annex III: fundamental and middle education's paid expenses (CVE, type 'EF' or
/// subfunction '362'), with the month totals; the month paid is the sum of the payment rows.
class Ensino3_2005 : public EnsinoDespesasPagas {
public:
    explicit Ensino3_2005(const tcecv::frame::AnnexContext &context);

    static const Shape &shape();
    static tcecv::report::ReportLayout layout() { return EnsinoDespesasPagas::layout(shape()); }

protected:
    void compute() override;

private:
    /// The payment rows' month payments, computed once per fetched row.
    tcecv::frame::RunningTotal m_totalPagoMes{QREMPENHOS, QStringLiteral("TOTALPAGOMES"), QStringLiteral("PAGOMES"),
                                              tcecv::frame::RunningTotal::paymentRow};
};

using TFrmEnsino3_2005 = tcecv::frame::AnnexWindow<Ensino3_2005>;

} // namespace tcecv::annexes
