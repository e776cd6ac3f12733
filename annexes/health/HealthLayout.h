#pragma once
#include "platform/report/ReportModel.h"
#include <QList>
#include <QString>

// Layout pieces the health annexes share: the two-line title under the common header and the
// framed cells of their multi-level column headings.
namespace tcecv::annexes::healthlayout {

/// Line height of the 8 pt texts, in mm.
inline constexpr double kLine = 3.6;

/// The common header with a two-line title; the month label `MesRef` goes under the title.
/// Returns the y below the block.
double addHeader(tcecv::report::Band &pageHeader, double width, const QString &annexLabel, const QString &title1,
                 const QString &title2);

/// The header of the paid-expense annexes (13 and 13A): their two-line title and the section
/// label "I. ESPECIFICAÇÃO DAS DESPESAS PAGAS". Returns the y below the section label.
double addPaidExpenseHeader(tcecv::report::Band &pageHeader, double width, const QString &annexLabel);

/// A bold heading caption centred in the cell (x, y, w, h); "\n" breaks lines.
void addHeadingCell(tcecv::report::Band &band, const QString &name, double x, double y, double w, double h,
                    const QString &caption);

/// A horizontal rule from x1 to x2.
void addRule(tcecv::report::Band &band, const QString &name, double x1, double x2, double y);

/// A vertical rule of the header (fixed height).
void addPost(tcecv::report::Band &band, const QString &name, double x, double y, double h);

/// The footer band: one rule closing the grid.
tcecv::report::Band closingFooter(double width);

/// A right-aligned amount of a pipeline field in a grid cell between two edges.
tcecv::report::Component amountText(const QString &name, double left, double right, double y, double h,
                                    const QString &pipeline, const QString &field);

/// A left-aligned text of a pipeline field in a grid cell between two edges.
tcecv::report::Component cellText(const QString &name, double left, double right, double y, double h,
                                  const QString &pipeline, const QString &field,
                                  tcecv::report::HAlign align = tcecv::report::HAlign::Left);

} // namespace tcecv::annexes::healthlayout
