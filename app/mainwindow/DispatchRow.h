#pragma once
#include "annex_frame/AnnexRunner.h"
#include <QString>
#include <optional>

namespace tcecv::app {

/// What a launch check box does when clicked.
enum class LaunchAction {
    Disabled,    ///< greyed out; nothing
    Notice,      ///< only shows a message pointing elsewhere
    Annex,       ///< the annex runner: month, annual question, observation, form
    ModalAnnex,  ///< a form that the user runs from its own buttons; no observation
    Annex24,     ///< the runner with the annex 24 manual-entry step before the observation
    ManualEntry, ///< typed values of education annexes 08 and 09
};

/// How a launch checks that a reference month is chosen.
enum class MonthCheck {
    None,
    Full,    ///< message, then the month list drops down
    Message, ///< message only
};

/// The question asked before an annual annex runs for a month other than December.
enum class AnnualQuestion { None, Lc101, Lc101Annex13, In017 };

/// Instruction and annex under which the month's observation of a report is kept.
struct ObservationKey {
    QString ins;
    QString anexo;
};

/// An annex form by class name, with its run; the run is empty while the form is not built.
struct AnnexFormRef {
    QString formClass;
    tcecv::frame::AnnexRun run;
};

/// Form, observation key and template of a check box for fiscal years above 2005.
struct Above2005 {
    std::optional<ObservationKey> observation;
    AnnexFormRef form;
    QString templateFile;
    bool popupToo = false; ///< the check box's layout popup follows this rule as well
};

/// One launch check box of the main window and everything its click, the batch command and
/// the template commands need.
struct DispatchRow {
    QString checkBox;  ///< component name, e.g. "CheckBox19"
    QString page;      ///< notebook page name
    QString id;        ///< command-line id, e.g. "LC101/19"; empty for check boxes that run no annex
    QString caption;
    LaunchAction action = LaunchAction::Annex;
    MonthCheck monthCheck = MonthCheck::Full;
    AnnualQuestion annual = AnnualQuestion::None;
    std::optional<ObservationKey> observation;
    QString formClass;     ///< the annex form (or manual-entry window) it opens
    tcecv::frame::AnnexRun run; ///< how the form is created and run; empty while it is not built
    QString templateFile;  ///< report template file, empty when none
    QString popup;         ///< layout popup menu, empty when none; the first row carrying a popup
                           ///< is the one whose form and template its commands work on
    QString notice;        ///< text of a Notice
    bool noticeIcon = false; ///< a Notice with the information icon
    bool hiddenAbove2005 = false;
    bool visible = true; ///< false when the year rules hide it
    std::optional<Above2005> above2005;

    /// Whether the annex has a form to run.
    bool hasForm() const { return bool(run.create); }
};

} // namespace tcecv::app
