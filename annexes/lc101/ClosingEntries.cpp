/*
 * Stages ledger postings into the JournalCopy it is given. Each posting is stamped with the
 * module-wide batch number and a per-instance sequence number, and CALCULO and REVERSO save that
 * copy back.
 */
#include "ClosingEntries.h"

namespace tcecv::annexes::lc101 {

namespace {
int g_batch = 0;
}

ClosingEntries::ClosingEntries(db::Connection &connection, JournalCopy &tblCondia,
                               frame::VinculoFilter journalFilter,
                               frame::VinculoFilter commitmentFilter)
    : m_connection(connection), m_copy(tblCondia), m_journalFilter(std::move(journalFilter)),
      m_commitmentFilter(std::move(commitmentFilter))
{
}

int ClosingEntries::batchNumber()
{
    return g_batch;
}

// The amount goes to the debit only when side is exactly "debit"; any other text posts it as a
// credit. m_seq increases by one per posting made through this instance.
void ClosingEntries::salva_condia(const QString &balco, int histo, const QDate &date,
                                  dataset::Currency amount, int ie, const QString &side)
{
    JournalPosting p;
    p.balco = balco;
    p.datae = date;
    (side == QLatin1String("debit") ? p.debit : p.credi) = amount;
    p.histo = QString::number(histo);
    p.ie = ie;
    p.imp = g_batch;
    p.seq = m_seq++;
    p.sequencia = 0;
    m_copy.append(p);
}

// Placeholder until the closing logic lands: posts nothing.
int ClosingEntries::CALCULO(const QDate &)
{
    m_copy.reopen();
    m_copy.save();
    return 1;
}

// Drops the staged entries of types 34 and 36 from the copy, saves it, and reports 1.
int ClosingEntries::REVERSO(const QDate &)
{
    m_copy.removeEntryTypes({34, 36});
    m_copy.save();
    return 1;
}

} // namespace tcecv::annexes::lc101
