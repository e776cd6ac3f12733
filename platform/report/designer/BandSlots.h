#pragma once
#include "ComponentRef.h"
#include "platform/report/ReportModel.h"
#include <QString>
#include <vector>

namespace tcecv::report::designer {

/// One editable band of a layout with its caption in the designer.
struct BandSlot {
    const Band* band = nullptr;
    QString caption; ///< what the band is, in the user's words ("Cabeçalho", "Detalhe", ...)
    QString name;    ///< the band's component name (ppHeaderBand1), shown in small print; may be empty
};

/// Bands in the order the designer shows them: page header, title, group headers (outermost first),
/// detail, group footers (innermost first), summary, page footer, then the bands of each sub-report.
std::vector<BandSlot> bandSlots(const ReportLayout& layout);

/// The band at a `bandSlots` index in a mutable layout; null when out of range.
Band* bandAt(ReportLayout& layout, int index);

/// The component a reference points at; null when out of range.
Component* componentAt(ReportLayout& layout, const ComponentRef& ref);
const Component* componentAt(const ReportLayout& layout, const ComponentRef& ref);

/// Reference of the first component with this name (case-insensitive); band -1 when absent.
ComponentRef findRef(const ReportLayout& layout, const QString& name);

/// Whether any component of the layout, sub-reports included, carries this name (case-insensitive).
bool nameInUse(const ReportLayout& layout, const QString& name);

} // namespace tcecv::report::designer
