#pragma once
#include "annex_frame/AnnexRunner.h"
#include <QString>
#include <optional>
#include <vector>

namespace tcecv::app {

/// A template popup of the main window: the annex form whose layout "Alterar Layout do
/// Relatório" opens and the template file both commands work on.
struct LayoutPopup {
    QString popup;         ///< "pop1", "PopE1" … "PopS16"
    QString formClass;     ///< as designed (fiscal years up to 2005)
    QString templateFile;  ///< as designed
    QString alterarItem;   ///< the menu item of "Alterar Layout do Relatório" ("MenuItem1", …)
    QString restaurarItem; ///< the menu item of "Restaurar Layout Inicial" ("MenuItem3", …)
    QString formAbove2005; ///< form for fiscal years above 2005; empty: the same
    QString fileAbove2005; ///< file for fiscal years above 2005; empty: the same
    tcecv::frame::AnnexRun run; ///< the run of formClass; empty while that form is not built
    tcecv::frame::AnnexRun runAbove2005;
};

/// The template popups, read from the catalog: each popup works on the form and template of the
/// first check box that carries it, with that row's year rule when the rule says so.
class LayoutPopupTable {
public:
    /// Every popup, in the order the check boxes carry them.
    static std::vector<LayoutPopup> all();
    /// The popup resolved for a fiscal year (form, run and file of that year); null when unknown.
    static std::optional<LayoutPopup> find(const QString &popup, int fiscalYear);
};

} // namespace tcecv::app
