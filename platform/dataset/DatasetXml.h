#pragma once
#include <QString>

namespace tcecv::dataset {

/// Names and version of the dataset file format (XML, UTF-8).
namespace DatasetXml {
inline constexpr int Version = 1; ///< the newest format this program writes and reads
inline const QString Root = QStringLiteral("DATAPACKET");
inline const QString Metadata = QStringLiteral("METADATA");
inline const QString Fields = QStringLiteral("FIELDS");
inline const QString Field = QStringLiteral("FIELD");
inline const QString Indexes = QStringLiteral("INDEXES");
inline const QString Index = QStringLiteral("INDEX");
inline const QString RowData = QStringLiteral("ROWDATA");
inline const QString Row = QStringLiteral("ROW");
inline const QString Value = QStringLiteral("V");
} // namespace DatasetXml

} // namespace tcecv::dataset
