/*
 * Annex III is an EnsinoDespesasPagas shape over CVE for 'EF' with subfunction '362', with month
 * totals switched on. Its compute adds a running total of the month payments.
 */
#include "Ensino3_2005.h"

namespace tcecv::annexes {

const EnsinoDespesasPagas::Shape &Ensino3_2005::shape()
{
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO III"),
        .templateName = QStringLiteral("TCE_CV_E3"),
        .annexLabel = QStringLiteral("ANEXO III"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUT. E DESENV. ENS. FUND. E MÉDIO - EXCL. FUNDEF "
                                "(Art. 11, inciso I da IN 17/TCEC-05)"),
        .statement = QStringLiteral("SELECT * FROM CVE('EF', '362', :INICIO, :FIM)"),
        .monthTotals = true,
    };
    return s;
}

Ensino3_2005::Ensino3_2005(const tcecv::frame::AnnexContext &context) : EnsinoDespesasPagas(context, shape()) {}

void Ensino3_2005::compute()
{
    // The running total is cleared before each computation, so sums from an earlier run are not
    // added into the new one.
    m_totalPagoMes.reset();
    EnsinoDespesasPagas::compute();
}

} // namespace tcecv::annexes
