/*
 * Keeps an in-memory table of rows described by a list of field definitions. Opening fills the
 * owned rows, kept in rank order, and rebuildView builds the view: pointers to the rows that pass
 * the filter, sorted by the index fields. A cursor into the view is the current row. Edit and
 * insert work on a copied buffer that post writes back and places again in the view. Reads go
 * through valueOf, which dispatches on the field kind; a temporary override row points reads at
 * one record while a filter, a calculation or a lookup runs. A per-dataset generation and a global
 * epoch invalidate the lookup caches and the cached calculated values.
 */
#include "ClientDataset.h"
#include "DatasetError.h"
#include "RowsOutOfOrder.h"
#include "ValueConvert.h"
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <exception>

namespace tcecv::dataset {

namespace {

// Any change anywhere invalidates cached calculated values (a calculated field may read lookups).
std::atomic<quint64> g_epoch{1};

// Gap between the ranks of neighbouring rows, so that an inserted row fits halfway between two of
// them: ranks 1024 and 2048 give 1536. Only when no gap is left are all ranks spread out again.
constexpr qint64 RankStep = 1024;

// Both an invalid QVariant and a null one count as null.
bool isNullValue(const QVariant &v) { return !v.isValid() || v.isNull(); }

// "A; B;;C" gives A, B, C: empty parts and surrounding spaces are dropped, and names are not
// checked here.
QStringList splitFieldList(const QString &fields)
{
    QStringList out;
    for (const QString &part : fields.split(u';', Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            out << name;
    }
    return out;
}

// Canonical text of stored key values of one type, for hashing.
QString keyString(const std::vector<const FieldDef *> &defs, const std::vector<QVariant> &values)
{
    // Values are joined with U+001F and a null is written as U+0001, so that a null key and
    // converted values produce different hash text.
    QString key;
    for (size_t i = 0; i < defs.size(); ++i) {
        if (i)
            key += QChar(0x1f);
        if (isNullValue(values[i]))
            key += QChar(0x01);
        else
            key += ValueConvert::toString(*defs[i], values[i]);
    }
    return key;
}

} // namespace

ClientDataset::ClientDataset(QObject *parent)
    : QObject(parent)
{
}

ClientDataset::ClientDataset(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

ClientDataset::~ClientDataset() = default;

// ---------------------------------------------------------------------------------------------
// Fields

void ClientDataset::checkFieldsEditable() const
{
    // Definitions change only while closed, because every open row holds one value per field at
    // that field's index.
    if (isActive())
        throw DatasetError::openDataset();
}

void ClientDataset::clearFields()
{
    // The definitions and the auto-field flags are parallel vectors and are cleared together.
    checkFieldsEditable();
    m_fields.clear();
    m_autoField.clear();
    m_hasInternalCalc = false;
}

Field ClientDataset::addField(const FieldDef &def)
{
    checkFieldsEditable();
    if (def.name.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("Field name missing"));
    // Names are trimmed and compared without case, so "Id" and " id" clash.
    if (fieldIndex(def.name) >= 0)
        throw DatasetError(QStringLiteral("Duplicate field name '%1'").arg(def.name));
    // A lookup field needs a source dataset, local key fields, source key fields and a result
    // field, and all four are checked before anything is stored.
    if (def.kind == FieldKind::Lookup && (!def.lookupDataset || def.keyFields.isEmpty()
                                          || def.lookupKeyFields.isEmpty() || def.lookupResultField.isEmpty()))
        throw DatasetError(QStringLiteral("Lookup information for field '%1' is incomplete").arg(def.name));
    if (def.kind == FieldKind::Lookup) {
        // A lookup dataset that goes away leaves the field reading "closed dataset", not freed memory.
        ClientDataset *source = def.lookupDataset;
        // One connection is made per lookup field added. When the source is destroyed, every field
        // pointing at it is cleared, and a later read then throws closedDataset in
        // lookupFieldValue.
        connect(source, &QObject::destroyed, this, [this, source] {
            for (FieldDef &f : m_fields)
                if (f.lookupDataset == source)
                    f.lookupDataset = nullptr;
        });
    }
    m_fields.push_back(def);
    // Fields added here are not auto fields, so removeAutoFields keeps them on close.
    m_autoField.push_back(false);
    if (def.kind == FieldKind::InternalCalc)
        m_hasInternalCalc = true;
    // The handle holds the field's index, so it stays valid only while the field list is
    // unchanged.
    return Field(this, int(m_fields.size()) - 1);
}

int ClientDataset::fieldIndex(const QString &name) const
{
    // Linear search. The first match without case wins, and addField keeps that match unique.
    const QString n = name.trimmed();
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(n, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Handles are for reading and writing the dataset's active row; constness stays with the dataset's state checks.
Field ClientDataset::field(int index) const
{
    // Range errors are reported as a DatasetError that names the dataset.
    if (index < 0 || index >= fieldCount())
        throw DatasetError(QStringLiteral("%1: Field index out of range").arg(name()));
    return Field(const_cast<ClientDataset *>(this), index);
}

Field ClientDataset::fieldByName(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    if (i < 0)
        throw DatasetError::fieldNotFound(name(), fieldName);
    return Field(const_cast<ClientDataset *>(this), i);
}

std::optional<Field> ClientDataset::findField(const QString &fieldName) const
{
    const int i = fieldIndex(fieldName);
    if (i < 0)
        return std::nullopt;
    return Field(const_cast<ClientDataset *>(this), i);
}

void ClientDataset::setFieldRequired(int index, bool on)
{
    // at() throws std::out_of_range for a bad index, not a DatasetError.
    m_fields.at(size_t(index)).required = on;
}

void ClientDataset::setFieldDisplayFormat(int index, const QString &format)
{
    m_fields.at(size_t(index)).displayFormat = format;
}

std::vector<int> ClientDataset::resolveFieldList(const QString &fields) const
{
    // Indexes come back in list order and duplicates are kept. Any unknown name throws, so the
    // result never holds -1.
    std::vector<int> out;
    for (const QString &n : splitFieldList(fields)) {
        const int i = fieldIndex(n);
        if (i < 0)
            throw DatasetError::fieldNotFound(name(), n);
        out.push_back(i);
    }
    return out;
}

void ClientDataset::removeAutoFields()
{
    // Keeps fields not flagged as auto, in their order; the index of a kept field can shift.
    std::vector<FieldDef> kept;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (!m_autoField[i])
            kept.push_back(m_fields[i]);
    m_fields = std::move(kept);
    m_autoField.assign(m_fields.size(), false);
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void ClientDataset::checkActive() const
{
    // Unlike checkOpen, this also finishes a pending stream before returning.
    if (!isActive())
        throw DatasetError::closedDataset();
    // Every reader of the rows passes here: it sees them all, not those fetched so far. The
    // calculation of a row being fetched only reads and writes that row.
    if (m_pending && !m_inFetch)
        const_cast<ClientDataset *>(this)->completeFetch();
}

// The current row and the navigation that the report's pipeline uses read only what is fetched.
void ClientDataset::checkOpen() const
{
    // Leaves streamed rows that are still pending unfetched.
    if (!isActive())
        throw DatasetError::closedDataset();
}

void ClientDataset::setState(DatasetState state)
{
    // stateChanged is emitted only when the state actually changes.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

// The generation invalidates this dataset's lookup caches. The global epoch invalidates cached
// calculated values in every dataset, because another dataset's lookup may read this one.
void ClientDataset::bump()
{
    ++m_generation;
    ++g_epoch;
}

void ClientDataset::createDataSet()
{
    // Recreating an open dataset closes it first, which also drops its auto fields.
    if (isActive())
        close();
    // An empty in-memory dataset needs declared fields.
    if (m_fields.empty())
        throw DatasetError(QStringLiteral("Missing data provider or data packet"));
    openWithRows({});
}

void ClientDataset::open()
{
    // Calling open on an open dataset does nothing; it does not run the query again.
    if (isActive())
        return;
    if (m_commandText.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("Missing data provider or data packet"));
    openFromSql();
}

void ClientDataset::openStreaming()
{
    if (isActive())
        return;
    if (m_commandText.trimmed().isEmpty())
        throw DatasetError(QStringLiteral("Missing data provider or data packet"));
    // Passes true to openFromSql, the streaming mode in which fetchMore brings rows in later.
    openFromSql(true);
}

bool ClientDataset::hasRecord(int recNo)
{
    checkOpen();
    // Fetches until recNo rows are in the view or nothing is pending. Because the filter can
    // reject fetched rows, the view may still end up short. A recNo of 0 or less fetches nothing
    // and returns false.
    while (m_pending && int(m_view.size()) < recNo)
        fetchMore(true);
    return recNo >= 1 && recNo <= int(m_view.size());
}

void ClientDataset::completeFetch()
{
    // Calls fetchMore until no fetch is pending.
    while (m_pending)
        fetchMore(false);
}

void ClientDataset::appendStreamed(std::unique_ptr<Record> record, bool reader)
{
    // Each streamed row gets one slot per field and the rank after the last row, so arrival order
    // is the fallback order.
    record->values.resize(m_fields.size());
    record->rank = (m_rows.empty() ? 0 : m_rows.back()->rank) + RankStep;
    Record *r = record.get();
    m_rows.push_back(std::move(record));
    // Rejected rows, and every row once the stream is out of order, are stored but not placed in
    // the view; streamEnded handles the rest.
    if (m_streamDisordered || !passesFilter(*r))
        return;
    // The stream is appended only while it arrives in index order, which is checked against the
    // last row in view.
    if (!m_indexFields.empty() && !m_view.empty() && indexLess(r, m_view.back())) {
        // The rows read so far are not the first in order: the rest come in, then all are sorted.
        m_streamDisordered = true;
        // A reader caller learns of the disorder through RowsOutOfOrder. The row is already
        // stored, and the flag stays set for streamEnded.
        if (reader)
            throw RowsOutOfOrder(name());
        return;
    }
    // The first visible row puts the cursor on record 1.
    m_view.push_back(r);
    if (m_cur < 0) {
        m_cur = 0;
        m_eof = false;
    }
}

void ClientDataset::streamEnded()
{
    // Nothing needs doing when every row arrived in index order.
    if (!m_streamDisordered)
        return;
    m_streamDisordered = false;
    // A full filter and sort, with the cursor back on the first row.
    rebuildView(Reposition::First);
}

void ClientDataset::openWithRows(std::vector<std::unique_ptr<Record>> rows)
{
    // Worked out again from the current field list, because the flag may be stale after
    // removeAutoFields.
    m_hasInternalCalc = std::any_of(m_fields.begin(), m_fields.end(),
                                    [](const FieldDef &d) { return d.kind == FieldKind::InternalCalc; });
    m_rows = std::move(rows);
    qint64 rank = 0;
    // Rows get ranks 1024, 2048, ... in the order given. That order is the unindexed order and the
    // tie-break in indexLess.
    for (auto &r : m_rows) {
        r->values.resize(m_fields.size());
        r->rank = (rank += RankStep);
    }
    m_deleted.clear();
    m_buffer.clear();
    m_editTarget = nullptr;
    m_filterCompiled = false;
    // The state is set directly, without setState, so stateChanged fires once, only after the view
    // is built.
    m_state = DatasetState::Browse;
    // A bad index or filter leaves the dataset closed with no rows, not half open.
    try {
        resolveIndex();
        rebuildView(Reposition::First);
    } catch (...) {
        m_state = DatasetState::Inactive;
        m_rows.clear();
        m_view.clear();
        throw;
    }
    emit stateChanged();
}

void ClientDataset::close()
{
    if (!isActive())
        return;
    m_pending.reset(); // stops the worker and the statement before the rows go
    m_streamDisordered = false;
    m_rows.clear();
    m_view.clear();
    m_deleted.clear();
    m_buffer.clear();
    m_editTarget = nullptr;
    m_insertBefore = nullptr;
    m_cur = -1;
    m_eof = m_bof = true;
    // The lookup caches and the calculated-value cache point into rows that are being freed, so
    // they go with them.
    m_lookupCaches.clear();
    m_calcFor = nullptr;
    // Fields added automatically on open are dropped, so the next open can add them again.
    removeAutoFields();
    // Moving the epoch makes other datasets that looked up this one recompute their calculated
    // values.
    bump();
    setState(DatasetState::Inactive);
    emit dataChanged();
}

void ClientDataset::setParam(const QString &paramName, const QVariant &value)
{
    // Names are trimmed and upper-cased, so "id" and " ID " set the same parameter.
    m_params[paramName.trimmed().toUpper()] = value;
}

QVariant ClientDataset::param(const QString &paramName) const
{
    auto it = m_params.find(paramName.trimmed().toUpper());
    return it == m_params.end() ? QVariant() : it->second;
}

QStringList ClientDataset::paramNames() const
{
    QStringList out;
    for (const auto &[k, v] : m_params)
        out << k;
    return out;
}

// ---------------------------------------------------------------------------------------------
// View, index and filter

void ClientDataset::resolveIndex()
{
    // Cleared first, so that a throw below leaves no index rather than a stale one.
    m_indexFields.clear();
    QString fields = m_indexFieldNames;
    // A named index definition overrides the field list; setIndexName and setIndexFieldNames each
    // clear the other.
    if (!m_indexName.isEmpty()) {
        auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&](const auto &d) {
            return d.first.compare(m_indexName, Qt::CaseInsensitive) == 0;
        });
        if (it == m_indexDefs.end())
            throw DatasetError(QStringLiteral("Index '%1' not found").arg(m_indexName));
        fields = it->second;
    }
    m_indexFields = resolveFieldList(fields);
    // Only stored fields can be index keys, because indexLess reads record values directly.
    for (int i : m_indexFields)
        if (!m_fields[size_t(i)].isStored())
            throw DatasetError(QStringLiteral("Field '%1' cannot be used in an index").arg(m_fields[size_t(i)].name));
}

void ClientDataset::compileFilter()
{
    // Parsed once per text; setFilter and setFiltered reset the flag when the text or the switch
    // changes.
    if (m_filterCompiled)
        return;
    m_filterExpr = FilterExpression::parse(m_filterText, m_fields, name());
    m_filterCompiled = true;
}

bool ClientDataset::passesFilter(Record &record) const
{
    // Unfiltered, or filtered with neither an expression nor a predicate, lets every row through.
    if (!m_filtered || (m_filterExpr.isEmpty() && !m_predicate))
        return true;
    auto *self = const_cast<ClientDataset *>(this);
    std::vector<QVariant> *savedOverride = m_override;
    const DatasetState savedState = m_state;
    // During the test, every read through the dataset, the predicate's included, sees this record
    // in the Filter state. Both are restored on every exit, a throw included.
    m_override = &record.values;
    self->m_state = DatasetState::Filter;
    bool ok = false;
    try {
        ok = m_filterExpr.matches([&](int i) { return valueOf(i, &record.values); });
        if (ok && m_predicate)
            ok = m_predicate(*self);
    } catch (...) {
        m_override = savedOverride;
        self->m_state = savedState;
        throw;
    }
    m_override = savedOverride;
    self->m_state = savedState;
    return ok;
}

bool ClientDataset::indexLess(const Record *a, const Record *b) const
{
    // Index fields are compared in order and the first difference decides. Equal keys fall back to
    // rank, so the order is total: two rows with key 5 keep their rank order.
    for (int f : m_indexFields) {
        const int c = ValueConvert::compare(m_fields[size_t(f)], a->values[size_t(f)], b->values[size_t(f)]);
        if (c != 0)
            return c < 0;
    }
    return a->rank < b->rank;
}

size_t ClientDataset::viewInsertPosition(const Record *record) const
{
    // The binary search assumes the view is already in index order; with no index fields,
    // indexLess compares ranks only.
    return size_t(std::lower_bound(m_view.begin(), m_view.end(), record,
                                   [this](const Record *a, const Record *b) { return indexLess(a, b); })
                  - m_view.begin());
}

void ClientDataset::rebuildView(Reposition how)
{
    // KeepCurrent remembers the current row's pointer, not its position, so the row can be found
    // again after the sort.
    Record *current = (how == Reposition::KeepCurrent && m_cur >= 0 && m_cur < int(m_view.size())) ? m_view[size_t(m_cur)]
                                                                                                   : nullptr;
    if (m_filtered)
        compileFilter();
    std::vector<Record *> view;
    // Every stored row is tested again. Only pointers move; the records stay where they are.
    view.reserve(m_rows.size());
    for (auto &r : m_rows)
        if (passesFilter(*r))
            view.push_back(r.get());
    if (!m_indexFields.empty())
        std::sort(view.begin(), view.end(), [this](const Record *a, const Record *b) { return indexLess(a, b); });
    m_view = std::move(view);
    // The cursor goes to the first row, then to the remembered row if that row passed the filter.
    m_cur = m_view.empty() ? -1 : 0;
    if (current) {
        auto it = std::find(m_view.begin(), m_view.end(), current);
        if (it != m_view.end())
            m_cur = int(it - m_view.begin());
    }
    // bof is set even when KeepCurrent leaves the cursor away from record 1.
    m_bof = true;
    m_eof = m_view.empty();
    bump();
    emit dataChanged();
    emit currentChanged();
}

void ClientDataset::clearIndexDefs()
{
    m_indexDefs.clear();
}

void ClientDataset::addIndexDef(const QString &indexName, const QString &fields)
{
    // Redefining a name, compared without case, replaces its fields; an index already in use is
    // not resolved again here.
    auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&](const auto &d) {
        return d.first.compare(indexName, Qt::CaseInsensitive) == 0;
    });
    if (it != m_indexDefs.end())
        it->second = fields;
    else
        m_indexDefs.emplace_back(indexName, fields);
}

void ClientDataset::setIndexName(const QString &indexName)
{
    changeIndex(indexName, QString());
}

void ClientDataset::setIndexFieldNames(const QString &fields)
{
    changeIndex(QString(), fields);
}

void ClientDataset::changeIndex(const QString &indexName, const QString &fields)
{
    // Pending edits are posted before the index changes.
    if (isActive())
        checkBrowseMode();
    const QString oldName = m_indexName;
    const QString oldFields = m_indexFieldNames;
    m_indexName = indexName;
    m_indexFieldNames = fields;
    if (!isActive())
        return;
    // On a bad index, the old names are restored and resolved again, so the open view keeps its
    // previous order.
    try {
        resolveIndex();
    } catch (...) {
        m_indexName = oldName;
        m_indexFieldNames = oldFields;
        resolveIndex();
        throw;
    }
    // Sorting again keeps the same current row when it is still in view.
    rebuildView(Reposition::KeepCurrent);
}

void ClientDataset::setFilter(const QString &filterText)
{
    if (isActive())
        checkBrowseMode();
    // Only an active, filtered dataset applies new text at once; otherwise the text is stored and
    // parsed by the next compileFilter.
    if (isActive() && m_filtered) {
        // Parse first so that a bad filter leaves the old one in force.
        FilterExpression e = FilterExpression::parse(filterText, m_fields, name());
        const QString oldText = m_filterText;
        FilterExpression oldExpr = m_filterExpr;
        m_filterText = filterText;
        m_filterExpr = std::move(e);
        m_filterCompiled = true;
        try {
            rebuildView(Reposition::First);
        } catch (...) {
            // The view was not replaced; keep the filter that made it.
            m_filterText = oldText;
            m_filterExpr = std::move(oldExpr);
            throw;
        }
        return;
    }
    m_filterText = filterText;
    m_filterCompiled = false;
}

void ClientDataset::setFiltered(bool on)
{
    if (isActive())
        checkBrowseMode();
    if (on == m_filtered)
        return;
    if (!isActive()) {
        m_filtered = on;
        return;
    }
    // Compiled again when switched on, because the text may have changed while it was off; a parse
    // error throws before m_filtered changes.
    if (on) {
        m_filterCompiled = false;
        compileFilter();
    }
    m_filtered = on;
    rebuildView(Reposition::First);
}

void ClientDataset::setFilterPredicate(Predicate predicate)
{
    if (isActive())
        checkBrowseMode();
    m_predicate = std::move(predicate);
    // A new predicate takes effect at once only on an active, filtered dataset.
    if (isActive() && m_filtered)
        rebuildView(Reposition::First);
}

// ---------------------------------------------------------------------------------------------
// Navigation

bool ClientDataset::isEmpty() const
{
    checkOpen();
    // With nothing in view, a stream fetches until one row shows or the stream ends, so an empty
    // answer is final. An insert in progress counts as a row.
    if (m_view.empty() && m_pending)
        const_cast<ClientDataset *>(this)->hasRecord(1);
    return m_view.empty() && m_state != DatasetState::Insert;
}

int ClientDataset::recordCount() const
{
    // checkActive finishes any stream first, so the count covers every row, not just those
    // fetched.
    checkActive();
    return int(m_view.size());
}

int ClientDataset::recNo() const
{
    checkOpen();
    // Record numbers start at 1, and 0 means there is no current row.
    return m_cur + 1;
}

void ClientDataset::setRecNo(int recNo)
{
    checkOpen();
    // Moving the cursor posts pending edits, as the other navigation calls do.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        post();
    hasRecord(recNo); // a row not yet streamed in is fetched, or the count becomes final
    if (m_view.empty())
        return;
    // Out-of-range numbers are clamped: 99 on a 10-row view goes to record 10, and 0 goes to
    // record 1.
    m_cur = std::clamp(recNo, 1, int(m_view.size())) - 1;
    m_eof = m_bof = false;
    emit currentChanged();
}

void ClientDataset::checkBrowseMode()
{
    checkActive();
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        post();
}

void ClientDataset::first()
{
    checkBrowseMode();
    // On an empty view the cursor is -1 with both bof and eof set.
    m_cur = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    emit currentChanged();
}

void ClientDataset::last()
{
    checkBrowseMode();
    // On an empty view this gives -1 too, with bof and eof both true.
    m_cur = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
    emit currentChanged();
}

void ClientDataset::next()
{
    checkBrowseMode();
    // On the last row, next keeps the cursor and only sets eof, which is how a scan until eof
    // ends.
    if (m_cur + 1 < int(m_view.size())) {
        ++m_cur;
        m_bof = m_eof = false;
        emit currentChanged();
    } else {
        m_eof = true;
    }
}

void ClientDataset::prior()
{
    checkBrowseMode();
    // On the first row, prior keeps the cursor and only sets bof.
    if (m_cur > 0) {
        --m_cur;
        m_bof = m_eof = false;
        emit currentChanged();
    } else {
        m_bof = true;
    }
}

bool ClientDataset::locate(const QString &keyFields, const QVariantList &values)
{
    checkBrowseMode();
    // Values are converted to stored form once, before the scan, so a bad value throws before
    // anything moves.
    const std::vector<int> fields = resolveFieldList(keyFields);
    if (fields.size() != size_t(values.size()))
        throw DatasetError(QStringLiteral("%1: %2 values given for %3 key fields").arg(name()).arg(values.size()).arg(fields.size()));
    std::vector<QVariant> wanted;
    for (size_t i = 0; i < fields.size(); ++i)
        wanted.push_back(ValueConvert::toStored(m_fields[size_t(fields[i])], values[qsizetype(i)]));
    // A linear scan in view order, and the first match becomes current. With no match, the cursor
    // and the flags stay as they were.
    for (size_t r = 0; r < m_view.size(); ++r) {
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const FieldDef &def = m_fields[size_t(fields[i])];
            // Calculated and lookup keys are computed for each row through valueOf.
            const QVariant v = def.isStored() ? m_view[r]->values[size_t(fields[i])] : valueOf(fields[i], &m_view[r]->values);
            match = ValueConvert::equals(def, v, wanted[i]);
        }
        if (match) {
            m_cur = int(r);
            m_eof = m_bof = false;
            emit currentChanged();
            return true;
        }
    }
    return false;
}

QVariant ClientDataset::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField) const
{
    checkActive();
    const int result = fieldIndex(resultField);
    if (result < 0)
        throw DatasetError::fieldNotFound(name(), resultField);
    // An unmatched key gives a null QVariant; a found value comes back in plain form.
    const QVariant v = lookupStored(splitFieldList(keyFields), values, result);
    return ValueConvert::toPlain(m_fields[size_t(result)], v);
}

QVariant ClientDataset::lookupStored(const QStringList &keyFields, const QVariantList &values, int resultIndex) const
{
    if (keyFields.size() != values.size())
        throw DatasetError(QStringLiteral("%1: %2 values given for %3 key fields").arg(name()).arg(values.size()).arg(keyFields.size()));
    // There is one cache per key list, compared without case, and it is rebuilt whenever the
    // generation has moved since it was filled.
    const QString cacheKey = keyFields.join(u';').toUpper();
    LookupCache &cache = m_lookupCaches[cacheKey];
    if (cache.generation != m_generation) {
        cache.fields = resolveFieldList(cacheKey);
        std::vector<const FieldDef *> defs;
        for (int f : cache.fields)
            defs.push_back(&m_fields[size_t(f)]);
        cache.rows.clear();
        std::vector<QVariant> key(cache.fields.size());
        // Only rows in the view are indexed, so rows the filter rejects are never found; for a
        // repeated key, the first row in view order wins.
        for (const Record *r : m_view) {
            for (size_t i = 0; i < cache.fields.size(); ++i)
                key[i] = m_fields[size_t(cache.fields[i])].isStored()
                    ? r->values[size_t(cache.fields[i])]
                    : valueOf(cache.fields[i], const_cast<std::vector<QVariant> *>(&r->values));
            const QString k = keyString(defs, key);
            if (!cache.rows.contains(k))
                cache.rows.insert(k, r);
        }
        cache.generation = m_generation;
    }
    std::vector<const FieldDef *> defs;
    std::vector<QVariant> key;
    for (size_t i = 0; i < cache.fields.size(); ++i) {
        const FieldDef &def = m_fields[size_t(cache.fields[i])];
        defs.push_back(&def);
        try {
            key.push_back(ValueConvert::toStored(def, values[qsizetype(i)]));
        } catch (const DatasetError &) {
            return {}; // a key that cannot be of the key's type matches no row
        }
        if (isNullValue(key.back()))
            return {}; // an empty key finds nothing
    }
    auto it = cache.rows.constFind(keyString(defs, key));
    if (it == cache.rows.constEnd())
        return {};
    const Record *r = it.value();
    // Stored results come back raw; other kinds are computed against the row that was found.
    if (m_fields[size_t(resultIndex)].isStored())
        return r->values[size_t(resultIndex)];
    return valueOf(resultIndex, const_cast<std::vector<QVariant> *>(&r->values));
}

// ---------------------------------------------------------------------------------------------
// Values

std::vector<QVariant> *ClientDataset::activeValues() const
{
    // Reads come first from the override row set during a filter, a calculation or a lookup, then
    // from the edit buffer, then from the current row; null when none applies.
    if (m_override)
        return m_override;
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return const_cast<std::vector<QVariant> *>(&m_buffer);
    if (m_cur >= 0 && m_cur < int(m_view.size()))
        return &m_view[size_t(m_cur)]->values;
    return nullptr;
}

QVariant ClientDataset::valueAt(int recNo, int index) const
{
    checkActive();
    if (index < 0 || index >= fieldCount())
        throw DatasetError(QStringLiteral("%1: Field index out of range").arg(name()));
    // An out-of-range record number reads as null instead of throwing.
    if (recNo < 1 || recNo > int(m_view.size()))
        return {};
    Record *record = m_view[size_t(recNo - 1)];
    std::vector<QVariant> *values = &record->values;
    // The row being edited is read from the buffer, so its unposted changes show.
    if (m_state == DatasetState::Edit && record == m_editTarget)
        values = const_cast<std::vector<QVariant> *>(&m_buffer);
    return ValueConvert::toPlain(m_fields[size_t(index)], valueOf(index, values));
}

QVariant ClientDataset::storedValue(int index) const
{
    checkOpen();
    if (index < 0 || index >= fieldCount())
        throw DatasetError(QStringLiteral("%1: Field index out of range").arg(name()));
    return valueOf(index, activeValues());
}

QVariant ClientDataset::valueOf(int index, std::vector<QVariant> *values) const
{
    const FieldDef &def = m_fields[size_t(index)];
    switch (def.kind) {
    case FieldKind::Data:
    case FieldKind::InternalCalc:
        // Stored kinds read their slot directly; a missing row or slot gives null.
        return values && size_t(index) < values->size() ? (*values)[size_t(index)] : QVariant();
    case FieldKind::Calculated:
        if (!values)
            return {};
        // While the calc callback runs on this same row, calculated fields give what has been set
        // so far instead of recursing into ensureCalculated.
        if (m_state == DatasetState::CalcFields && m_override == values)
            return m_calcValues.size() > size_t(index) ? m_calcValues[size_t(index)] : QVariant();
        // Otherwise the values are computed for this row, or reused from the cache.
        ensureCalculated(values);
        return m_calcValues[size_t(index)];
    case FieldKind::Lookup: {
        if (!values)
            return {};
        // The lookup runs with this row as the override, so lookupFieldValue reads its key fields
        // from it; the previous override is restored on a throw.
        std::vector<QVariant> *saved = m_override;
        m_override = values;
        QVariant v;
        try {
            v = lookupFieldValue(def);
        } catch (...) {
            m_override = saved;
            throw;
        }
        m_override = saved;
        return v;
    }
    }
    return {};
}

void ClientDataset::ensureCalculated(std::vector<QVariant> *values) const
{
    // The cache is reused only for the same row pointer with no change anywhere since it was
    // filled; one setStoredValue in any dataset forces a new calculation.
    if (m_calcFor == values && m_calcEpoch == g_epoch.load() && m_calcValues.size() == m_fields.size())
        return;
    auto *self = const_cast<ClientDataset *>(this);
    // Reset first, so calculated fields the callback leaves unset read as null.
    m_calcValues.assign(m_fields.size(), QVariant());
    if (m_onCalcFields) {
        std::vector<QVariant> *savedOverride = m_override;
        const DatasetState savedState = m_state;
        m_override = values;
        self->m_state = DatasetState::CalcFields;
        try {
            self->m_onCalcFields(*self);
        } catch (...) {
            m_override = savedOverride;
            self->m_state = savedState;
            // A throwing callback leaves the cache tied to no row, so the next read tries again.
            m_calcFor = nullptr;
            throw;
        }
        m_override = savedOverride;
        self->m_state = savedState;
    }
    m_calcFor = values;
    m_calcEpoch = g_epoch.load();
}

void ClientDataset::runInternalCalc(std::vector<QVariant> &values)
{
    // Skipped when there is no internal calc field or no callback.
    if (!m_hasInternalCalc || !m_onCalcFields)
        return;
    std::vector<QVariant> *savedOverride = m_override;
    const DatasetState savedState = m_state;
    m_override = &values;
    m_state = DatasetState::InternalCalc;
    try {
        m_onCalcFields(*this);
    } catch (...) {
        m_override = savedOverride;
        m_state = savedState;
        throw;
    }
    m_override = savedOverride;
    m_state = savedState;
}

QVariant ClientDataset::lookupFieldValue(const FieldDef &def) const
{
    ClientDataset *source = def.lookupDataset;
    if (!source || !source->isActive())
        throw DatasetError::closedDataset();
    QVariantList keys;
    // Key values are read from the override row in plain form; lookupStored converts them to the
    // source's stored types.
    for (int f : resolveFieldList(def.keyFields))
        keys << ValueConvert::toPlain(m_fields[size_t(f)], valueOf(f, m_override));
    const int result = source->fieldIndex(def.lookupResultField);
    if (result < 0)
        throw DatasetError::fieldNotFound(source->name(), def.lookupResultField);
    const QVariant found = source->lookupStored(splitFieldList(def.lookupKeyFields), keys, result);
    if (isNullValue(found))
        return {};
    // The result goes from the source field's type to this field's type through plain form.
    return ValueConvert::toStored(def, ValueConvert::toPlain(source->fieldDef(result), found));
}

void ClientDataset::setStoredValue(int index, const QVariant &value)
{
    checkActive();
    if (index < 0 || index >= fieldCount())
        throw DatasetError(QStringLiteral("%1: Field index out of range").arg(name()));
    const FieldDef &def = m_fields[size_t(index)];
    switch (def.kind) {
    case FieldKind::Calculated:
        // Calculated fields take values only while the calc callback runs; in edit, insert or
        // internal calc the write is dropped, since a read recomputes them.
        if (m_state == DatasetState::CalcFields) {
            m_calcValues[size_t(index)] = ValueConvert::toStored(def, value);
            return;
        }
        if (m_state == DatasetState::InternalCalc || m_state == DatasetState::Edit || m_state == DatasetState::Insert)
            return; // recomputed on the next read
        throw DatasetError::notEditing();
    case FieldKind::InternalCalc:
        if (m_state == DatasetState::InternalCalc || m_state == DatasetState::Edit || m_state == DatasetState::Insert) {
            (*activeValues())[size_t(index)] = ValueConvert::toStored(def, value);
            // Calculated values anywhere may depend on this field, so the epoch moves.
            ++g_epoch;
            return;
        }
        if (m_state == DatasetState::CalcFields)
            return; // stored with the row; computed when it was fetched or posted
        throw DatasetError::notEditing();
    case FieldKind::Lookup:
        throw DatasetError(QStringLiteral("Field '%1' cannot be modified").arg(def.name));
    case FieldKind::Data:
        break;
    }
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw DatasetError::notEditing();
    // Data fields are written only into the edit buffer; the record itself changes on post.
    m_buffer[size_t(index)] = ValueConvert::toStored(def, value);
    ++g_epoch;
}

// ---------------------------------------------------------------------------------------------
// Editing

void ClientDataset::edit()
{
    checkActive();
    // Calling edit while already editing or inserting keeps the current buffer.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    if (m_view.empty() || m_cur < 0)
        throw DatasetError::emptyDataset();
    m_editTarget = m_view[size_t(m_cur)];
    // The buffer is a copy: the record stays as it was until post, and cancel simply discards the
    // copy.
    m_buffer = m_editTarget->values;
    setState(DatasetState::Edit);
}

void ClientDataset::append()
{
    checkBrowseMode();
    // append always places the new row after the last rank, wherever the cursor is.
    m_insertBefore = nullptr;
    m_insertAppend = true;
    m_buffer.assign(m_fields.size(), QVariant());
    ++g_epoch;
    setState(DatasetState::Insert);
    // The callback runs in Insert state, so it can write defaults into the buffer.
    if (m_afterInsert)
        m_afterInsert(*this);
}

void ClientDataset::insert()
{
    checkBrowseMode();
    // insert places the new row before the current one; with no current row it appends.
    m_insertBefore = (m_cur >= 0 && m_cur < int(m_view.size())) ? m_view[size_t(m_cur)] : nullptr;
    m_insertAppend = m_insertBefore == nullptr;
    m_buffer.assign(m_fields.size(), QVariant());
    ++g_epoch;
    setState(DatasetState::Insert);
    if (m_afterInsert)
        m_afterInsert(*this);
}

void ClientDataset::assignRank(Record &record, const Record *before)
{
    // Without a following row, the record takes the rank after the last one.
    if (!before) {
        record.rank = (m_rows.empty() ? 0 : m_rows.back()->rank) + RankStep;
        return;
    }
    // m_rows stays sorted by rank, so a binary search finds the slot of the row that follows.
    auto pos = std::lower_bound(m_rows.begin(), m_rows.end(), before->rank,
                                [](const std::unique_ptr<Record> &r, qint64 rank) { return r->rank < rank; });
    // prev is the rank of the row before that, or 0: prev 1024 and before 2048 give 1536 below.
    const qint64 prev = pos == m_rows.begin() ? 0 : (*(pos - 1))->rank;
    if (before->rank - prev < 2) {
        // No room left between neighbours: spread the ranks out again (order unchanged).
        qint64 rank = 0;
        for (auto &r : m_rows)
            r->rank = (rank += RankStep);
        // After spreading, the gap is RankStep, so the second call ends the recursion.
        assignRank(record, before);
        return;
    }
    record.rank = prev + (before->rank - prev) / 2;
}

void ClientDataset::post()
{
    checkActive();
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw DatasetError::notEditing();
    // Required applies only to Data fields. A null there throws before anything changes, leaving
    // the dataset in its editing state.
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].required && m_fields[i].kind == FieldKind::Data && isNullValue(m_buffer[i]))
            throw DatasetError::valueRequired(m_fields[i].name);
    // Internal calc fields are computed into the buffer before it is stored.
    runInternalCalc(m_buffer);

    const int oldCur = m_cur;
    Record *record = nullptr;
    if (m_state == DatasetState::Edit) {
        record = m_editTarget;
        // Only the first post of an unmodified row keeps its original values, so later edits do
        // not overwrite them and changeCount counts the row once.
        if (record->status == RowStatus::Unmodified) {
            record->original = record->values;
            record->status = RowStatus::Modified;
        }
        record->values = std::move(m_buffer);
        // The edited row leaves the view and is put back below, at the position its new key values
        // give.
        auto it = std::find(m_view.begin(), m_view.end(), record);
        if (it != m_view.end())
            m_view.erase(it);
    } else {
        auto owned = std::make_unique<Record>();
        owned->values = std::move(m_buffer);
        owned->status = RowStatus::Inserted;
        const Record *before = m_insertAppend ? nullptr : m_insertBefore;
        // If the row it was to go before has been removed meanwhile, the new row is appended
        // instead.
        if (before && std::none_of(m_rows.begin(), m_rows.end(), [&](const auto &r) { return r.get() == before; }))
            before = nullptr;
        assignRank(*owned, before);
        record = owned.get();
        // Inserting at its rank keeps m_rows sorted by rank, which the binary searches in
        // assignRank and deleteRecord rely on.
        auto pos = std::upper_bound(m_rows.begin(), m_rows.end(), record->rank,
                                    [](qint64 rank, const std::unique_ptr<Record> &r) { return rank < r->rank; });
        m_rows.insert(pos, std::move(owned));
    }
    m_buffer.clear();
    m_editTarget = nullptr;
    m_insertBefore = nullptr;
    // Browse is set before the filter test, so the row is committed even if the filter throws.
    m_state = DatasetState::Browse;

    bool visible = true;
    std::exception_ptr filterError;
    try {
        visible = passesFilter(*record);
    } catch (...) {
        filterError = std::current_exception(); // the row is stored; show it and report
    }
    if (visible) {
        const size_t pos = viewInsertPosition(record);
        m_view.insert(m_view.begin() + qsizetype(pos), record);
        m_cur = int(pos);
    } else {
        // A row the filter hides leaves the cursor near its old position, clamped to the view.
        m_cur = m_view.empty() ? -1 : std::clamp(oldCur, 0, int(m_view.size()) - 1);
    }
    m_eof = m_bof = false;
    if (m_view.empty())
        m_eof = m_bof = true;
    bump();
    emit stateChanged();
    emit dataChanged();
    emit currentChanged();
    // The filter error is thrown again only after the signals, so listeners see the committed row.
    if (filterError)
        std::rethrow_exception(filterError);
}

