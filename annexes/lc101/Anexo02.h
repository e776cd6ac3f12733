#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// LC101 annex 02, the bank accounts statement: every bank account of the entity under the
/// group of its ledger account, with its balance from 1 January to the end of the month.
class Anexo02 : public tcecv::frame::Annex {
public:
    explicit Anexo02(const tcecv::frame::AnnexContext &context);

    tcecv::dataset::ClientDataset &qrAnalitico = dataset();
    /// Balance of each account's cash movements up to the end of month :Mes.
    tcecv::dataset::ClientDataset Query1{QStringLiteral("Query1")};
    /// Titles of the bank groups of the chart of accounts.
    tcecv::dataset::ClientDataset Query2{QStringLiteral("Query2")};

    /// The account list with the vínculo filter (WHERE form) spliced in.
    static QString statement(const QString &filterSql);
    static QString balanceStatement();
    static QString groupStatement();

    /// The running number of the detail line, through every group.
    void ppVariable1Calc(tcecv::report::HookContext &context, QVariant &value) const;

    /// The built-in layout.
    static tcecv::report::ReportLayout layout();

protected:
    QString statement() const override;
    /// The two look-up queries, then the account list.
    void compute() override;
    void finished() noexcept override;
};

using TFrmAnexo02 = tcecv::frame::AnnexWindow<Anexo02>;

} // namespace tcecv::annexes
