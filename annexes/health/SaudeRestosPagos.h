#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Health restos a pagar paid in the month (annexes XIV and XV): one row per payment of a
/// previous year's health commitment, judged and shown by the first cheque account of its
/// order, with the commitment's full inscribed amount. The annexes differ in the account type,
/// the titles and the template.
class SaudeRestosPagos : public tcecv::frame::Annex {
public:
    /// What sets one annex of the pair apart.
    struct Kind {
        QString caption;     ///< window caption
        QString accountType; ///< DESCON.TIPO of the paying account: "SA" or "SD"
        QString templateName;
        QString annexLabel;
        QString title, subtitle, third; ///< the three title lines
    };

    SaudeRestosPagos(const tcecv::frame::AnnexContext &context, const Kind &kind);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();
    /// The bank accounts, for the resource source `recur` of each row's account.
    tcecv::dataset::ClientDataset lookconta{QStringLiteral("lookconta")};

    /// The statement for an account type ("SA", "SD").
    static QString statement(const QString &accountType);
    /// The built-in layout of one annex of the pair.
    static tcecv::report::ReportLayout layout(const Kind &kind);

    /// "Empenho": the commitment number, with "/" and the sub-commitment when there is one.
    void ppDBText1GetText(tcecv::report::HookContext &context, QString &text) const;

protected:
    QString statement() const override { return statement(m_accountType); }
    void compute() override;
    void finished() noexcept override;

private:
    QString m_accountType;
};

} // namespace tcecv::annexes
