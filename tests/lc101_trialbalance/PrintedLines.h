#pragma once
#include "platform/report/Document.h"
#include <QList>
#include <QStringList>

namespace tcecv::testing {

/// The trial balance's lines as printed, in order over all pages: each detail line as
/// code, name and the six amounts; each class total as "TOTAL DO SISTEMA", "" and the six
/// totals. A blank amount reads "".
QList<QStringList> printedLines(const tcecv::report::Document &document);

} // namespace tcecv::testing
