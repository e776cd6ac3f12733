#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// Older education annex V: the month's payments of commitments whose vínculo has an agreement
/// registered in CADCONV, once per agreement, with its number.
class Ensino5 : public tcecv::frame::Annex {
public:
    explicit Ensino5(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The payments of the period :Inicio to :Fim.
    static QString statementText();
    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

    /// `nemp`: the commitment number, followed by "/" and NUMSUB unless NUMSUB reads "0".
    void QREMPENHOSCalcFields(tcecv::dataset::ClientDataset &dataset);

protected:
    QString statement() const override { return statementText(); }
};

using TFrmEnsino5 = tcecv::frame::AnnexWindow<Ensino5>;

} // namespace tcecv::annexes
