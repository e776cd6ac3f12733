#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// The Emenda 29 lists of the month's payments (annexes 02 and 03): one line per payment of a
/// sub-commitment, by day and commitment number, with the first bank account of its order.
/// The annexes differ in the items they take, their title and their no-data page.
class Emenda29Payments : public tcecv::frame::Annex {
public:
    tcecv::dataset::ClientDataset &qrEmpenhos = dataset();

    /// The statement over the items that `itemCondition` (on DESDIS) selects.
    static QString statement(const QString &itemCondition);

    /// "No.": the commitment number, "/" and the sub-commitment when there is one.
    void ppDBText8GetText(tcecv::report::HookContext &context, QString &text) const;

    /// The layout with its title; `noData` as the annex prints an empty month.
    static tcecv::report::ReportLayout layout(const QString &title, tcecv::report::NoDataBehaviour noData);

protected:
    Emenda29Payments(const tcecv::frame::AnnexContext &context, const QString &caption, QString itemCondition,
                     tcecv::report::ReportLayout layout);
    QString statement() const override;

private:
    QString m_itemCondition;
};

} // namespace tcecv::annexes
