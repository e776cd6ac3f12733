/*
 * Holds the trial balance's journal copy as compact rows: load runs the copy statement once,
 * interning texts in a string pool, scaling amounts to four decimals and storing dates as Julian
 * days, then marks every row saved. append adds rows after the saved end, and removeEntryTypes
 * only marks rows in a deletion bitmap created on first use. save compacts out marked rows and
 * moves the saved end to the current size, while reopen truncates back to the saved end and drops
 * the marks. posting turns a stored row back into a JournalPosting.
 */
#include "JournalStore.h"
#include "platform/db/Query.h"
#include <algorithm>

namespace tcecv::annexes::lc101 {

using dataset::Currency;
using db::FieldInfo;

namespace {

std::int32_t dayOf(const QDate &date)
{
    // Invalid dates store kNoDate, which posting turns back into a null QDate.
    return date.isValid() ? std::int32_t(date.toJulianDay()) : JournalStore::kNoDate;
}

} // namespace

QString JournalStore::statement(const QString &journalFilterSql)
{
    // The filter SQL sits between the where terms and order by, so it must be AND conditions.
    return QStringLiteral("select * from condia where datae<=:FIM and ie<>35 ") + journalFilterSql
           + QStringLiteral(" order by balco");
}

void JournalStore::clear()
{
    m_rows.clear();
    // Capacity is released too, since memoryUsage counts capacity rather than size.
    m_rows.shrink_to_fit();
    m_deleted.clear();
    m_deleted.shrink_to_fit();
    m_savedEnd = 0;
    m_strings.clear();
}

void JournalStore::load(db::Connection &connection, const QDate &end, const frame::VinculoFilter &journalFilter,
                        const std::function<void(qint64)> &progress)
{
    // Loading starts from empty: previous rows, marks and texts are dropped.
    clear();
    db::Query q(connection);
    q.prepare(statement(journalFilter.sql));
    q.bind(QStringLiteral("FIM"), end);
    journalFilter.bindTo(q);
    q.exec();

    const int balco = q.indexOf(QStringLiteral("BALCO")), datae = q.indexOf(QStringLiteral("DATAE")),
              debit = q.indexOf(QStringLiteral("DEBIT")), credi = q.indexOf(QStringLiteral("CREDI")),
              ie = q.indexOf(QStringLiteral("IE")), histo = q.indexOf(QStringLiteral("HISTO")),
              imp = q.indexOf(QStringLiteral("IMP")), seq = q.indexOf(QStringLiteral("SEQ")),
              sequencia = q.indexOf(QStringLiteral("SEQUENCIA")), discri = q.indexOf(QStringLiteral("DISCRI")),
              tipo = q.indexOf(QStringLiteral("TIPO")), titco = q.indexOf(QStringLiteral("TITCO")),
              vingrupo = q.indexOf(QStringLiteral("VINGRUPO")), vincodigo = q.indexOf(QStringLiteral("VINCODIGO"));
    // Exact numeric column types are read as decimals scaled by four; other types go through
    // double and Currency::fromDouble.
    auto exact = [&](int c) {
        if (c < 0)
            return false;
        const FieldInfo::Type t = q.field(c).type;
        return t == FieldInfo::Type::Numeric || t == FieldInfo::Type::Integer || t == FieldInfo::Type::BigInt;
    };
    const bool exactDebit = exact(debit), exactCredi = exact(credi);

    // Rows come in account order and most columns repeat from row to row: the last text of each
    // column is compared before the pool is searched.
    struct LastText {
        QString text;
        StringPool::Id id = 0;
    };
    // One cache slot per column; a run of rows with the same account interns its text once.
    std::vector<LastText> last(std::size_t(q.columnCount()));
    auto text = [&](int c) -> StringPool::Id {
        // NULL and absent columns give id 0 without touching the pool.
        if (c < 0 || q.isNull(c))
            return 0;
        LastText &l = last[std::size_t(c)];
        QString value = q.value(c).toString();
        if (value != l.text) {
            l.id = m_strings.intern(value);
            l.text = std::move(value);
        }
        return l.id;
    };
    auto money = [&](int c, bool isExact) -> qint64 {
        if (c < 0 || q.isNull(c))
            return 0;
        return isExact ? q.numeric(c).toScaled(4) : Currency::fromDouble(q.value(c).toDouble()).scaled();
    };
    // A NULL or absent integer stores 0 and sets its null bit, so posting can tell NULL from 0.
    auto integer = [&](int c, std::uint8_t nullBit, std::uint8_t &nulls) -> std::int32_t {
        if (c < 0 || q.isNull(c)) {
            nulls |= nullBit;
            return 0;
        }
        return q.value(c).toInt();
    };

    qint64 count = 0;
    while (q.next()) {
        Row r;
        r.balco = text(balco);
        r.day = datae < 0 || q.isNull(datae) ? kNoDate : dayOf(q.value(datae).toDate());
        r.debit = money(debit, exactDebit);
        r.credi = money(credi, exactCredi);
        // The entry type is narrowed to 16 bits.
        r.ie = std::int16_t(integer(ie, kNullIe, r.nulls));
        r.histo = text(histo);
        r.imp = integer(imp, kNullImp, r.nulls);
        r.seq = integer(seq, kNullSeq, r.nulls);
        r.sequencia = integer(sequencia, kNullSequencia, r.nulls);
        r.discri = text(discri);
        r.tipo = text(tipo);
        r.titco = text(titco);
        r.vingrupo = text(vingrupo);
        r.vincodigo = text(vincodigo);
        m_rows.push_back(r);
        // Progress is reported every 65536 rows.
        if (progress && (++count & 0xffff) == 0)
            progress(count);
    }
    // Everything loaded is the saved state.
    m_savedEnd = m_rows.size();
}

JournalStore::Row JournalStore::rowOf(const JournalPosting &p)
{
    Row r;
    r.balco = m_strings.intern(p.balco);
    r.day = dayOf(p.datae);
    r.debit = p.debit.scaled();
    r.credi = p.credi.scaled();
    // Empty optionals set the same null bits load sets for NULL columns; texts are interned even
    // when empty.
    r.nulls = (p.ie ? 0 : kNullIe) | (p.imp ? 0 : kNullImp) | (p.seq ? 0 : kNullSeq) | (p.sequencia ? 0 : kNullSequencia);
    r.ie = std::int16_t(p.ie.value_or(0));
    r.imp = p.imp.value_or(0);
    r.seq = p.seq.value_or(0);
    r.sequencia = p.sequencia.value_or(0);
    r.histo = m_strings.intern(p.histo);
    r.discri = m_strings.intern(p.discri);
    r.tipo = m_strings.intern(p.tipo);
    r.titco = m_strings.intern(p.titco);
    r.vingrupo = m_strings.intern(p.vingrupo);
    r.vincodigo = m_strings.intern(p.vincodigo);
    return r;
}

void JournalStore::reopen()
{
    // Rows appended since the last save go and removal marks are cleared, so removed rows return.
    m_rows.resize(m_savedEnd);
    m_deleted.clear();
}

void JournalStore::append(const JournalPosting &posting)
{
    m_rows.push_back(rowOf(posting));
    // Once created the bitmap grows with the rows so indexes stay aligned; while empty it means no
    // deletions.
    if (!m_deleted.empty())
        m_deleted.push_back(false);
}

void JournalStore::removeEntryTypes(std::initializer_list<int> entryTypes)
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const Row &r = m_rows[i];
        // Rows with a null entry type never match.
        if (r.nulls & kNullIe)
            continue;
        if (std::find(entryTypes.begin(), entryTypes.end(), int(r.ie)) == entryTypes.end())
            continue;
        if (m_deleted.empty())
            m_deleted.assign(m_rows.size(), false);
        m_deleted[i] = true;
    }
}

