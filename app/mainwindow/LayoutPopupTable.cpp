#include "LayoutPopupTable.h"

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

std::vector<LayoutPopup> build()
{
    std::vector<LayoutPopup> t;
    t.push_back({u"pop1"_s, u"TFrmAnexo05"_s, u"TCE_CV_05.RTM"_s, u"VisualizarLayoutdeImpresso1"_s,
                 u"RestaurarLayoutInicial1"_s, {}, {}});
    // The other popups' items were numbered in this order, three per menu (command, separator, command).
    const struct {
        const char *popup, *form, *file;
    } rows[] = {
        {"PopE1", "TFrmEnsino1", "TCE_CV_E1.RTM"},          {"PopE2", "TFrmEnsino2_2005", "TCE_CV_E2.RTM"},
        {"PopE4", "TFrmEnsino4_2005", "TCE_CV_E4.RTM"},     {"PopE5", "TFrmEnsino5_2005", "TCE_CV_E5.RTM"},
        {"PopE6", "TFrmEnsino6_2005", "TCE_CV_E6.RTM"},     {"PopE7", "TFrmEnsino7_2005", "TCE_CV_E7.RTM"},
        {"PopE8", "TFrmEnsino8_2005", "TCE_CV_E8.RTM"},     {"PopE9", "TFrmEnsino9_2005", "TCE_CV_E9.RTM"},
        {"PopE10", "TFrmEnsino10_2005", "TCE_CV_E10.RTM"},  {"PopE11", "TFrmEnsino11_2005", "TCE_CV_E11.RTM"},
        {"PopS12", "TFrmSaude12_2005", "TCE_CV_S12.RTM"},   {"PopE3", "TFrmEnsino3_2005", "TCE_CV_E3.RTM"},
        {"PopS13", "TFrmSaude13_2005", "TCE_CV_S13.RTM"},   {"PopS14", "TFrmSaude14_2005", "TCE_CV_S14.RTM"},
        {"PopS15", "TFrmSaude15_2005", "TCE_CV_S15.RTM"},   {"PopS16", "TFrmSaude16_2005", "TCE_CV_S16.RTM"},
    };
    int item = 1;
    for (const auto &r : rows) {
        t.push_back({QString::fromLatin1(r.popup), QString::fromLatin1(r.form), QString::fromLatin1(r.file),
                     u"MenuItem%1"_s.arg(item), u"MenuItem%1"_s.arg(item + 2), {}, {}});
        item += 3;
    }
    for (LayoutPopup &p : t)
        if (p.popup == u"PopE2"_s) {
            p.formAbove2005 = u"TFrmEnsino2_2006"_s;
            p.fileAbove2005 = u"TCE_CV_E2_2006.RTM"_s;
        }
    return t;
}

} // namespace

const std::vector<LayoutPopup> &LayoutPopupTable::all()
{
    static const std::vector<LayoutPopup> popups = build();
    return popups;
}

std::optional<LayoutPopup> LayoutPopupTable::find(const QString &popup, int fiscalYear)
{
    for (LayoutPopup p : all()) {
        if (p.popup != popup)
            continue;
        if (fiscalYear > 2005) {
            if (!p.formAbove2005.isEmpty())
                p.formClass = p.formAbove2005;
            if (!p.fileAbove2005.isEmpty())
                p.templateFile = p.fileAbove2005;
        }
        return p;
    }
    return std::nullopt;
}

} // namespace tcecv::app
