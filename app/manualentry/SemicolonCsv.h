#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace tcecv::app {

/// The lines of a spreadsheet saved as CSV with ";" between cells (UTF-8, an optional byte-order
/// mark), as the imports of typed values read them.
struct SemicolonCsvRow {
    int lineNumber = 0; ///< 1-based, in the file
    QStringList cells;  ///< unquoted and trimmed
};

/// The non-blank lines of the file; trailing empty cells beyond `columns` (which some
/// spreadsheets add) are dropped, and a first line whose first cell is `heading` (any case) is
/// left out.
std::vector<SemicolonCsvRow> readSemicolonCsv(const QByteArray &bytes, int columns, const QString &heading);

} // namespace tcecv::app
