#pragma once
#include "DispatchRow.h"
#include "InstructionItem.h"
#include <QStringList>
#include <vector>

namespace tcecv::app {

/// How a catalog row creates and runs its form: `runOf<TFrmAnexo19>()`. The catalog built for
/// the program without windows (TCECV_CATALOG_WITHOUT_FORMS) creates the annexes alone; its
/// forms throw WindowRequired, so that program hands such a run to the full one.
template <class Form>
tcecv::frame::AnnexRun runOf()
{
    tcecv::frame::AnnexRun run;
#ifndef TCECV_CATALOG_WITHOUT_FORMS
    run.create = [](const tcecv::frame::AnnexContext &context, QWidget *owner) { return new Form(context, owner); };
#else
    run.create = [](const tcecv::frame::AnnexContext &, QWidget *) -> tcecv::frame::AnnexForm * {
        throw tcecv::frame::WindowRequired();
    };
#endif
    run.createAnnex = tcecv::frame::annexOf<Form>();
    return run;
}

/// The catalog of annexes: every launch check box of every page with its command-line id, form
/// and run, template, popup and year rules, and the instruction list. The main window, the
/// launcher, the batch command and the template commands all read it; the year rules live here
/// and nowhere else.
class DispatchTable {
public:
    /// Every launch check box as designed, page by page in screen order.
    static const std::vector<DispatchRow> &design();
    /// The rows with the rules of `fiscalYear` applied.
    static std::vector<DispatchRow> forYear(int fiscalYear);
    /// The row of a check box for a year; null when there is none.
    static std::optional<DispatchRow> find(const QString &checkBox, int fiscalYear);

    /// The command-line id of an annex code on a page: the page without accents, "/", the code
    /// ("IN14-SAÚDE", "13a" → "IN14-SAUDE/13A").
    static QString idOf(const QString &page, const QString &code);

    /// Adds a row at the end of its page, or replaces the row of the same check box. Rows added
    /// before the main window is built appear in it.
    static void add(DispatchRow row);
    /// Removes the row of a check box; false when there was none.
    static bool remove(const QString &checkBox);
    /// Gives every row that names `formClass` (also in its year rule) this run; an empty run
    /// makes the form not built.
    static void setRun(const QString &formClass, const tcecv::frame::AnnexRun &run);
    /// Replaces the whole catalog (a copy of design() taken earlier puts it back).
    static void replaceAll(std::vector<DispatchRow> rows);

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
