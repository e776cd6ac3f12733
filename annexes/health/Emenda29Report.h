#pragma once
#include "annex_frame/Annex.h"
#include "annex_frame/ColumnTable.h"

namespace tcecv::annexes::emenda29 {

/// Traits shared by the Emenda 29 annexes: the period starts on 2 January, the city as stored
/// over today's long date, the labels under their own names.
tcecv::frame::AnnexTraits traits(const QString &caption);

/// The bands of an Emenda 29 list: state over court, no emblem and no annex label; the entity,
/// the month and `title`; two-level headings with "E M P E N H O" over `commitmentFrom` and the
/// two columns after it; "TOTAL GERAL" of `amountColumn` (the last column); city, date and
/// signatures, without observation.
void addBands(tcecv::report::ReportLayout &layout, const tcecv::frame::ColumnTable &grid, const QString &title,
              const QStringList &captions, int commitmentFrom);

/// A portrait Letter layout named `name`.
tcecv::report::ReportLayout listLayout(const QString &name, tcecv::report::NoDataBehaviour noData);

/// Detail cells a point smaller than the header, so that nine columns fit a portrait page.
inline constexpr double kCellPt = 7;

} // namespace tcecv::annexes::emenda29
