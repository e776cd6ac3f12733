#pragma once
#include "DispatchRow.h"

namespace tcecv::app {

/// Runs an annex once the main window has done its checks (month chosen, annual question,
/// observation): creates the form, loads the template, sets the month, shows and runs it.
class AnnexLauncher {
public:
    virtual ~AnnexLauncher();
    /// `row` is resolved for the fiscal year; `month` is 1..12.
    virtual void launch(const DispatchRow &row, int month) = 0;
    /// Whether the row's annex is built; a launch of one that is not has nothing to run and
    /// asks nothing. By default: the row has a form factory.
    virtual bool hasForm(const DispatchRow &row) const { return row.hasForm(); }
};

} // namespace tcecv::app
