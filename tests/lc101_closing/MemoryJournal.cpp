/*
 * Implements the journal copy in memory for the closing tests. rows is the working state that
 * append and removeEntryTypes change, and saved is what save last stored and what reopen restores.
 * appendsBeforeFailure lets a test make an append throw after a set number of successes. describe
 * turns postings into short strings so tests can compare whole journals as string lists, and
 * copied builds a posting that stands for a row taken from the journal.
 */
#include "MemoryJournal.h"
#include <algorithm>
#include <stdexcept>

namespace tcecv::testing {

using tcecv::annexes::lc101::JournalPosting;

// rows is declared before saved, so it copies `initial` before saved takes it by move.
MemoryJournal::MemoryJournal(std::vector<Posting> initial) : rows(initial), saved(std::move(initial)) {}

void MemoryJournal::reopen()
{
    // Anything appended since the last save is discarded.
    rows = saved;
}

void MemoryJournal::append(const Posting &posting)
{
    // Zero means the allowed appends are used up: the throw happens before the push, so rows stays
    // unchanged. For example, a value of 2 lets two appends through and the third throws. Negative
    // values are never decremented, so they never reach zero.
    if (appendsBeforeFailure == 0)
        throw std::runtime_error("journal copy: write failed");
    if (appendsBeforeFailure > 0)
        --appendsBeforeFailure;
    rows.push_back(posting);
}

void MemoryJournal::removeEntryTypes(std::initializer_list<int> entryTypes)
{
    std::erase_if(rows, [&](const Posting &p) {
        // Postings without an entry type never match and always stay.
        return p.ie && std::find(entryTypes.begin(), entryTypes.end(), *p.ie) != entryTypes.end();
    });
}

void MemoryJournal::save()
{
    saved = rows;
    // Counts the saves so a test can check how often the copy was stored.
    ++saves;
}

QString describe(const JournalPosting &p, const QDate &end)
{
    const QString ie = p.ie ? QString::number(*p.ie) : QStringLiteral("-");
    // A title marks a batch header, which is reduced to title and type, as in "[SISTEMA
    // ORCAMENTARIO ie36]".
    if (!p.titco.isEmpty())
        return QStringLiteral("[%1 ie%2]").arg(p.titco, ie);
    QString text = p.balco + QLatin1Char(' ');
    // Only one amount is shown: the debit when it is non-zero, otherwise the credit, and "0" when
    // both are zero.
    if (p.debit != dataset::Currency())
        text += QLatin1Char('d') + p.debit.toString();
    else if (p.credi != dataset::Currency())
        text += QLatin1Char('c') + p.credi.toString();
    else
        text += QLatin1Char('0');
    if (!p.histo.isEmpty())
        text += QStringLiteral(" h") + p.histo;
    text += QStringLiteral(" ie") + ie;
    // The date is left out when it equals `end`, so postings on the closing date stay short.
    if (p.datae != end)
        text += QStringLiteral(" @") + p.datae.toString(QStringLiteral("dd/MM/yyyy"));
    if (!p.tipo.isEmpty())
        text += QStringLiteral(" t") + p.tipo;
    if (!p.discri.isEmpty())
        text += QStringLiteral(" «") + p.discri + QStringLiteral("»");
    return text;
}

QStringList describe(const std::vector<JournalPosting> &rows, const QDate &end)
{
    QStringList out;
    for (const JournalPosting &p : rows)
        out << describe(p, end);
    return out;
}

JournalPosting copied(const QString &balco, int ie)
{
    JournalPosting p;
    p.balco = balco;
    // Every field except account and entry type is fixed, so copied rows differ only by those two.
    p.datae = QDate(2008, 2, 1);
    p.debit = dataset::Currency::fromScaled(10000);
    p.ie = ie;
    p.histo = QStringLiteral("1");
    return p;
}

} // namespace tcecv::testing