void JournalStore::save()
{
    // What was removed cannot come back after a save, so the rows go for good.
    if (!m_deleted.empty()) {
        // Compacts in place, keeping the order of the surviving rows.
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            if (!m_deleted[i])
                m_rows[out++] = m_rows[i];
        m_rows.resize(out);
        m_deleted.clear();
    }
    m_savedEnd = m_rows.size();
}

JournalPosting JournalStore::posting(std::size_t row) const
{
    // at throws on an index out of range.
    const Row &r = m_rows.at(row);
    JournalPosting p;
    p.balco = m_strings.text(r.balco);
    if (r.day != kNoDate)
        p.datae = QDate::fromJulianDay(r.day);
    p.debit = Currency::fromScaled(r.debit);
    p.credi = Currency::fromScaled(r.credi);
    if (!(r.nulls & kNullIe))
        p.ie = r.ie;
    p.histo = m_strings.text(r.histo);
    if (!(r.nulls & kNullImp))
        p.imp = r.imp;
    if (!(r.nulls & kNullSeq))
        p.seq = r.seq;
    if (!(r.nulls & kNullSequencia))
        p.sequencia = r.sequencia;
    p.discri = m_strings.text(r.discri);
    p.tipo = m_strings.text(r.tipo);
    p.titco = m_strings.text(r.titco);
    p.vingrupo = m_strings.text(r.vingrupo);
    p.vincodigo = m_strings.text(r.vincodigo);
    return p;
}

std::size_t JournalStore::memoryUsage() const
{
    // vector<bool> capacity counts bits, so dividing by 8 gives bytes.
    return m_rows.capacity() * sizeof(Row) + m_deleted.capacity() / 8 + m_strings.memoryUsage();
}

} // namespace tcecv::annexes::lc101
// The build fails if Row's size drifts from the 64 bytes the header states.
static_assert(sizeof(tcecv::annexes::lc101::JournalStore::Row) == 64, "a journal row takes 64 bytes");
