#pragma once
#include "AnnexForm.h"
#include "platform/report/HookContext.h"

namespace tcecv::frame {

/// Restos a pagar paid in the month, payment by payment: one line per payment of a previous
/// year's commitment, judged and shown by the first cheque account of its order, with the
/// commitment's full inscribed amount; only the paid column is totalled. The health and
/// education pages print several annexes of this shape, apart in their statement, titles and
/// resource column.
class RestosPagos : public Annex {
public:
    /// What the column between the classification and the date shows.
    enum class Source {
        AccountResource, ///< `recur`, the paying account's resource, printed up to 2005 only
        Type,            ///< `RECUR` of the statement, headed "Tipo" instead of "Fonte Recurso" from 2006
    };

    /// What sets one annex apart.
    struct Kind {
        QString caption;  ///< window caption
        QString templateName;
        QString annexLabel;
        QString title, subtitle, third; ///< title lines; an empty third line is not printed
        Source source = Source::Type;
        bool typeLegend = false;     ///< the legend of the type codes under the total, from 2006
        bool subtotalByType = false; ///< a subtotal after each type's payments
    };

    RestosPagos(const AnnexContext &context, const Kind &kind, QString statement);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The account of the order's first cheque. The lowest cheque number is the first: without an
    /// order the engine may return any of them. Qualified, as CONTA is a column of more than one
    /// table in these statements.
    static QString firstChequeAccount();
    /// The built-in layout of one annex.
    static tcecv::report::ReportLayout layout(const Kind &kind);

    /// "Empenho": the commitment number, with "/" and the sub-commitment when there is one.
    void ppDBText1GetText(tcecv::report::HookContext &context, QString &text) const;

protected:
    QString statement() const override { return m_statement; }
    void compute() override;

private:
    Source m_source;
    QString m_statement;
};

} // namespace tcecv::frame
