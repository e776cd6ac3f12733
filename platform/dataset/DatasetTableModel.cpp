/*
 * Shows a ClientDataset as a Qt table: rows are records, columns come from DatasetColumn entries
 * found by field name on each call. The row count is cached and the model resets when the
 * dataset's count changes; cell edits go through the dataset's edit and post, reporting editFailed
 * or rowEdited.
 */
#include "DatasetTableModel.h"
#include "ClientDataset.h"
#include "DatasetError.h"
#include "DisplayFormat.h"
#include "TypedAmount.h"
#include "ValueConvert.h"

namespace tcecv::dataset {

DatasetTableModel::DatasetTableModel(ClientDataset &dataset, std::vector<DatasetColumn> columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
    , m_columns(std::move(columns))
{
    // The view sees this cached count until datasetChanged sees a different one.
    m_rows = m_dataset.isActive() ? m_dataset.recordCount() : 0;
    connect(&m_dataset, &ClientDataset::dataChanged, this, &DatasetTableModel::datasetChanged);
    connect(&m_dataset, &ClientDataset::stateChanged, this, &DatasetTableModel::datasetChanged);
}

void DatasetTableModel::datasetChanged()
{
    const int rows = m_dataset.isActive() ? m_dataset.recordCount() : 0;
    if (rows != m_rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    } else if (rows > 0) {
        // Same rows: repaint without losing the grid's current cell.
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

int DatasetTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DatasetTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

int DatasetTableModel::fieldOf(int column) const
{
    // Looked up by name on each call, so columns follow fields rebuilt by a reopen; an unknown
    // name throws fieldNotFound, which data and setData catch.
    const int f = m_dataset.fieldIndex(m_columns.at(size_t(column)).field);
    if (f < 0)
        throw DatasetError::fieldNotFound(m_dataset.name(), m_columns.at(size_t(column)).field);
    return f;
}

QVariant DatasetTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows || !m_dataset.isActive())
        return {};
    try {
        const int f = fieldOf(index.column());
        const FieldDef &def = m_dataset.fieldDef(f);
        if (role == Qt::TextAlignmentRole)
            return isNumericType(def.type) ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter))
                                           : QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Dataset record numbers start at 1, grid rows at 0.
        const QVariant v = m_dataset.valueAt(index.row() + 1, f);
        if (!v.isValid() || v.isNull())
            return QString();
        if (isNumericType(def.type)) {
            // A display format applies only to DisplayRole; the edit text keeps the exact value.
            if (role == Qt::DisplayRole && !def.displayFormat.isEmpty())
                return v.typeId() == qMetaTypeId<Currency>() ? DisplayFormat::format(def.displayFormat, v.value<Currency>())
                                                             : DisplayFormat::format(def.displayFormat, v.toDouble());
            // Edited with a decimal comma, as typed.
            QString text = v.typeId() == qMetaTypeId<Currency>() ? v.value<Currency>().toString() : v.toString();
            // A Currency 1234.5 shows as "1234,5" with no thousands separator, the form
            // parseTypedAmount reads back.
            return text.replace(u'.', u',');
        }
        if (def.type == FieldType::Date)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    } catch (const DatasetError &) {
        return {};
    }
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(m_columns.size()) ? m_columns[size_t(section)].title : QString();
    return {};
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const DatasetColumn &c = m_columns.at(size_t(index.column()));
    const int field = m_dataset.fieldIndex(c.field);
    // Only Data fields of columns not marked read-only take typing; calculated fields stay
    // read-only.
    if (!c.readOnly && field >= 0 && m_dataset.fieldDef(field).kind == FieldKind::Data)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DatasetTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_rows || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    try {
        const int f = fieldOf(index.column());
        const FieldDef &def = m_dataset.fieldDef(f);
        QVariant typed = value;
        if (isNumericType(def.type) && value.typeId() == QMetaType::QString) {
            // "1.234,56" as users type it; what cannot be read so is refused here, before the
            // field's own conversion could take a thousands dot for a decimal point.
            const QString text = value.toString();
            const auto amount = parseTypedAmount(text);
            if (!amount && text == data(index, Qt::EditRole).toString())
                return true; // an editor left as it opened on an older, finer value: nothing typed
            if (!amount)
                throw DatasetError::invalidFloat(text.trimmed());
            typed = QVariant::fromValue(*amount);
        }
        // Edits move to the row, set the field, run the optional beforePost callback and post; any
        // failure cancels so the dataset leaves edit mode, and only DatasetError becomes
        // editFailed with false.
        m_dataset.setRecNo(row + 1);
        m_dataset.edit();
        try {
            m_dataset.field(f).setValue(typed);
            if (m_beforePost)
                m_beforePost(m_dataset);
            m_dataset.post();
        } catch (...) {
            m_dataset.cancel();
            throw;
        }
    } catch (const DatasetError &e) {
        emit editFailed(e.message());
        return false;
    }
    emit rowEdited(row);
    return true;
}

} // namespace tcecv::dataset
