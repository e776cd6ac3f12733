#pragma once
#include "DatasetColumn.h"
#include <QAbstractTableModel>
#include <functional>
#include <vector>

namespace tcecv::dataset {

class ClientDataset;

/// A table model over the visible rows of a dataset, in its current order and filter, showing
/// some of its fields. A typed value goes through the dataset's edit, field assignment and post;
/// a value the field cannot take (a non-number in an amount) is refused and reported.
class DatasetTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Handler = std::function<void(ClientDataset &)>;

    DatasetTableModel(ClientDataset &dataset, std::vector<DatasetColumn> columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    /// Runs inside the edit of a typed value, after the assignment and before the post.
    void setBeforePost(Handler handler) { m_beforePost = std::move(handler); }
    ClientDataset &dataset() const { return m_dataset; }

signals:
    /// A typed value was refused; the message is the dataset's error text.
    void editFailed(const QString &message);
    /// A typed value was posted to the row (0-based) of the grid.
    void rowEdited(int row);

private:
    void datasetChanged();
    int fieldOf(int column) const;

    ClientDataset &m_dataset;
    std::vector<DatasetColumn> m_columns;
    Handler m_beforePost;
    int m_rows = 0;
};

} // namespace tcecv::dataset
