#pragma once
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
};

/// The template popups, with the fiscal-year rule of PopE2.
class LayoutPopupTable {
public:
    /// Every popup, as designed.
    static const std::vector<LayoutPopup> &all();
    /// The popup resolved for a fiscal year (form and file of that year); null when unknown.
    static std::optional<LayoutPopup> find(const QString &popup, int fiscalYear);
};

} // namespace tcecv::app
