#pragma once
#include "platform/report/Pipeline.h"

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::frame {

/// A report pipeline over a client dataset: the rows it shows in its current order and filter.
/// Money reads as dataset::Currency, so the report formats and sums it exactly; floating fields read as double.
class DatasetPipeline : public tcecv::report::Pipeline {
public:
    DatasetPipeline(const QString &name, tcecv::dataset::ClientDataset &dataset);

    QString name() const override { return m_name; }
    QStringList fieldNames() const override;
    int rowCount() const override;
    bool hasRow(int row) const override;
    int position() const override;
    void seek(int row) override;
    int fieldIndex(const QString &field) const override;
    QVariant value(int index) const override;
    using tcecv::report::Pipeline::value;

    tcecv::dataset::ClientDataset &dataset() const { return m_dataset; }

private:
    QString m_name;
    tcecv::dataset::ClientDataset &m_dataset;
    bool m_pastEnd = false;
};

} // namespace tcecv::frame
