#include "DatasetPipeline.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/ValueConvert.h"

namespace tcecv::frame {

DatasetPipeline::DatasetPipeline(const QString &name, tcecv::dataset::ClientDataset &dataset)
    : m_name(name), m_dataset(dataset)
{
}

QStringList DatasetPipeline::fieldNames() const
{
    QStringList names;
    for (const auto &def : m_dataset.fieldDefs())
        names << def.name;
    return names;
}

int DatasetPipeline::rowCount() const
{
    return m_dataset.isActive() ? m_dataset.recordCount() : 0;
}

bool DatasetPipeline::hasRow(int row) const
{
    return m_dataset.isActive() && row >= 0 && m_dataset.hasRecord(row + 1);
}

int DatasetPipeline::position() const
{
    if (!m_dataset.isActive() || m_pastEnd || m_dataset.isEmpty())
        return rowCount();
    return m_dataset.recNo() - 1;
}

void DatasetPipeline::seek(int row)
{
    if (!m_dataset.isActive())
        return;
    // Rows still streaming in are fetched up to this one; past the last, the count is final.
    const int recNo = qMax(row, 0) + 1;
    m_pastEnd = !m_dataset.hasRecord(recNo);
    const int count = m_pastEnd ? m_dataset.recordCount() : recNo;
    // Past the end the dataset stays on its last row, as the summary reads it.
    if (count == 0)
        return;
    m_dataset.setRecNo(count);
}

int DatasetPipeline::fieldIndex(const QString &field) const
{
    return m_dataset.fieldIndex(field);
}

QVariant DatasetPipeline::value(int index) const
{
    if (index < 0 || index >= m_dataset.fieldCount() || !m_dataset.isActive() || m_pastEnd || m_dataset.isEmpty())
        return {};
    // What Field::value gives, without a field handle per value of every row.
    return tcecv::dataset::ValueConvert::toPlain(m_dataset.fieldDef(index), m_dataset.storedValue(index));
}

} // namespace tcecv::frame
