/*
 * Builds the main window's template popups from the dispatch catalog and resolves one for a fiscal
 * year. all() walks DispatchTable::design() and keeps the first row for each non-empty popup name,
 * taking its form, template, run and menu-item names, plus the above-2005 form, file and run when
 * that row's rule sets popupToo. find() rebuilds that list on each call.
 */
#include "LayoutPopupTable.h"
#include "DispatchTable.h"
#include <QHash>
#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

// The designed names of the popups' items: pop1 has its own, the others were numbered in this
// order, three per menu (command, separator, command). A popup added later is named after itself.
QPair<QString, QString> itemNames(const QString &popup)
{
    if (popup == u"pop1"_s)
        return {u"VisualizarLayoutdeImpresso1"_s, u"RestaurarLayoutInicial1"_s};
    static const QStringList numbered = {u"PopE1"_s,  u"PopE2"_s,  u"PopE4"_s,  u"PopE5"_s,  u"PopE6"_s,  u"PopE7"_s,
                                         u"PopE8"_s,  u"PopE9"_s,  u"PopE10"_s, u"PopE11"_s, u"PopS12"_s, u"PopE3"_s,
                                         u"PopS13"_s, u"PopS14"_s, u"PopS15"_s, u"PopS16"_s};
    const int index = numbered.indexOf(popup);
    // A name outside the list, such as "PopX", gives "PopXAlterar" and "PopXRestaurar".
    if (index < 0)
        return {popup + u"Alterar"_s, popup + u"Restaurar"_s};
    // The position in the list sets the numbers: "PopE4" is at index 2, so item is 7, giving
    // "MenuItem7" and "MenuItem9"; number 8 is the separator.
    const int item = 1 + 3 * index;
    return {u"MenuItem%1"_s.arg(item), u"MenuItem%1"_s.arg(item + 2)};
}

} // namespace

std::vector<LayoutPopup> LayoutPopupTable::all()
{
    std::vector<LayoutPopup> popups;
    for (const DispatchRow &row : DispatchTable::design()) {
        // A popup carried by several check boxes takes the values of the first row that names it;
        // later rows are skipped.
        if (row.popup.isEmpty()
            || std::any_of(popups.begin(), popups.end(), [&](const LayoutPopup &p) { return p.popup == row.popup; }))
            continue;
        LayoutPopup p;
        p.popup = row.popup;
        p.formClass = row.formClass;
        p.templateFile = row.templateFile;
        p.run = row.run;
        std::tie(p.alterarItem, p.restaurarItem) = itemNames(row.popup);
        if (row.above2005 && row.above2005->popupToo) {
            p.formAbove2005 = row.above2005->form.formClass;
            p.fileAbove2005 = row.above2005->templateFile;
            p.runAbove2005 = row.above2005->form.run;
        }
        popups.push_back(std::move(p));
    }
    return popups;
}

std::optional<LayoutPopup> LayoutPopupTable::find(const QString &popup, int fiscalYear)
{
    for (LayoutPopup p : all()) {
        if (p.popup != popup)
            continue;
        // Only years after 2005 switch. The form and its run are replaced together, while the
        // template file is replaced on its own, so either swap can happen without the other.
        if (fiscalYear > 2005 && !p.formAbove2005.isEmpty()) {
            p.formClass = p.formAbove2005;
            p.run = p.runAbove2005;
        }
        if (fiscalYear > 2005 && !p.fileAbove2005.isEmpty())
            p.templateFile = p.fileAbove2005;
        return p;
    }
    return std::nullopt;
}

} // namespace tcecv::app
