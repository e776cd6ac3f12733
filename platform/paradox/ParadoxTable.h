#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace tcecv::paradox {

/// A Paradox table (.DB) read whole into memory: field names and rows. Texts come decoded from
/// the table's Windows code page; integers as int, numbers and currency as double; an empty
/// field as a null QVariant. Deleted records are skipped.
class ParadoxTable {
public:
    /// Reads the table; ParadoxError naming the file when it cannot be opened or is not a table.
    static ParadoxTable read(const QString &path);

    const QStringList &fieldNames() const { return m_fields; }
    /// Position of a field (case-insensitive), -1 when absent.
    int fieldIndex(const QString &name) const;
    int rowCount() const { return int(m_rows.size()); }
    const std::vector<QVariant> &row(int r) const { return m_rows.at(size_t(r)); }
    QVariant value(int r, const QString &field) const;

private:
    QStringList m_fields;
    std::vector<std::vector<QVariant>> m_rows;
};

} // namespace tcecv::paradox
