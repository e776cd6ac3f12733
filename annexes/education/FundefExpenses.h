#pragma once
#include "annex_frame/AnnexForm.h"
#include <vector>

namespace tcecv::annexes {

/// Older education annexes VII and VIII: what FUNDEF money of one budget-item type paid for in
/// the month and up to it, committed and paid: a fixed line per expense element or element
/// group, then a line per remaining item and element of the type.
class FundefExpenses : public tcecv::frame::Annex {
public:
    /// One fixed line: its text and the condition that selects its commitments.
    struct Line {
        QString text;
        QString condition;
    };
    /// What sets one annex of the pair apart.
    struct Kind {
        QString caption;
        QString itemType;            ///< DESDIS.TIPO: "FM" or "FO"
        std::vector<Line> lines;     ///< the fixed lines, in print order
        QString exclusion;           ///< the elements the fixed lines cover, as a NOT (...) condition
        QString templateName;
        QString annexLabel;
        QStringList titles;          ///< the title lines
        QString firstHeading;        ///< the first column's heading ("\n" between lines)
    };

    FundefExpenses(const tcecv::frame::AnnexContext &context, Kind kind);

    tcecv::dataset::ClientDataset &QREMPENHOS = dataset();

    /// The items and elements of the type outside the fixed lines, named from TABCATEC
    /// (budgetary) or TABUNIDADE (extra-budgetary); each gives a line.
    static QString perItemStatement(const Kind &kind);
    /// The condition of the line of one item and element.
    static QString itemCondition(const QString &ficha, const QString &catec);
    /// The four sums of a line's condition for a period (first and last day spliced as
    /// "MM/DD/YYYY", values the program computes): committed and paid, in the month and up to it.
    static QStringList sumStatements(const QString &condition, const tcecv::frame::Period &period);

    /// Computes the four sums of `condition` and appends the line.
    void INSERE(int linha, const QString &texto, const QString &condition);

    /// The built-in layout of one annex of the pair.
    static tcecv::report::ReportLayout layout(const Kind &kind);

protected:
    void compute() override;

private:
    Kind m_kind;
};

} // namespace tcecv::annexes
