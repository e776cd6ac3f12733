/*
 * Collects the lines of one journal entry between begin() and post(). It refuses to write them
 * unless debits equal credits, then writes them as CONDIA rows and adds each line to a running
 * balance per account and per account and linkage. Signed amounts are moved to the proper side and
 * zero amounts are dropped, so callers may pass negative values freely. begin() discards lines
 * that were never posted, and each successful post() takes the next batch number.
 */
#include "Journal.h"
#include "Catalog.h"
#include "platform/db/DbError.h"

namespace tcecv::demo {

Journal::Journal(TableWriter &writer) : m_writer(writer)
{
    // This column list fixes the value order of every insert in post().
    m_table = writer.table(QStringLiteral("CONDIA"),
                           {QStringLiteral("BALCO"), QStringLiteral("DATAE"), QStringLiteral("DEBIT"), QStringLiteral("CREDI"),
                            QStringLiteral("IE"), QStringLiteral("HISTO"), QStringLiteral("IMP"), QStringLiteral("SEQ"),
                            QStringLiteral("SEQUENCIA"), QStringLiteral("DISCRI"), QStringLiteral("TIPO"), QStringLiteral("TITCO"),
                            QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO")});
}

void Journal::begin(const QDate &date, int type, const QString &history, const Linkage &linkage)
{
    m_date = date;
    m_type = type;
    m_history = history;
    m_linkage = linkage;
    // Lines of an entry that was begun but never posted are dropped here.
    m_lines.clear();
}

void Journal::debit(const QString &balco, qint64 cents, const QString &description, const QString &kind)
{
    // A negative amount goes to the other side: debit(b, -500) records a credit of 500. The
    // recursion stops after one step because the amount is then positive.
    if (cents < 0)
        return credit(balco, -cents, description, kind);
    // A zero amount adds no line, so an entry whose amounts are all zero writes nothing.
    if (cents != 0)
        m_lines.push_back({balco, cents, 0, description, kind});
}

void Journal::credit(const QString &balco, qint64 cents, const QString &description, const QString &kind)
{
    if (cents < 0)
        return debit(balco, -cents, description, kind);
    if (cents != 0)
        m_lines.push_back({balco, 0, cents, description, kind});
}

void Journal::post()
{
    // Empty entries return before taking a batch number, so batch numbers have no gaps.
    if (m_lines.empty())
        return;
    qint64 sum = 0;
    for (const Line &l : m_lines)
        sum += l.debit - l.credit;
    // sum is debits minus credits. Lines of debit 1000 and credit 900 give 100, and the exception
    // reports that amount.
    if (sum != 0)
        throw db::DbError(QStringLiteral("Unbalanced journal entry of %1 (type %2): %3 cents")
                              .arg(m_date.toString(Qt::ISODate))
                              .arg(m_type)
                              .arg(sum));
    // The batch number identifies the entry; SEQ numbers its lines.
    const qint64 batch = ++m_entries;
    // seq restarts at 1 for each entry, while m_rows numbers SEQUENCIA across the whole journal.
    int seq = 0;
    for (const Line &l : m_lines) {
        const auto extra = m_titles.find(l.balco);
        // A title given through setTitle wins over the fixed chart. The title is cut to 30
        // characters, and an empty one is written as NULL.
        const QString title = extra != m_titles.end() ? extra->second : Catalog::accountTitle(l.balco);
        m_writer.insert(m_table, {l.balco, m_date, TableWriter::money(l.debit), TableWriter::money(l.credit), m_type,
                                  m_history, batch, ++seq, ++m_rows,
                                  l.description.isEmpty() ? QVariant() : QVariant(l.description),
                                  l.kind.isEmpty() ? QVariant() : QVariant(l.kind),
                                  title.isEmpty() ? QVariant() : QVariant(title.left(30)), m_linkage.group,
                                  m_linkage.code});
        m_balance[l.balco] += l.debit - l.credit;
        // The linkage key is the group followed by the code, so "001" and "000" give "001000";
        // callers split it back with left(3) and mid(3).
        m_byLinkage[{l.balco, m_linkage.group + m_linkage.code}] += l.debit - l.credit;
    }
    // Cleared so that a second post() without a begin() writes nothing.
    m_lines.clear();
}

qint64 Journal::balance(const QString &balco) const
{
    const auto it = m_balance.find(balco);
    // An account that was never posted has balance 0.
    return it == m_balance.end() ? 0 : it->second;
}

} // namespace tcecv::demo
