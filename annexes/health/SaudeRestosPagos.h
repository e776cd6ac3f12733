#pragma once
#include "annex_frame/RestosPagos.h"

namespace tcecv::annexes {

/// Health restos a pagar paid in the month (annexes XIV and XV): the restos list of commitments
/// of type 'SD', its resource column the paying account's resource looked up in DESCON. The
/// annexes differ in the account type, the titles and the template.
class SaudeRestosPagos : public tcecv::frame::RestosPagos {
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

    /// The bank accounts, for the resource source `recur` of each row's account.
    tcecv::dataset::ClientDataset lookconta{QStringLiteral("lookconta")};

    /// The statement for an account type ("SA", "SD").
    static QString statement(const QString &accountType);
    /// The built-in layout of one annex of the pair.
    static tcecv::report::ReportLayout layout(const Kind &kind);

protected:
    void compute() override;
    void finished() noexcept override;
};

} // namespace tcecv::annexes