void ClientDataset::cancel()
{
    checkActive();
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    m_buffer.clear();
    m_editTarget = nullptr;
    m_insertBefore = nullptr;
    ++g_epoch;
    setState(DatasetState::Browse);
    emit currentChanged();
}

void ClientDataset::deleteRecord()
{
    checkActive();
    // During an insert, delete only discards the new row. During an edit, the changes are
    // discarded and then the row itself is deleted.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    if (m_state == DatasetState::Edit)
        cancel();
    if (m_view.empty() || m_cur < 0)
        throw DatasetError::emptyDataset();
    Record *record = m_view[size_t(m_cur)];
    // Deleted rows that came from the source are kept with their original values; a deleted
    // inserted row leaves nothing behind.
    if (record->status == RowStatus::Modified)
        m_deleted.push_back(record->original);
    else if (record->status == RowStatus::Unmodified)
        m_deleted.push_back(record->values);
    m_view.erase(m_view.begin() + m_cur);
    auto it = std::lower_bound(m_rows.begin(), m_rows.end(), record->rank,
                               [](const std::unique_ptr<Record> &r, qint64 rank) { return r->rank < rank; });
    // The record is freed here, after it has left the view, so the view holds no pointer to it.
    if (it != m_rows.end() && it->get() == record)
        m_rows.erase(it);
    m_bof = false;
    m_eof = false;
    if (m_cur >= int(m_view.size())) {
        // The last row went: stay on the new last row, past the end, so that a scan ends here.
        m_cur = int(m_view.size()) - 1;
        m_eof = true;
    }
    if (m_view.empty())
        m_bof = m_eof = true;
    bump();
    emit dataChanged();
    emit currentChanged();
}

