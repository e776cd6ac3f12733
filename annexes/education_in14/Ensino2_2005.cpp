/*
 * Annex II up to 2005 is an EnsinoDespesasPagas shape. Its rows come from CVE for type 'EI', with
 * NULL as the second argument, over :INICIO to :FIM. Month totals keep their default.
 */
#include "Ensino2_2005.h"

namespace tcecv::annexes {

const EnsinoDespesasPagas::Shape &Ensino2_2005::shape()
{
    static const Shape s{
        .caption = QStringLiteral("TCE-CV ENSINO - ANEXO II"),
        .templateName = QStringLiteral("TCE_CV_E2"),
        .annexLabel = QStringLiteral("ANEXO II"),
        .title = QStringLiteral("DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUTENÇÃO E DESENV. DO ENSINO - EXCLUÍDO O FUNDEF"),
        .statement = QStringLiteral("SELECT * FROM CVE('EI',NULL,:INICIO,:FIM)"),
    };
    return s;
}

Ensino2_2005::Ensino2_2005(const tcecv::frame::AnnexContext &context) : EnsinoDespesasPagas(context, shape()) {}

} // namespace tcecv::annexes
