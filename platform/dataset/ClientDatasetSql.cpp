// Opening from SQL and writing changes back, through the database layer.
#include "ClientDataset.h"
#include "DatasetError.h"
#include "RowPrefetcher.h"
#include "RowsOutOfOrder.h"
#include "ValueConvert.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include <QRegularExpression>

namespace tcecv::dataset {

namespace {

using tcecv::db::FieldInfo;

// Maps a database column description to a field definition, using the column's name as the field
// name and its relation as the field origin; the type comes from the switch below, and only
// numeric and character columns also set scale, precision or size.
FieldDef defFromColumn(const FieldInfo &info)
{
    FieldDef d;
    d.name = info.name;
    d.origin = info.relation;
    switch (info.type) {
    case FieldInfo::Type::Integer: d.type = FieldType::Integer; break;
    case FieldInfo::Type::BigInt: d.type = FieldType::LargeInt; break;
    case FieldInfo::Type::Numeric:
        d.type = FieldType::Bcd;
        // The field keeps the column's scale negated, so a column scale of -2 gives a Bcd field
        // with scale 2, and bindable later sends Numeric{stored, -2} back.
        d.scale = -info.scale;
        // Precision follows the column's storage length: 2 bytes or less give 4 digits, up to 4
        // give 9, anything longer 18; a length 8, scale -2 column becomes Bcd(18, 2).
        d.precision = info.length <= 2 ? 4 : (info.length <= 4 ? 9 : 18);
        break;
    case FieldInfo::Type::Float:
    case FieldInfo::Type::Double: d.type = FieldType::Float; break;
    case FieldInfo::Type::Char:
    case FieldInfo::Type::VarChar:
        d.type = FieldType::String;
        d.size = info.length;
        break;
    case FieldInfo::Type::Date: d.type = FieldType::Date; break;
    case FieldInfo::Type::Time:
    // Time columns also become Timestamp fields; rawValue turns a read QTime into a date-time on
    // 1899-12-30 so it fits that field.
    case FieldInfo::Type::Timestamp: d.type = FieldType::Timestamp; break;
    case FieldInfo::Type::TextBlob:
    case FieldInfo::Type::Unknown: d.type = FieldType::Memo; break;
    case FieldInfo::Type::Blob: d.type = FieldType::Blob; break;
    case FieldInfo::Type::Boolean: d.type = FieldType::Boolean; break;
    }
    return d;
}

// True only when an integer or numeric column lands in a Currency or Bcd field; such values are
// read with q.numeric and rescaled as integers in fetchedValue instead of going through q.value.
bool exactColumn(const FieldInfo &info, const FieldDef &def)
{
    const bool exactSource = info.type == FieldInfo::Type::Numeric || info.type == FieldInfo::Type::Integer
        || info.type == FieldInfo::Type::BigInt;
    return exactSource && (def.type == FieldType::Currency || def.type == FieldType::Bcd);
}

// A column's value as the database layer reads it (exact numbers as Numeric).
QVariant rawValue(tcecv::db::Query &q, int column, const FieldInfo &info, const FieldDef &def)
{
    // A NULL column gives an invalid QVariant, which fetchedValue passes on, so the record's slot
    // stays null.
    if (q.isNull(column))
        return {};
    if (exactColumn(info, def))
        return QVariant::fromValue(q.numeric(column));
    QVariant v = q.value(column);
    if (info.type == FieldInfo::Type::Time && v.typeId() == QMetaType::QTime)
        v = QDateTime(QDate(1899, 12, 30), v.toTime());
    return v;
}

// Turns a value read by rawValue into the field's stored form; it runs on the converting thread
// while rawValue may run on the prefetcher's worker.
QVariant fetchedValue(const QVariant &raw, const FieldInfo &info, const FieldDef &def)
{
    if (raw.isNull())
        return {};
    if (exactColumn(info, def)) {
        const tcecv::db::Numeric n = raw.value<tcecv::db::Numeric>();
        // Currency fields take the Numeric rescaled to 4 decimals, wrapped as Currency, before the
        // usual stored conversion.
        if (def.type == FieldType::Currency)
            return ValueConvert::toStored(def, QVariant::fromValue(Currency::fromScaled(n.toScaled(4))));
        // A Bcd field keeps the number as a qlonglong scaled to def.scale decimals, the same
        // integer that bindable reads back with exponent -def.scale.
        return qlonglong(n.toScaled(def.scale));
    }
    return ValueConvert::toStored(def, raw);
}

// The value as the database layer binds it (exact fixed point as Numeric).
QVariant bindable(const FieldDef &def, const QVariant &stored)
{
    // An invalid or null stored value binds as an invalid QVariant; Currency and Bcd values are
    // read as scaled integers and sent as Numeric with exponent -4 or -scale, other types pass
    // unchanged.
    if (!stored.isValid() || stored.isNull())
        return {};
    if (def.type == FieldType::Currency)
        return QVariant::fromValue(tcecv::db::Numeric{stored.toLongLong(), -4});
    if (def.type == FieldType::Bcd)
        return QVariant::fromValue(tcecv::db::Numeric{stored.toLongLong(), -def.scale});
    return stored;
}

// Table and column names are pasted into SQL text, so they must start with a letter and hold only
// letters, digits, '_' or '$'; anything else throws DatasetError, and the result is upper-cased,
// so "nome" becomes "NOME".
QString checkedIdentifier(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]*$"));
    if (!re.match(name).hasMatch())
        throw DatasetError(QStringLiteral("Invalid table or column name '%1'").arg(name));
    return name.toUpper();
}

} // namespace

