#pragma once
#include "Currency.h"
#include "DatasetState.h"
#include "Field.h"
#include "FieldDef.h"
#include "FilterExpression.h"
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tcecv::db {
class Connection;
}

namespace tcecv::dataset {

/// An in-memory table: rows read from SQL, from a file or typed, edited in memory, with an
/// optional current index, filter, calculated and lookup fields, and sum aggregates.
///
/// Rows keep their insertion order; with an index current they are seen in index order
/// (ascending, nulls first, ties in insertion order). Filters hide rows from navigation,
/// RecNo, RecordCount and aggregates, never from SaveToFile.
class ClientDataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(ClientDataset &)>;
    using Predicate = std::function<bool(ClientDataset &)>;

    explicit ClientDataset(QObject *parent = nullptr);
    explicit ClientDataset(const QString &name, QObject *parent = nullptr);
    ~ClientDataset() override;

    /// The component name that error texts carry ("qrAtualiza: Field 'X' not found").
    QString name() const { return objectName(); }
    void setName(const QString &name) { setObjectName(name); }

    // Fields ----------------------------------------------------------------------------------
    /// Removes every field (dataset closed).
    void clearFields();
    /// Adds a field (dataset closed); fields added before opening are persistent.
    Field addField(const FieldDef &def);
    int fieldCount() const { return int(m_fields.size()); }
    const std::vector<FieldDef> &fieldDefs() const { return m_fields; }
    const FieldDef &fieldDef(int index) const { return m_fields.at(size_t(index)); }
    Field field(int index) const;
    /// Raises "<name>: Field 'X' not found" when absent; names are case-insensitive.
    Field fieldByName(const QString &name) const;
    std::optional<Field> findField(const QString &name) const;
    int fieldIndex(const QString &name) const; ///< -1 when absent
    void setFieldRequired(int index, bool on);
    void setFieldDisplayFormat(int index, const QString &format);

