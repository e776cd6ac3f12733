#pragma once
#include "annex_frame/AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::annexes {

/// Older education annexes III and IV: the month's payments of education restos a pagar
/// (balance group '3211', commitment types 'EI' and 'EF'), kept or dropped by the type of the
/// bank account of the first cheque of their payment order: 'FA' for annex III, 'EA' for IV.
/// Both print the same header.
class EnsinoRestosPagos : public tcecv::frame::Annex {
public:
    EnsinoRestosPagos(const tcecv::frame::AnnexContext &context, const QString &caption, const QString &accountType);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The statement for an account type ("FA", "EA"), a value the program fixes.
    static QString statement(const QString &accountType);
    /// The built-in layout of both annexes.
    static tcecv::report::ReportLayout layout();

    /// "Nº Empenho": the commitment number, with "/" and the sub-commitment when there is one.
    void ppDBText1GetText(tcecv::report::HookContext &context, QString &text) const;

protected:
    QString statement() const override { return statement(m_accountType); }

private:
    QString m_accountType;
};

} // namespace tcecv::annexes
