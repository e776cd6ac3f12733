#pragma once
#include "annex_frame/AnnexForm.h"

namespace tcecv::annexes {

/// The month's education payments per process, project or activity, element, bank account and
/// payment date (annexes II, III A, VIII and IX from 2006). Reserve commitments are left out.
class EnsinoPagamentos : public tcecv::frame::Annex {
public:
    /// What tells the lists apart.
    struct Shape {
        QString caption;
        QString templateName; ///< "TCE_CV_E2_2006"
        QString annexLabel;
        QString title;
        QString subtitle;
        QString condition;    ///< the WHERE clause, as the annex selects its items and accounts
    };

    EnsinoPagamentos(const tcecv::frame::AnnexContext &context, const Shape &shape);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    static tcecv::report::ReportLayout layout(const Shape &shape);
    /// The list's statement over the month's payments for a WHERE clause.
    static QString statementFor(const QString &condition);

protected:
    QString statement() const override { return statementFor(m_condition); }

private:
    QString m_condition;
};

} // namespace tcecv::annexes