    // Opening ---------------------------------------------------------------------------------
    /// Opens empty with the fields defined so far.
    void createDataSet();
    void setConnection(tcecv::db::Connection *connection) { m_connection = connection; }
    tcecv::db::Connection *connection() const { return m_connection; }
    /// The SELECT to run on open; named parameters ":NAME" (dataset closed to take effect).
    void setCommandText(const QString &sql) { m_commandText = sql; }
    QString commandText() const { return m_commandText; }
    /// Sets a parameter (name case-insensitive); the QVariant's type is the parameter's type.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    QStringList paramNames() const;
    void clearParams() { m_params.clear(); }
    /// Runs the command text and fetches every row into memory; internally calculated fields
    /// are computed once per row, in fetch order. No-op when already open.
    void open();
    /// Opens as open() does, but returns before the rows are in: they are fetched as they are
    /// asked for (hasRecord, setRecNo, the current row's values), so that a long list is laid out
    /// while the database still sends it. Anything else that reads the rows (a count, a locate,
    /// a sum, an edit) fetches them all first. With internally calculated fields it is open().
    /// With an index, a row arriving out of its order raises RowsOutOfOrder (see there).
    void openStreaming();
    /// True while rows are still to come from an openStreaming().
    bool isStreaming() const { return bool(m_pending); }
    /// Whether the visible row `recNo` (1-based) exists; while streaming it fetches up to it.
    bool hasRecord(int recNo);
    /// Fetches every row still to come; a no-op when none is.
    void completeFetch();
    /// Drops the rows and any pending edit; fields created by the last open or load go too.
    void close();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }

    // Navigation ------------------------------------------------------------------------------
    void first();
    void next();   ///< at the last row sets eof() and stays there
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const;          ///< 1-based in the current order and filter; 0 when empty
    void setRecNo(int recNo);
    /// Moves to the first row whose fields ("F1;F2") equal the values exactly (text case-sensitive).
    bool locate(const QString &keyFields, const QVariantList &values);
    bool locate(const QString &keyField, const QVariant &value) { return locate(keyField, QVariantList{value}); }
    /// The plain value (as Field::value) of a field of the visible row at a 1-based position in
    /// the current order, without moving the cursor; the row being edited reads its pending values.
    QVariant valueAt(int recNo, int index) const;
    /// The result field of the first visible row whose key fields equal the values; the cursor stays.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const;

    // Editing ---------------------------------------------------------------------------------
    void edit();
    void append();
    /// Starts a new row that, when posted, stands before the current row in insertion order.
    void insert();
    /// Checks required fields, computes internally calculated fields and stores the row.
    void post();
    void cancel();
    /// Removes the current row; the next row becomes current (at the end: the last row, with eof()).
    void deleteRecord();
    void setAfterInsert(Handler handler) { m_afterInsert = std::move(handler); }
    /// Computes calculated fields (state CalcFields, whenever read) and internally calculated
    /// fields (state InternalCalc, once per fetched or posted row).
    void setOnCalcFields(Handler handler) { m_onCalcFields = std::move(handler); }
    /// Says that the calculation handler reads only the row, never the database: rows are then
    /// fetched on a worker while this thread calculates, as for datasets without calculated fields.
    void setCalcReadsOnlyTheRow(bool on) { m_calcReadsOnlyTheRow = on; }

    // Indexes ---------------------------------------------------------------------------------
    void clearIndexDefs();
    void addIndexDef(const QString &name, const QString &fields);
    /// Makes an index current (empty name: insertion order).
    void setIndexName(const QString &name);
    QString indexName() const { return m_indexName; }
    /// Orders by a field list without a named index.
    void setIndexFieldNames(const QString &fields);

    // Filters ---------------------------------------------------------------------------------
    void setFilter(const QString &filter);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    /// A filter in code, asked for each row while filtered; it reads the row through the dataset's
    /// fields (state Filter). Combined with the text filter by AND.
    void setFilterPredicate(Predicate predicate);

    // Aggregates ------------------------------------------------------------------------------
    /// Adds an aggregate such as "SUM(CREDI)" or "COUNT(*)" over the rows that pass the filter.
    void addAggregate(const QString &name, const QString &expression);
    void clearAggregates() { m_aggregates.clear(); }
    void setAggregatesActive(bool on) { m_aggregatesActive = on; }
    bool aggregatesActive() const { return m_aggregatesActive; }
    /// The aggregate's value (a sum of no rows is 0); null while aggregates are inactive.
    QVariant aggregateValue(const QString &name) const;
    double aggregateAsFloat(const QString &name) const;
    Currency aggregateAsCurrency(const QString &name) const;

    // Files -----------------------------------------------------------------------------------
    /// Writes the fields, index definitions, every row (filter ignored) and their insertion order;
    /// posts a pending edit. The file is replaced whole or not at all, under its lock file
    /// (DatasetFileLock), so workstations sharing a directory write it one at a time.
    void saveToFile(const QString &path);
    /// Replaces the dataset with a file's fields and rows and opens it with the current index
    /// and filter. Persistent fields take the file's values by name; the file's index
    /// definitions are added to those of the dataset. After a failed load of a file that exists,
    /// this dataset refuses to save over it (it may hold data that a newer program can read).
    void loadFromFile(const QString &path);

    // Updates ---------------------------------------------------------------------------------
    /// The table that applyUpdates writes; empty: the table of the columns read.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    /// The fields that identify a row of the update table ("INS;ANEXO;ANO;MES").
    void setKeyFields(const QString &fields) { m_keyFields = fields; }
    /// Number of rows inserted, changed or deleted since the last open or apply.
    int changeCount() const;
    /// Writes the pending inserts, updates and deletes in one transaction; all or nothing.
    /// Returns the number of rows written; raises on the first failure after rolling back.
    int applyUpdates(int maxErrors = -1);

    // Row access for Field --------------------------------------------------------------------
    /// The stored value of a field of the active row (null when none).
    QVariant storedValue(int index) const;
    void setStoredValue(int index, const QVariant &value);

signals:
    void dataChanged();    ///< rows, order or filter changed
    void currentChanged(); ///< the cursor moved
    void stateChanged();

