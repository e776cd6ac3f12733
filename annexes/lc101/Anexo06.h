#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// LC101 annex 06: the month's budget commitments made under a tender procedure, with the
/// modality as a two-letter code, the tender and contract numbers, the creditor and the object.
class Anexo06 : public tcecv::frame::Annex {
public:
    explicit Anexo06(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrLicitacoes = dataset();

    /// The statement for a month: the vínculo filter (AND form) and the reserve fragment spliced in.
    static QString statement(int month, const QString &filterSql, const QString &reserve);

    /// The two-letter code of a recorded modality: the first key of the legend found in it
    /// (upper-cased); empty when none is.
    static QString modalityCode(const QString &modality);

    /// Fills TIPO when a row is fetched.
    void qrLicitacoesCalcFields(tcecv::dataset::ClientDataset &dataset) const;

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override;
};

using TFrmAnexo06 = tcecv::frame::AnnexWindow<Anexo06>;

} // namespace tcecv::annexes
