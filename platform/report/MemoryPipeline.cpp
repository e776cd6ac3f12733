/*
 * Holds rows as value lists in memory and serves them one at a time at a cursor. Field names map
 * case-insensitively to column positions, and value() reads that column of the row under the
 * cursor.
 */
#include "MemoryPipeline.h"
#include <algorithm>

namespace tcecv::report {

MemoryPipeline::MemoryPipeline(QString name, QStringList fields)
    : m_name(std::move(name)), m_fields(std::move(fields))
{
    for (int i = 0; i < m_fields.size(); ++i)
        m_index.insert(m_fields[i].toLower(), i);
}

void MemoryPipeline::addRow(QVariantList values)
{
    values.resize(m_fields.size());
    m_rows.append(std::move(values));
}

void MemoryPipeline::clear()
{
    m_rows.clear();
    m_pos = 0;
}

void MemoryPipeline::seek(int row)
{
    // The cursor may rest one past the last row, where value() yields null; clear() resets it to
    // 0.
    m_pos = std::clamp(row, 0, int(m_rows.size()));
}

int MemoryPipeline::fieldIndex(const QString& field) const
{
    return m_index.value(field.toLower(), -1);
}

QVariant MemoryPipeline::value(int index) const
{
    if (index < 0 || index >= m_fields.size() || m_pos >= m_rows.size()) return {};
    return m_rows[m_pos][index];
}

} // namespace tcecv::report
