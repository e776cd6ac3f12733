#pragma once
#include "Pipeline.h"
#include <QHash>
#include <QList>

namespace tcecv::report {

/// Pipeline over rows held in memory; used by tests and small computed lists.
class MemoryPipeline : public Pipeline {
public:
    MemoryPipeline(QString name, QStringList fields);

    /// Appends a row; values beyond the field list are dropped, missing ones are null.
    void addRow(QVariantList values);
    void clear();

    QString name() const override { return m_name; }
    QStringList fieldNames() const override { return m_fields; }
    int rowCount() const override { return int(m_rows.size()); }
    int position() const override { return m_pos; }
    void seek(int row) override;
    int fieldIndex(const QString& field) const override;
    QVariant value(int index) const override;
    using Pipeline::value;

private:
    QString m_name;
    QStringList m_fields;
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
    int m_pos = 0;
};

} // namespace tcecv::report