int ClientDataset::changeCount() const
{
    // Counts deleted source rows plus every inserted or modified row.
    int n = int(m_deleted.size());
    for (const auto &r : m_rows)
        if (r->status != RowStatus::Unmodified)
            ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Aggregates

void ClientDataset::addAggregate(const QString &aggName, const QString &expression)
{
    // Accepts one function applied to one token with no parentheses or spaces in it, such as "sum(
    // Valor )". "*" is allowed only with COUNT.
    static const QRegularExpression re(QStringLiteral("^\\s*(SUM|COUNT|MIN|MAX|AVG)\\s*\\(\\s*([^()\\s]+)\\s*\\)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(expression);
    if (!m.hasMatch())
        throw DatasetError(QStringLiteral("Invalid aggregate expression '%1'").arg(expression));
    Aggregate a;
    a.name = aggName;
    a.function = m.captured(1).toUpper();
    a.field = m.captured(2) == u"*" ? QString() : m.captured(2);
    if (a.field.isEmpty() && a.function != u"COUNT")
        throw DatasetError(QStringLiteral("Invalid aggregate expression '%1'").arg(expression));
    auto it = std::find_if(m_aggregates.begin(), m_aggregates.end(),
                           [&](const Aggregate &x) { return x.name.compare(aggName, Qt::CaseInsensitive) == 0; });
    // An existing name, compared without case, is replaced.
    if (it != m_aggregates.end())
        *it = a;
    else
        m_aggregates.push_back(a);
}

QVariant ClientDataset::aggregateValue(const QString &aggName) const
{
    auto it = std::find_if(m_aggregates.begin(), m_aggregates.end(),
                           [&](const Aggregate &x) { return x.name.compare(aggName, Qt::CaseInsensitive) == 0; });
    if (it == m_aggregates.end())
        throw DatasetError::fieldNotFound(name(), aggName);
    checkActive();
    // While aggregates are switched off, the value is null, not zero.
    if (!m_aggregatesActive)
        return {};
    const Aggregate &a = *it;
    // COUNT(*) counts every row in the view, nulls included.
    if (a.field.isEmpty())
        return int(m_view.size());
    const int f = fieldIndex(a.field);
    if (f < 0)
        throw DatasetError::fieldNotFound(name(), a.field);
    const FieldDef &def = m_fields[size_t(f)];
    auto valueAt = [&](Record *r) {
        return def.isStored() ? r->values[size_t(f)] : valueOf(f, &r->values);
    };
    if (a.function == u"COUNT") {
        int n = 0;
        // COUNT of a field skips null values.
        for (Record *r : m_view)
            n += isNullValue(valueAt(r)) ? 0 : 1;
        return n;
    }
    if (a.function == u"MIN" || a.function == u"MAX") {
        QVariant best;
        for (Record *r : m_view) {
            const QVariant v = valueAt(r);
            if (isNullValue(v))
                continue;
            const int c = ValueConvert::compare(def, v, best);
            // The first non-null value seeds best; when every value is null, the result is null.
            if (isNullValue(best) || (a.function == u"MIN" ? c < 0 : c > 0))
                best = v;
        }
        return ValueConvert::toPlain(def, best);
    }
    if (!isNumericType(def.type))
        throw DatasetError(QStringLiteral("Field '%1' cannot be summed").arg(def.name));
    // Currency and Bcd are summed exactly as Currency, the integer types in 64 bits, and
    // everything else as double.
    const bool exact = def.type == FieldType::Currency || def.type == FieldType::Bcd;
    const bool integral = def.type == FieldType::Integer || def.type == FieldType::LargeInt;
    Currency money;
    qint64 whole = 0;
    double real = 0;
    int count = 0;
    for (Record *r : m_view) {
        const QVariant v = valueAt(r);
        if (isNullValue(v))
            continue;
        ++count;
        if (exact)
            money += ValueConvert::toCurrency(def, v);
        else if (integral)
            whole += v.toLongLong();
        else
            real += v.toDouble();
    }
    if (a.function == u"AVG") {
        // AVG over no non-null values gives 0.0, while SUM gives a zero of the field's type.
        if (count == 0)
            return 0.0;
        const double total = exact ? money.toDouble() : (integral ? double(whole) : real);
        return total / count;
    }
    if (exact)
        return QVariant::fromValue(money);
    if (integral)
        return qlonglong(whole);
    return real;
}

double ClientDataset::aggregateAsFloat(const QString &aggName) const
{
    const QVariant v = aggregateValue(aggName);
    // A Currency result is unwrapped; any other result goes through QVariant's own double
    // conversion.
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().toDouble();
    return v.toDouble();
}

Currency ClientDataset::aggregateAsCurrency(const QString &aggName) const
{
    const QVariant v = aggregateValue(aggName);
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    // Integer results are scaled: 12 becomes fromScaled(12 * Scale), that is 12 whole units.
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return Currency::fromScaled(v.toLongLong() * Currency::Scale);
    return Currency::fromDouble(v.toDouble());
}

} // namespace tcecv::dataset
