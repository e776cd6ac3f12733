#pragma once
#include "JournalCopy.h"
#include "annex_frame/VinculoFilter.h"
#include <QDate>
#include <QString>
#include <functional>

namespace tcecv::db { class Connection; class Query; }

namespace tcecv::annexes::lc101 {

/// The system's own closing entries, posted into the trial balance's journal copy and never
/// into the database. Sums are read from the database, restricted by the vínculo filters.
class ClosingEntries {
public:
    /// `journalFilter` ends every sum on CONDIA, `commitmentFilter` the commitment statements
    /// (AND form: empty, or " AND " conditions with their bound parameters).
    ClosingEntries(db::Connection &connection, JournalCopy &tblCondia,
                   frame::VinculoFilter journalFilter, frame::VinculoFilter commitmentFilter);

    /// The posting sequence counter; the trial balance sets it to 1 before `CALCULO`.
    void setSequence(int sequence) { m_seq = sequence; }
    int sequence() const { return m_seq; }
    /// The batch counter is shared by every run (it is never reset).
    static int batchNumber();

    /// Appends one posting; `side` is "debit" or "credi".
    void salva_condia(const QString &balco, int histo, const QDate &date,
                      dataset::Currency amount, int ie, const QString &side);

    /// Opening compensation and result closing up to `end`; 1, or -1 after any error (swallowed,
    /// nothing saved, the copy back to its saved rows).
    int CALCULO(const QDate &end);
    /// December year-end closing; 1. Errors propagate.
    int REVERSO(const QDate &end);

private:
    /// Debits and credits of one sum on the journal.
    struct Sums {
        dataset::Currency debit;
        dataset::Currency credi;
    };

    void calculate(const QDate &end);
    void budgetSystem(const QDate &end);
    void commitmentsNotPaid(const QDate &end);
    void commitmentGroup(const QDate &end, int group);
    void financialSystem(const QDate &end);

    /// Runs `statement` (":FIM" bound to `end` when it names it) ended by the journal filter and
    /// the `tail`, handing every row to `row`.
    void eachJournalRow(const QString &statement, const QDate &end, const QString &tail,
                        const std::function<void(const db::Query &)> &row);
    Sums journalSums(const QString &statement, const QDate &end);
    /// A row with the batch and sequence numbers set and appended.
    void post(JournalPosting posting);
    void batchHeader(const QString &system, int ie, const QDate &end);

    db::Connection &m_connection;
    JournalCopy &m_copy;
    frame::VinculoFilter m_journalFilter;
    frame::VinculoFilter m_commitmentFilter;
    int m_seq = 1;
};

} // namespace tcecv::annexes::lc101
