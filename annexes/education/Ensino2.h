#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// Older education annex II: the month's payments on budgetary items by programme, project or
/// activity, element, bank account and date; landscape.
class Ensino2 : public tcecv::frame::Annex {
public:
    explicit Ensino2(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The payments of the period :INICIO to :FIM.
    static QString statementText();
    /// The built-in layout (a saved template replaces it).
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override { return statementText(); }
};

using TFrmEnsino2 = tcecv::frame::AnnexWindow<Ensino2>;

} // namespace tcecv::annexes
