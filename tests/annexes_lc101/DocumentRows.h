#pragma once
#include "platform/report/Document.h"
#include <QList>
#include <QStringList>

namespace tcecv::testing {

/// The detail rows of a laid-out report read back as text: a row starts at each text printed by
/// `anchor`; each cell holds what one source printed in that row (lines joined by "\n", empty
/// when it printed nothing). All pages, in order.
QList<QStringList> detailRows(const tcecv::report::Document &document, const QString &anchor,
                              const QStringList &sources);

/// What a component printed on a page, lines joined by "\n"; empty when nothing.
QString textOf(const tcecv::report::Document &document, int page, const QString &source);

} // namespace tcecv::testing