private:
    enum class RowStatus { Unmodified, Inserted, Modified };
    struct Record {
        std::vector<QVariant> values;
        qint64 rank = 0; ///< insertion order
        RowStatus status = RowStatus::Unmodified;
        std::vector<QVariant> original; ///< values as read, kept on the first change
    };
    struct Aggregate {
        QString name;
        QString function; ///< SUM, COUNT, MIN, MAX, AVG
        QString field;    ///< empty for COUNT(*)
    };
    enum class Reposition { First, KeepCurrent };

    void checkActive() const;
    void checkOpen() const;
    void checkBrowseMode();
    void checkFieldsEditable() const;
    void setState(DatasetState state);
    void bump();
    void openWithRows(std::vector<std::unique_ptr<Record>> rows);
    void rebuildView(Reposition how);
    void compileFilter();
    /// Sets the index by name or by fields (one of them empty); a bad one leaves the old in force.
    void changeIndex(const QString &indexName, const QString &fields);
    void resolveIndex();
    bool passesFilter(Record &record) const;
    bool indexLess(const Record *a, const Record *b) const;
    size_t viewInsertPosition(const Record *record) const;
    void assignRank(Record &record, const Record *before);
    std::vector<QVariant> *activeValues() const;
    QVariant valueOf(int index, std::vector<QVariant> *values) const;
    void ensureCalculated(std::vector<QVariant> *values) const;
    void runInternalCalc(std::vector<QVariant> &values);
    QVariant lookupFieldValue(const FieldDef &def) const;
    QVariant lookupStored(const QStringList &keyFields, const QVariantList &values, int resultIndex) const;
    std::vector<int> resolveFieldList(const QString &fields) const;
    void removeAutoFields();
    void openFromSql(bool streaming = false);
    /// Converts the next rows of a streaming open into the dataset; the last one ends it.
    /// `reader`: the rows are read as they come, so a row out of order raises RowsOutOfOrder.
    void fetchMore(bool reader);
    /// Adds a streamed row in place, or only keeps it once the order is broken.
    void appendStreamed(std::unique_ptr<Record> record, bool reader);
    /// After the last streamed row: sorts them all when one broke the order.
    void streamEnded();
    /// What a streaming open still reads from: its statement and the worker fetching ahead.
    struct PendingFetch;
    struct PendingFetchDeleter {
        void operator()(PendingFetch *pending) const;
    };

    // Field definitions
    std::vector<FieldDef> m_fields;
    std::vector<bool> m_autoField; ///< created by open or load, removed by close
    bool m_hasInternalCalc = false;
    bool m_calcReadsOnlyTheRow = false;

    // Rows
    std::vector<std::unique_ptr<Record>> m_rows; ///< insertion order, rank ascending
    std::vector<Record *> m_view;                ///< visible rows in the current order
    std::vector<std::vector<QVariant>> m_deleted; ///< originals of deleted rows, for applyUpdates
    int m_cur = -1;
    bool m_eof = true;
    bool m_bof = true;
    DatasetState m_state = DatasetState::Inactive;
    quint64 m_generation = 0;

    // Editing
    std::vector<QVariant> m_buffer;
    Record *m_editTarget = nullptr;
    Record *m_insertBefore = nullptr;
    bool m_insertAppend = false;
    mutable std::vector<QVariant> *m_override = nullptr; ///< the row a handler or filter is looking at
    mutable std::vector<QVariant> m_calcValues;
    mutable const void *m_calcFor = nullptr;
    mutable quint64 m_calcEpoch = 0;
    Handler m_afterInsert;
    Handler m_onCalcFields;

    // Index
    std::vector<std::pair<QString, QString>> m_indexDefs;
    QString m_indexName;
    QString m_indexFieldNames;
    std::vector<int> m_indexFields;

    // Filter
    QString m_filterText;
    bool m_filtered = false;
    FilterExpression m_filterExpr;
    bool m_filterCompiled = false;
    Predicate m_predicate;

    // Aggregates
    std::vector<Aggregate> m_aggregates;
    bool m_aggregatesActive = false;

    // Lookup cache: key fields → (generation, key → row)
    struct LookupCache {
        quint64 generation = ~quint64(0);
        std::vector<int> fields;
        QHash<QString, const Record *> rows;
    };
    mutable std::map<QString, LookupCache> m_lookupCaches;

    // Source
    std::unique_ptr<PendingFetch, PendingFetchDeleter> m_pending;
    bool m_streamDisordered = false; ///< a streamed row broke the index order: sort when all are in
    bool m_inFetch = false;          ///< converting streamed rows (their calculation runs)
    tcecv::db::Connection *m_connection = nullptr;
    QString m_commandText;
    std::map<QString, QVariant> m_params;
    QString m_updateTable;
    QString m_keyFields;

    // Files
    QSet<QString> m_unreadableFiles; ///< absolute paths whose last load failed
};

} // namespace tcecv::dataset
