/*
 * Builds the system's closing entries as postings appended to an in-memory journal copy, reading
 * balances from the database through statements ended by the vínculo filters. CALCULO runs
 * calculate, which reads the fiscal year, compensates the opening balances of 351101 and 361101
 * through 391101, posts the patrimonial and economic result closing as entry type 35 and saves; on
 * any error the copy is reopened and -1 returned. REVERSO drops entry types 34 and 36, saves,
 * posts the budget, commitment and financial closings as type 36 and saves again. Every posting
 * passes through post, which stamps the shared batch and this instance's sequence.
 */
#include "ClosingEntries.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include <QList>
#include <stdexcept>

namespace tcecv::annexes::lc101 {

using dataset::Currency;

namespace {

// Shared by every run of the unit and never reset: the opening compensation rows carry
// whatever the previous run left.
int g_batch = 0;

// salva_condia posts to debit only when side equals this text; kCredit and any other text post to
// credi.
const QString kDebit = QStringLiteral("debit");
const QString kCredit = QStringLiteral("credi");

// The year-end sums leave the journal's own closing entries out.
const QString kYearEndTerms = QStringLiteral(" and ie<>34 and ie<>35 and ie<>36 and datae<=:FIM ");

// Sum statement for one account code, placed inside the quoted literal; eachJournalRow appends the
// journal filter after the year-end terms.
QString balanceStatement(const QString &account)
{
    return QStringLiteral("select sum(debit) as debit, sum(credi) as credi from condia where balco='")
           + account + QLatin1Char('\'') + kYearEndTerms;
}

Currency currencyAt(const db::Query &q, const QString &column)
{
    // A missing column throws, which CALCULO turns into -1 and REVERSO lets through.
    const int i = q.indexOf(column);
    if (i < 0)
        throw std::runtime_error("closing entries: missing column " + column.toStdString());
    // Amounts are kept scaled by four decimals, the scale roundTo2 and fixed2 assume.
    return Currency::fromScaled(q.numeric(i).toScaled(4));
}

// Halves away from zero, as a fixed two-decimal text read back.
Currency roundTo2(Currency value)
{
    const qint64 v = value.scaled();
    // Division truncates toward zero, so r keeps v's sign: 12.3456 is 123456, q 1234, r 56, giving
    // 12.35; -12.3450 gives r -50 and -12.35.
    const qint64 q = v / 100;
    const qint64 r = v % 100;
    const qint64 away = (r >= 50 ? 1 : r <= -50 ? -1 : 0);
    return Currency::fromScaled((q + away) * 100);
}

// Fixed "0.00" with the Brazilian decimal comma the program shows everywhere.
QString fixed2(Currency value)
{
    // Dividing the four-decimal scale by 100 leaves cents: -1234.5 becomes -123450 and prints
    // "-1234,50", with no thousands separator.
    const qint64 cents = roundTo2(value).scaled() / 100;
    const qint64 magnitude = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 100)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString textAt(const db::Query &q, int column)
{
    // A NULL column gives an empty text.
    return q.isNull(column) ? QString() : q.value(column).toString();
}

} // namespace

ClosingEntries::ClosingEntries(db::Connection &connection, JournalCopy &tblCondia,
                               frame::VinculoFilter journalFilter,
                               frame::VinculoFilter commitmentFilter)
    : m_connection(connection), m_copy(tblCondia), m_journalFilter(std::move(journalFilter)),
      m_commitmentFilter(std::move(commitmentFilter))
{
}

int ClosingEntries::batchNumber()
{
    // Reads the file-level counter, so every instance sees the same value.
    return g_batch;
}

void ClosingEntries::salva_condia(const QString &balco, int histo, const QDate &date,
                                  dataset::Currency amount, int ie, const QString &side)
{
    JournalPosting p;
    p.balco = balco;
    p.datae = date;
    (side == kDebit ? p.debit : p.credi) = amount;
    p.histo = QString::number(histo);
    p.ie = ie;
    post(p);
}

void ClosingEntries::post(JournalPosting posting)
{
    // A posting takes the batch current when it is made, so a header and the postings after it
    // share a number until g_batch changes.
    posting.imp = g_batch;
    // The sequence rises by one per posting across every batch of this instance, starting from the
    // value setSequence gave.
    posting.seq = m_seq++;
    posting.sequencia = 0;
    m_copy.append(posting);
}

void ClosingEntries::batchHeader(const QString &system, int ie, const QDate &end)
{
    // A header carries the system name in titco and no account, amount or histo.
    JournalPosting p;
    p.titco = system;
    p.ie = ie;
    p.datae = end;
    post(p);
}

void ClosingEntries::eachJournalRow(const QString &statement, const QDate &end, const QString &tail,
                                    const std::function<void(const db::Query &)> &row)
{
    db::Query q(m_connection);
    // The filter comes between the statement and the tail so its AND conditions extend the where
    // clause before a group by.
    q.prepare(statement + m_journalFilter.sql + tail);
    // The opening sums in calculate name no :FIM, so they are not cut at end.
    if (q.parameterNames().contains(QStringLiteral("FIM")))
        q.bind(QStringLiteral("FIM"), end);
    m_journalFilter.bindTo(q);
    q.exec();
    while (q.next())
        row(q);
}

ClosingEntries::Sums ClosingEntries::journalSums(const QString &statement, const QDate &end)
{
    Sums sums;
    // An aggregate without group by yields one row; if none comes, both sums stay at their default
    // zero.
    eachJournalRow(statement, end, QString(), [&](const db::Query &q) {
        sums.debit = currencyAt(q, QStringLiteral("DEBIT"));
        sums.credi = currencyAt(q, QStringLiteral("CREDI"));
    });
    return sums;
}

int ClosingEntries::CALCULO(const QDate &end)
{
    try {
        calculate(end);
        return 1;
    } catch (...) {
        // Half a closing would unbalance the ledger: the copy goes back to what was saved, so
        // a December closing continues from the same rows the file holds.
        try {
            // A failing reopen is swallowed too, so the caller still gets -1.
            m_copy.reopen();
        } catch (...) {
        }
        return -1;
    }
}

void ClosingEntries::calculate(const QDate &end)
{
    QString mexer;
    {
        db::Query q(m_connection);
        // Only the first cadcli row counts; with no row mexer stays empty and the check below
        // throws.
        q.exec(QStringLiteral("select mexer from cadcli"));
        if (q.next())
            mexer = textAt(q, 0).trimmed();
        q.close();
    }
    bool ok = false;
    const int year = mexer.toInt(&ok);
    // Year 0 is used when the text is no number, and QDate rejects year 0, so the check fails
    // either way.
    const QDate yearStart(ok ? year : 0, 1, 1);
    if (!ok || mexer.size() != 4 || !yearStart.isValid())
        throw std::runtime_error("closing entries: fiscal year is not a year");

    // Opening terms: entry types 1 to 3 dated 1 January of any year, with no :FIM.
    const QString opening = QStringLiteral(
        "' and ie in (1,2,3) and extract(month from datae)=1 and extract(day from datae)=1 ");
    const QString head = QStringLiteral("select sum(debit) as debit, sum(credi) as credi from condia where balco='");
    const Sums s351 = journalSums(head + QStringLiteral("351101") + opening, end);
    const Sums s361 = journalSums(head + QStringLiteral("361101") + opening, end);
    // a is the opening debit balance of 351101, b the opening credit balance of 361101.
    Currency a = s351.debit - s351.credi;
    Currency b = s361.credi - s361.debit;

    // Reopening drops rows appended since the last save, so each run starts from the saved rows.
    m_copy.reopen();

    const Currency zero;
    const int compensation = 466;
    // The smaller positive balance is compensated against the other through 391101 on the year's
    // first day as entry type 1; e.g. a=100, b=40 credits 351101 and debits 361101 by 40, each
    // paired with 391101, and b becomes 0 while a keeps 100.
    if (b < a && b > zero) {
        salva_condia(QStringLiteral("351101"), compensation, yearStart, b, 1, kCredit);
        salva_condia(QStringLiteral("391101"), compensation, yearStart, b, 1, kDebit);
        salva_condia(QStringLiteral("361101"), compensation, yearStart, b, 1, kDebit);
        salva_condia(QStringLiteral("391101"), compensation, yearStart, b, 1, kCredit);
        b = zero;
    } else if (b >= a && a > zero) {
        salva_condia(QStringLiteral("361101"), compensation, yearStart, a, 1, kDebit);
        salva_condia(QStringLiteral("391101"), compensation, yearStart, a, 1, kCredit);
        salva_condia(QStringLiteral("351101"), compensation, yearStart, a, 1, kCredit);
        salva_condia(QStringLiteral("391101"), compensation, yearStart, a, 1, kDebit);
        a = zero;
    }
    // Afterwards at most one of a and b is nonzero: b when b >= a, otherwise a; e.g. a=b=50
    // compensates 50 and leaves b at 50.
    if (b < a)
        b = zero;
    else
        a = zero;

    // Balance of 491101 up to end; p holds it when positive and n its magnitude when negative, so
    // at most one of them is nonzero.
    const Sums s491 = journalSums(
        QStringLiteral("select sum(debit) as debit, sum(credi) as credi from condia where balco='491101'  and datae<=:FIM "),
        end);
    const Currency r = s491.debit - s491.credi;
    const Currency p = r >= zero ? r : zero;
    const Currency n = r < zero ? -r : zero;

    // Entry type 35 is what JournalStore's copy statement leaves out, so these rows never come
    // back from a load.
    const int ie = 35;
    auto debit = [&](const char *account, Currency amount, int histo) {
        salva_condia(QString::fromLatin1(account), histo, end, amount, ie, kDebit);
    };
    auto credit = [&](const char *account, Currency amount, int histo) {
        salva_condia(QString::fromLatin1(account), histo, end, amount, ie, kCredit);
    };

    // The patrimonial batch is 700 and the economic one 701, whatever the previous run left.
    g_batch = 700;
    batchHeader(QStringLiteral("SISTEMA PATRIMONIAL"), ie, end);
    // Each condition is tested on its own; e.g. a=100, b=0, n=150 takes only the n > a block.
    if (b > zero && n != zero) {
        debit("391101", n, 466);
        credit("361101", n, 468);
    }
    if (a != zero && n != zero && n < a) {
        debit("391101", n, 496);
        credit("351101", n, 467);
    }
    // Split when n exceeds a: with a=100 and n=150, 391101 is debited 100 and 50, 351101 credited
    // 100 and 361101 credited 50.
    if (a != zero && n != zero && n > a) {
        debit("391101", a, 465);
        debit("391101", n - a, 466);
        credit("351101", a, 467);
        credit("361101", n - a, 482);
    }
    if (b > zero && p != zero && p < b) {
        credit("391101", p, 484);
        debit("361101", p, 494);
    }
    if (b > zero && p != zero && p > b) {
        credit("391101", b, 493);
        debit("361101", b, 495);
        credit("391101", p - b, 484);
        debit("351101", p - b, 482);
    }
    if (a != zero && p != zero) {
        credit("391101", p, 484);
        debit("351101", p, 482);
    }
    // After the zeroing above a+b is zero only when both are, so with no opening balance p goes
    // wholly against 351101 and n against 361101.
    if (a + b == zero && p != zero) {
        credit("391101", p, 484);
        debit("351101", p, 482);
    }
    if (a + b == zero && n != zero) {
        debit("391101", n, 466);
        credit("361101", n, 468);
    }

    ++g_batch;
    batchHeader(QStringLiteral("SISTEMA ECONOMICO"), ie, end);
    // An r of zero takes the else branch and posts two zero amounts.
    if (r < zero) {
        debit("491101", -r, 469);
        credit("461101", -r, 470);
    } else {
        credit("491101", r, 492);
        debit("451101", r, 491);
    }

    // Nothing is saved until every posting is made, so an exception leaves the saved rows intact
    // for CALCULO's reopen.
    m_copy.save();
}

int ClosingEntries::REVERSO(const QDate &end)
{
    // Earlier closing rows of types 34 and 36 are removed and saved first, so a rerun replaces
    // them instead of adding to them; the sums below come from the database, not the copy.
    m_copy.removeEntryTypes({34, 36});
    m_copy.save();

    budgetSystem(end);
    commitmentsNotPaid(end);
    financialSystem(end);

    m_copy.save();
    return 1;
}

void ClosingEntries::budgetSystem(const QDate &end)
{
    const Sums s163 = journalSums(balanceStatement(QStringLiteral("163101")), end);
    const Sums s153 = journalSums(balanceStatement(QStringLiteral("153101")), end);
    // x163 is the credit balance of 163101 and x153 the debit balance of 153101, both up to end.
    const Currency x163 = s163.credi - s163.debit;
    const Currency x153 = s153.debit - s153.credi;
    const Currency zero;
    const int ie = 36;

    // Budget batch 800; commitmentsNotPaid and financialSystem count on from it.
    g_batch = 800;
    batchHeader(QStringLiteral("SISTEMA ORCAMENTARIO"), ie, end);

    // Patterns have % on both sides, so the prefixes match anywhere in the account code.
    const QString perAccount = QStringLiteral(
        "select balco, sum(debit) as debit, sum(credi) as credi from condia where (balco like '%1%' or balco like '%2%')")
        + kYearEndTerms;
    const QString groupBy = QStringLiteral(" group by balco");
    eachJournalRow(perAccount.arg(QStringLiteral("1611"), QStringLiteral("1621")), end, groupBy,
                   [&](const db::Query &q) {
                       // Only accounts with a positive credit balance get a debit that clears it;
                       // the 1511/1521 pass below does the same on the debit side.
                       const Currency v = currencyAt(q, QStringLiteral("CREDI")) - currencyAt(q, QStringLiteral("DEBIT"));
                       if (v > zero)
                           salva_condia(textAt(q, 0), 471, end, v, ie, kDebit);
                   });
    eachJournalRow(perAccount.arg(QStringLiteral("1511"), QStringLiteral("1521")), end, groupBy,
                   [&](const db::Query &q) {
                       const Currency v = currencyAt(q, QStringLiteral("DEBIT")) - currencyAt(q, QStringLiteral("CREDI"));
                       if (v > zero)
                           salva_condia(textAt(q, 0), 471, end, v, ie, kCredit);
                   });

    qint64 postings = 0;
    // Counts the 1511/1521 rows, here matched at the start of the code; the transfer from 163101
    // to 153101 is posted only when any exist.
    eachJournalRow(QStringLiteral("select count(balco) as QTD from condia where (balco like '1511%' or balco like '1521%')")
                       + kYearEndTerms,
                   end, QString(), [&](const db::Query &q) { postings = q.value(0).toLongLong(); });
    if (postings > 0) {
        salva_condia(QStringLiteral("163101"), 472, end, x163, ie, kDebit);
        salva_condia(QStringLiteral("153101"), 473, end, x163, ie, kCredit);
    }

    const QString statement = QStringLiteral(
        "Valor transf. da conta 153101-Receita Arrecadada, resultado da exec financ/orcam a saber: Receita Arrec:")
        + fixed2(x153) + QStringLiteral(" Despesa Realizd:") + fixed2(x163);
    JournalPosting result;
    result.datae = end;
    result.ie = ie;
    // x163 below x153 is a surplus: x153=1000 and x163=800 debit 132101 and credit 153101 by 200;
    // equal values take the deficit branch with zero amounts.
    if (x163 < x153) {
        const Currency surplus = x153 - x163;
        result.balco = QStringLiteral("132101");
        result.debit = surplus;
        result.discri = statement + QStringLiteral("  Superav Verif:") + fixed2(surplus);
        post(result);
        salva_condia(QStringLiteral("153101"), 476, end, surplus, ie, kCredit);
    } else {
        const Currency deficit = x163 - x153;
        result.balco = QStringLiteral("142101");
        result.credi = deficit;
        result.discri = statement + QStringLiteral("  Deficit Verif:") + fixed2(deficit);
        post(result);
        salva_condia(QStringLiteral("153101"), 477, end, deficit, ie, kDebit);
    }
}

void ClosingEntries::commitmentsNotPaid(const QDate &end)
{
    const Sums s325 = journalSums(balanceStatement(QStringLiteral("325101")), end);
    const Currency x325 = s325.credi - s325.debit;
    // With 325101 at zero not even the header is posted, and g_batch stays at 800 for
    // financialSystem.
    if (x325 == Currency())
        return;

    g_batch = 801;
    batchHeader(QStringLiteral("SISTEMA PATRIMONIAL"), 36, end);
    JournalPosting transfer;
    transfer.balco = QStringLiteral("325101");
    transfer.debit = x325;
    transfer.datae = end;
    transfer.ie = 36;
    post(transfer);

    // Groups run in order 1 to 3, all inside batch 801.
    for (int group = 1; group <= 3; ++group)
        commitmentGroup(end, group);
}

void ClosingEntries::commitmentGroup(const QDate &end, int group)
{
    struct Row {
        QString tipoorc;
        QString empresa;
        Currency credi;
        Currency debit;
    };
    static const QString kCondition[] = {
        QStringLiteral("b.catec not like '3.1%' "),
        QStringLiteral("and b.catec like '3.1%' and b.catec not like '3.1.90.13%' "),
        QStringLiteral("and b.catec like '3.1.90.13%' "),
    };
    static const char *const kAccount[] = {"321102", "321104", "321105"};
    const QString condition = kCondition[group - 1];

    const QString joins = QStringLiteral(
        " inner join desdis b on a.ficha=b.ficha inner join vincodigo v on v.vingrupo=b.vingrupo and v.vincodigo=b.vincodigo where ");
    // Group 1 writes its condition inline, since kCondition[0] has no leading and.
    const QString committedSql =
        QStringLiteral("select b.tipoorc,v.empresa,cast(sum(a.vadem) as double precision) as CREDI,cast(0 as double precision) as DEBIT from despes a")
        + joins + QStringLiteral("datae<=:FIM")
        + (group == 1 ? QStringLiteral(" and b.extra='N' and b.catec not like '3.1%' ")
                      : QStringLiteral(" and b.extra='N' ") + condition);
    // Paid sums per type and entity; group 1 adds the and that its condition lacks.
    const QString paidSql =
        QStringLiteral("select b.tipoorc,v.empresa,cast(sum(a.vapag) as double precision) as debit,cast(0 as double precision) as credi from viewvapag a")
        + joins + QStringLiteral("b.extra='N' and a.dtpag<=:FIM")
        + (group == 1 ? QStringLiteral("  and ") : QStringLiteral("  ")) + condition;

    // The committed and the paid sums travel as double precision; read at currency precision.
    auto run = [&](const QString &sql, const std::function<void(const db::Query &)> &row) {
        db::Query q(m_connection);
        // The filter precedes the group by so its conditions extend the where clause.
        q.prepare(sql + m_commitmentFilter.sql + QStringLiteral(" group by b.tipoorc,v.empresa"));
        q.bind(QStringLiteral("FIM"), end);
        m_commitmentFilter.bindTo(q);
        q.exec();
        while (q.next())
            row(q);
    };

    QList<Row> rows;
    run(committedSql, [&](const db::Query &q) {
        rows.append({textAt(q, 0), textAt(q, 1), currencyAt(q, QStringLiteral("CREDI")), Currency()});
    });
    // Paid rows are matched to committed ones by a linear search; an unmatched one becomes its own
    // row with zero committed, so its difference is negative.
    run(paidSql, [&](const db::Query &q) {
        const QString tipoorc = textAt(q, 0);
        const QString empresa = textAt(q, 1);
        const Currency paid = currencyAt(q, QStringLiteral("DEBIT"));
        // An empty type or entity pairs with an empty one (NULL or blank alike).
        for (Row &row : rows) {
            if (row.tipoorc == tipoorc && row.empresa == empresa) {
                row.debit += paid;
                return;
            }
        }
        rows.append({tipoorc, empresa, Currency(), paid});
    });

    const QString discri = group == 3 ? QStringLiteral("Empenhada no exercício")
                                      : QStringLiteral("Parte transf. da conta 325101");
    for (const Row &row : rows) {
        // Differences that round to zero cents are skipped, e.g. 0.0049 rounds to 0.00.
        const Currency d = roundTo2(row.credi - row.debit);
        if (d == Currency())
            continue;
        JournalPosting p;
        p.balco = QString::fromLatin1(kAccount[group - 1]);
        p.credi = group == 2 ? row.credi - row.debit : d;
        p.datae = end;
        p.ie = 36;
        p.tipo = row.tipoorc;
        p.discri = discri;
        post(p);
    }
}

void ClosingEntries::financialSystem(const QDate &end)
{
    // The batch advances even when nothing is posted: the financial batch is 802 after an empty
    // commitments step and 803 after a posted one.
    ++g_batch;
    const Sums s242 = journalSums(balanceStatement(QStringLiteral("242101")), end);
    const Currency x242 = s242.credi - s242.debit;
    if (x242 == Currency())
        return;

    ++g_batch;
    batchHeader(QStringLiteral("SISTEMA FINANCEIRO"), 36, end);
    JournalPosting p;
    p.datae = end;
    p.ie = 36;
    p.balco = QStringLiteral("242101");
    p.debit = x242;
    p.discri = QStringLiteral("Saldo desta conta transferido para conta 241101");
    post(p);
    p.balco = QStringLiteral("241101");
    // The posting is reused: clearing debit leaves only the credit on the second row.
    p.debit = Currency();
    p.credi = x242;
    p.discri = QStringLiteral("Saldo Transferido da conta 242101");
    post(p);
}

} // namespace tcecv::annexes::lc101
