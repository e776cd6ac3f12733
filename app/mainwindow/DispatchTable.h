#pragma once
#include "DispatchRow.h"
#include "InstructionItem.h"
#include <QStringList>
#include <vector>

namespace tcecv::app {

/// The launch check boxes of every page and the instruction list, as data; the year rules live
/// here and nowhere else.
class DispatchTable {
public:
    /// Every launch check box as designed, page by page in screen order.
    static const std::vector<DispatchRow> &design();
    /// The rows with the rules of `fiscalYear` applied and the factories of the forms built.
    static std::vector<DispatchRow> forYear(int fiscalYear);
    /// The row of a check box for a year; null when there is none.
    static std::optional<DispatchRow> find(const QString &checkBox, int fiscalYear);

    /// Notebook page names, in order.
    static QStringList pages();

    /// Instruction list items.
    static const std::vector<InstructionItem> &instructions();
    /// Caption of every instruction item for a fiscal year.
    static QStringList instructionCaptions(int fiscalYear);
    /// Page shown by an instruction item (any item other than 0 and 1 shows the education page).
    static QString instructionPage(int item, int fiscalYear);
};

} // namespace tcecv::app