// The statement of an open from SQL and how its columns land in the fields.
struct ClientDataset::PendingFetch {
    explicit PendingFetch(tcecv::db::Connection &connection) : query(connection) {}
    ~PendingFetch() { prefetcher.reset(); } // its worker reads the query

    tcecv::db::Query query;
    // Column descriptions in column order, filled once after exec and read by fetch and record.
    std::vector<FieldInfo> infos;
    std::vector<int> target; ///< field of each column, -1 when none
    // Stays null when rows are fetched on the calling thread because internal calc handlers may
    // read the database.
    std::unique_ptr<RowPrefetcher> prefetcher;

    // Advances the query one row and fills only the slots of columns that feed a field; returns
    // false at the end of the result. It runs on the prefetcher's worker or, without a prefetcher,
    // on the calling thread.
    bool fetch(RowPrefetcher::Row &raw, const std::vector<FieldDef> &fields)
    {
        if (!query.next())
            return false;
        const int columns = int(infos.size());
        raw.resize(size_t(columns));
        for (int c = 0; c < columns; ++c)
            if (target[size_t(c)] >= 0)
                raw[size_t(c)] = rawValue(query, c, infos[size_t(c)], fields[size_t(target[size_t(c)])]);
        return true;
    }

    // Builds a record with a slot for every field, so fields no column feeds, such as calculated
    // ones, start null.
    std::unique_ptr<Record> record(const RowPrefetcher::Row &raw, const std::vector<FieldDef> &fields) const
    {
        auto rec = std::make_unique<Record>();
        rec->values.resize(fields.size());
        for (size_t c = 0; c < infos.size(); ++c)
            if (target[c] >= 0)
                rec->values[size_t(target[c])] = fetchedValue(raw[c], infos[c], fields[size_t(target[c])]);
        return rec;
    }
};

// Defined here, where PendingFetch is complete, so deleting through the owning pointer runs its
// destructor and stops the worker first.
void ClientDataset::PendingFetchDeleter::operator()(PendingFetch *pending) const
{
    delete pending;
}

// Runs m_commandText with the dataset's parameters, maps result columns to fields, then either
// reads every row now or, when streaming, opens empty and leaves the statement and its worker in
// m_pending for fetchMore.
void ClientDataset::openFromSql(bool streaming)
{
    if (!m_connection)
        throw DatasetError(QStringLiteral("%1: no database connection").arg(name()));
    std::unique_ptr<PendingFetch, PendingFetchDeleter> pending(new PendingFetch(*m_connection));
    tcecv::db::Query &q = pending->query;
    q.prepare(m_commandText);
    // Parameter values are looked up by the upper-cased name; a missing one throws before the
    // statement runs.
    for (const QString &p : q.parameterNames()) {
        auto it = m_params.find(p.toUpper());
        if (it == m_params.end())
            throw DatasetError(QStringLiteral("%1: no value for parameter '%2'").arg(name(), p));
        q.bind(p, it->second);
    }
    q.exec();

    const int columns = q.columnCount();
    std::vector<FieldInfo> &infos = pending->infos;
    for (int c = 0; c < columns; ++c)
        infos.push_back(q.field(c));

    // Persistent data fields take their columns by name; otherwise every column becomes a field.
    const bool persistent = std::any_of(m_fields.begin(), m_fields.end(), [](const FieldDef &d) { return d.kind == FieldKind::Data; });
    std::vector<int> &target = pending->target;
    target.assign(size_t(columns), -1);
    // Each Data field takes the first unclaimed column with its name, ignoring case, so two fields
    // of the same name take two same-named columns in order; a field with no column throws
    // fieldNotFound.
    if (persistent) {
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (m_fields[i].kind != FieldKind::Data)
                continue;
            int found = -1;
            for (int c = 0; c < columns && found < 0; ++c)
                if (infos[size_t(c)].name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0 && target[size_t(c)] < 0)
                    found = c;
            if (found < 0)
                throw DatasetError::fieldNotFound(name(), m_fields[i].name);
            target[size_t(found)] = int(i);
            if (m_fields[i].origin.isEmpty())
                m_fields[i].origin = infos[size_t(found)].relation;
        }
    } else {
        // Without persistent data fields, one field is made per column in column order, and the
        // existing fields are appended after them.
        std::vector<FieldDef> fields;
        for (int c = 0; c < columns; ++c) {
            FieldDef d = defFromColumn(infos[size_t(c)]);
            // Repeated column names get a suffix, as "NOME", "NOME_1".
            const QString base = d.name;
            // The suffix is rebuilt from the base name on each try, so clashes with generated or
            // existing fields give NOME_1, then NOME_2, never NOME_1_1.
            for (int n = 1; std::any_of(fields.begin(), fields.end(), [&](const FieldDef &f) { return f.name.compare(d.name, Qt::CaseInsensitive) == 0; })
                 || fieldIndex(d.name) >= 0;
                 ++n)
                d.name = base + QStringLiteral("_%1").arg(n);
            fields.push_back(d);
            target[size_t(c)] = c;
        }
        // The made fields are marked in m_autoField, parallel to m_fields, so removeAutoFields can
        // drop them again.
        std::vector<bool> autos(fields.size(), true);
        for (const FieldDef &d : m_fields) {
            fields.push_back(d);
            autos.push_back(false);
        }
        m_fields = std::move(fields);
        m_autoField = std::move(autos);
    }
    m_hasInternalCalc = std::any_of(m_fields.begin(), m_fields.end(), [](const FieldDef &d) { return d.kind == FieldKind::InternalCalc; });

    try {
        std::vector<std::unique_ptr<Record>> rows;
        RowPrefetcher::Row raw;
        if (m_hasInternalCalc && !m_calcReadsOnlyTheRow) {
            // Handlers may read the database themselves: fetch on this thread, all of it.
            while (pending->fetch(raw, m_fields)) {
                rows.push_back(pending->record(raw, m_fields));
                // Once per row, in fetch order: handlers may keep running totals.
                runInternalCalc(rows.back()->values);
            }
            openWithRows(std::move(rows));
            return;
        }
        // The engine fetches on a worker while this thread converts.
        PendingFetch *const source = pending.get();
        // The worker's lambda holds its own copy of the field definitions, so it never reads
        // m_fields while this thread uses it.
        pending->prefetcher = std::make_unique<RowPrefetcher>(
            [source, fields = m_fields](RowPrefetcher::Row &row) { return source->fetch(row, fields); });
        if (streaming) {
            // The dataset opens with no rows; m_pending keeps the query and its worker alive until
            // fetchMore reaches the end.
            openWithRows({});
            m_pending = std::move(pending);
            return;
        }
        while (pending->prefetcher->next(raw)) {
            rows.push_back(pending->record(raw, m_fields));
            runInternalCalc(rows.back()->values);
        }
        openWithRows(std::move(rows));
    } catch (...) {
        // On any failure the generated fields are removed, so the next open rebuilds them from the
        // columns; the pending statement is destroyed as the unique pointer goes out of scope.
        removeAutoFields();
        throw;
    }
}

// Pulls up to kRows rows from the pending statement, converting each, running its internal calc
// and appending it; requires m_pending to be set. At the end of the result it drops the statement
// and calls streamEnded.
void ClientDataset::fetchMore(bool reader)
{
    constexpr int kRows = 64; // between two looks of the reader
    RowPrefetcher::Row raw;
    // m_inFetch is true only while this call runs and is cleared on every exit, exceptions
    // included.
    struct InFetch {
        bool &flag;
        explicit InFetch(bool &f) : flag(f) { flag = true; }
        ~InFetch() { flag = false; }
    } inFetch(m_inFetch);
    try {
        for (int n = 0; n < kRows; ++n) {
            if (!m_pending->prefetcher->next(raw)) {
                m_pending.reset();
                streamEnded();
                return;
            }
            std::unique_ptr<Record> record = m_pending->record(raw, m_fields);
            runInternalCalc(record->values); // once per row, in fetch order
            appendStreamed(std::move(record), reader);
        }
    } catch (const RowsOutOfOrder &) {
        throw; // the rest is fetched when asked for
    } catch (...) {
        m_pending.reset(); // the statement failed: nothing more comes
        m_streamDisordered = false;
        throw;
    }
}

// Writes all pending changes to one table in a single transaction: deletions first, then inserts
// and updates in row order. Change marks are cleared only after commit, so a failure leaves every
// change pending; returns the number of statements run, and maxErrors has no effect.
int ClientDataset::applyUpdates(int maxErrors)
{
    Q_UNUSED(maxErrors) // the whole set is written or none of it
    checkBrowseMode();
    if (!m_connection)
        throw DatasetError(QStringLiteral("%1: no database connection").arg(name()));
    if (changeCount() == 0)
        return 0;

    std::vector<int> columns;
    // Without m_updateTable, the first non-blank origin of a Data field names the table; columns
    // are Data fields with that origin or none, so origins "", "CLIENTE", "ITEM" give table
    // CLIENTE and the first two columns.
    QString table = m_updateTable;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldDef &d = m_fields[size_t(i)];
        if (d.kind != FieldKind::Data)
            continue;
        if (table.isEmpty())
            table = d.origin;
        if (d.origin.isEmpty() || d.origin.compare(table, Qt::CaseInsensitive) == 0)
            columns.push_back(i);
    }
    if (table.isEmpty())
        throw DatasetError(QStringLiteral("%1: unable to find the table to update").arg(name()));
    table = checkedIdentifier(table);
    const std::vector<int> keys = resolveFieldList(m_keyFields);
    if (keys.empty())
        throw DatasetError(QStringLiteral("%1: no key fields to identify rows").arg(name()));

    // Values bind as :V0, :V1… in column order and keys as :K0…, e.g. "UPDATE T SET NOME = :V0
    // WHERE ID IS NOT DISTINCT FROM :K0"; IS NOT DISTINCT FROM lets a null key match a null
    // column.
    QStringList names, params, sets, where;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString col = checkedIdentifier(m_fields[size_t(columns[i])].name);
        names << col;
        params << QStringLiteral(":V%1").arg(i);
        sets << QStringLiteral("%1 = :V%2").arg(col).arg(i);
    }
    for (size_t k = 0; k < keys.size(); ++k)
        where << QStringLiteral("%1 IS NOT DISTINCT FROM :K%2").arg(checkedIdentifier(m_fields[size_t(keys[k])].name)).arg(k);
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    const QString updateSql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
    const QString deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));

    tcecv::db::Transaction tr(*m_connection);
    tr.start();
    int written = 0;
    // Keys are bound from the given values, the original ones for updates and deletions, so a row
    // whose key was edited is still found.
    auto bindKeys = [&](tcecv::db::Query &q, const std::vector<QVariant> &values) {
        for (size_t k = 0; k < keys.size(); ++k)
            q.bind(QStringLiteral("K%1").arg(k), bindable(m_fields[size_t(keys[k])], values[size_t(keys[k])]));
    };
    // A delete or update that touches no row throws before commit, abandoning the whole set.
    auto expectOneRow = [&](tcecv::db::Query &q) {
        if (q.rowsAffected() == 0)
            throw DatasetError(QStringLiteral("Record not found or changed by another user"));
    };
    for (const auto &original : m_deleted) {
        tcecv::db::Query q(*m_connection, &tr);
        q.prepare(deleteSql);
        bindKeys(q, original);
        q.exec();
        expectOneRow(q);
        ++written;
    }
    for (const auto &r : m_rows) {
        if (r->status == RowStatus::Unmodified)
            continue;
        tcecv::db::Query q(*m_connection, &tr);
        q.prepare(r->status == RowStatus::Inserted ? insertSql : updateSql);
        for (size_t i = 0; i < columns.size(); ++i)
            q.bind(QStringLiteral("V%1").arg(i), bindable(m_fields[size_t(columns[i])], r->values[size_t(columns[i])]));
        if (r->status == RowStatus::Modified)
            bindKeys(q, r->original);
        q.exec();
        if (r->status == RowStatus::Modified)
            expectOneRow(q);
        ++written;
    }
    tr.commit();

    m_deleted.clear();
    for (auto &r : m_rows) {
        r->status = RowStatus::Unmodified;
        r->original.clear();
    }
    return written;
}

} // namespace tcecv::dataset
