// LC101, health, Emenda 29 and IN 017 education annexes of the busiest month through tcecv-report, against isql-fb fetching the same
// statements' rows, on a large demo year.
// Each figure is the median of runs alternating the two sides (three, seven for annexes under 0.3 s).
// Usage: bench_annex_export [DIR [SCALE [IDS]]]   (default DIR /tmp/tcecv-bench-demo, SCALE 100;
// the demo year is created when DIR holds none; IDS, as "LC101/19,ENSINO/02", measures only those)
#include "annex_frame/Period.h"
#include "annexes/lc101/Anexo02.h"
#include "annexes/lc101/Anexo04.h"
#include "annexes/lc101/Anexo05.h"
#include "annexes/lc101/Anexo06.h"
#include "annexes/lc101/Anexo17.h"
#include "annexes/lc101/Anexo19.h"
#ifdef BENCH_HEALTH_ANNEXES
#include "annexes/health/Saude14_2005.h"
#include "annexes/health/Saude16_2005.h"
#endif
#include "annexes/lc101/Anexo20.h"
#include "annexes/lc101/Anexo25.h"
#include "annexes/lc101/CvIn13Tc24Layout.h"
#ifdef BENCH_EDUCATION_IN14_ANNEXES
#include "annexes/education_in14/Ensino10A_2005.h"
#include "annexes/education_in14/Ensino10_2005.h"
#include "annexes/education_in14/Ensino11_2005.h"
#include "annexes/education_in14/Ensino4_2005.h"
#include "annexes/education_in14/Ensino5_2005.h"
#include "annexes/education_in14/Ensino6_2005.h"
#include "annexes/education_in14/Ensino7_2005.h"
#include "annexes/education_in14/Ensino2_2006.h"
#include "annexes/education_in14/Ensino3A_2006.h"
#include "annexes/education_in14/Ensino8_2005.h"
#include "annexes/education_in14/Ensino8_2006.h"
#include "annexes/education_in14/Ensino9_2005.h"
#include "annexes/education_in14/Ensino9_2006.h"
#endif
#ifdef TCECV_BENCH_EMENDA29
#include "annexes/health/Anexo04SD.h"
#include "annexes/health/Emenda29Payments.h"
#endif
#ifdef BENCH_EDUCATION9_ANNEXES
#include "annexes/education/Ensino9.h"
#endif
#ifdef BENCH_EDUCATION_ANNEXES
#include "annex_frame/RevenueLinesAnnex.h"
#include "annexes/education/Ensino2.h"
#include "annexes/education/Ensino3.h"
#include "annexes/education/Ensino5.h"
#include "annexes/education/Ensino6.h"
#include "annexes/education/Ensino7.h"
#include "annexes/education/Ensino8.h"
#endif
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "BenchYear.h"
#include "ChildRun.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using tcecv::bench::Run;

namespace {

QStringList g_only; // the ids to measure; empty: all

bool measured(const char *id)
{
    return g_only.isEmpty() || g_only.contains(QString::fromLatin1(id));
}

} // namespace

namespace {

QString isoLiteral(const QDate &d)
{
    return QLatin1Char('\'') + d.toString(Qt::ISODate) + QLatin1Char('\'');
}

struct BenchAnnex {
    const char *id;
    QString sql; ///< what isql fetches: the statements the annex opens, ";"-separated
    int month = 0; ///< the month run; 0: the busiest
};

// The bank statement's heavy part is the balance of every account's movements up to the month
// (its account list is a few rows); the contracts annex is its one statement, without filters.
void appendBankAndTenderAnnexes(std::vector<BenchAnnex> &annexes, int month)
{
    QString balances = tcecv::annexes::Anexo02::balanceStatement();
    balances.replace(QStringLiteral(":Mes"), QString::number(month));
    annexes.push_back({"LC101/02", balances});
    annexes.push_back({"LC101/06", tcecv::annexes::Anexo06::statement(month, QString(), QStringLiteral(" "))});
}

// Annex 05 opens its fourteen measures and then the allotment list; annex 04 one union.
void appendBudgetAnnexes(std::vector<BenchAnnex> &annexes, int month, int year)
{
    using tcecv::annexes::Anexo05;
    QStringList statements;
    for (int i = 0; i < int(Anexo05::kMeasures.size()); ++i)
        statements << Anexo05::measureStatement(i, month, QString(), QString());
    statements << Anexo05::allotmentStatement(QString(), QString());
    annexes.push_back({"LC101/05", statements.join(QStringLiteral(";\n"))});
    const tcecv::frame::Period p04 = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::SecondDay);
    annexes.push_back({"LC101/04", tcecv::annexes::Anexo04::statement(p04, QString())});
}

#ifdef BENCH_HEALTH_ANNEXES
// Health restos a pagar paid in the month (14 and 15 share one statement but for the account
// type); annex 16 is annual: December, its procedure without a linkage filter.
void appendHealthRestosAnnexes(std::vector<BenchAnnex> &annexes, int month, int year)
{
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::FirstDay);
    for (const auto &[id, type] : {std::pair{"IN14-SAUDE/14", "SA"}, std::pair{"IN14-SAUDE/15", "SD"}}) {
        QString sql = tcecv::annexes::SaudeRestosPagos::statement(QString::fromLatin1(type));
        sql.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio)).replace(QStringLiteral(":FIM"), isoLiteral(p.fim));
        annexes.push_back({id, sql});
    }
    QString sql16 = tcecv::annexes::Saude16_2005::procedureStatement();
    sql16.replace(QStringLiteral(":VINGRUPO"), QStringLiteral("''")).replace(QStringLiteral(":VINCODIGO"), QStringLiteral("''"));
    annexes.push_back({"IN14-SAUDE/16", sql16, 12});
}
#endif

#ifdef BENCH_EDUCATION_IN14_ANNEXES
// The education restos lists and the FUNDEF revenues (its three statements) of the busiest month;
// annexes 06 and 11 are annual: December, their procedures without a linkage filter.
void appendEducationIn14Annexes(std::vector<BenchAnnex> &annexes, int month, int year)
{
    using namespace tcecv::annexes;
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::FirstDay);
    auto withPeriod = [&](QString sql) {
        return sql.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio)).replace(QStringLiteral(":FIM"), isoLiteral(p.fim));
    };
    annexes.push_back({"IN14-ENSINO/04", withPeriod(Ensino4_2005::paymentStatement())});
    annexes.push_back({"IN14-ENSINO/05", withPeriod(Ensino5_2005::paymentStatement())});
    annexes.push_back({"IN14-ENSINO/10", withPeriod(Ensino10_2005::paymentStatement())});
    annexes.push_back({"IN14-ENSINO/10A", withPeriod(Ensino10A_2005::paymentStatement())});
    annexes.push_back({"IN14-ENSINO/07", withPeriod(QStringList{Ensino7_2005::revenueStatement(), Ensino7_2005::incomeStatement(),
                                                               Ensino7_2005::accountStatement()}
                                                       .join(QStringLiteral(";\n")))});
    for (const auto &[id, sql] : {std::pair{"IN14-ENSINO/06", Ensino6_2005::procedureStatement()},
                                  std::pair{"IN14-ENSINO/11", Ensino11_2005::procedureStatement()}}) {
        QString call = sql;
        call.replace(QStringLiteral(":VINGRUPO"), QStringLiteral("''")).replace(QStringLiteral(":VINCODIGO"), QStringLiteral("''"));
        annexes.push_back({id, call, 12});
    }
}
#endif

#ifdef BENCH_EDUCATION_IN14_ANNEXES
// The IN14 education paid expenses: annex 03 (and 02 up to 2005) is one call of CVE; from 2006
// annexes 02, 03A, 08 and 09 are payment lists; up to 2005 annexes 08 and 09 are the batch's
// default lines by element: the other elements' list and the six sums of each fixed line (the
// other lines' sums, a few, are left out of the isql side).
void appendEducationIn14PaidAnnexes(std::vector<BenchAnnex> &annexes, int month, int year)
{
    using namespace tcecv::annexes;
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::FirstDay);
    auto withPeriod = [&](QString sql) {
        return sql.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio)).replace(QStringLiteral(":FIM"), isoLiteral(p.fim));
    };
    const QString cve3 = withPeriod(QStringLiteral("SELECT * FROM CVE('EF', '362', :INICIO, :FIM)"));
    if (year > 2005) {
        annexes.push_back({"IN14-ENSINO/02", withPeriod(EnsinoPagamentos::statementFor(Ensino2_2006::shape().condition))});
        annexes.push_back({"IN14-ENSINO/03", cve3});
        annexes.push_back({"IN14-ENSINO/03A", withPeriod(EnsinoPagamentos::statementFor(Ensino3A_2006::shape().condition))});
        annexes.push_back({"IN14-ENSINO/08", withPeriod(EnsinoPagamentos::statementFor(Ensino8_2006::shape().condition))});
        annexes.push_back({"IN14-ENSINO/09", withPeriod(EnsinoPagamentos::statementFor(Ensino9_2006::shape().condition))});
        return;
    }
    annexes.push_back({"IN14-ENSINO/02", withPeriod(QStringLiteral("SELECT * FROM CVE('EI',NULL,:INICIO,:FIM)"))});
    annexes.push_back({"IN14-ENSINO/03", cve3});
    for (const auto &[id, shape] : {std::pair{"IN14-ENSINO/08", &Ensino8_2005::shape()}, std::pair{"IN14-ENSINO/09", &Ensino9_2005::shape()}}) {
        QStringList statements{EnsinoLinhas::otherElementsStatement(*shape)};
        for (const EnsinoLinhas::Line &line : shape->fixedLines)
            statements << EnsinoLinhas::sumStatements(line.condition, p, true);
        annexes.push_back({id, statements.join(QStringLiteral(";\n"))});
    }
}
#endif

// The year-end annexes run for December: each is one call of its procedure, the batch's
// default answer (no changes by element) for annex 18.
void appendYearEndAnnexes(std::vector<BenchAnnex> &annexes)
{
    annexes.push_back({"LC101/10A", QStringLiteral("SELECT * FROM SPX_CV_IN13_TC10('A', '', '')"), 12});
    annexes.push_back({"LC101/10B", QStringLiteral("SELECT * FROM SPX_CV_IN13_TC10('B', '', '')"), 12});
    annexes.push_back({"LC101/18", QStringLiteral("SELECT * FROM SPX_CV_IN13_TC18('', '', 1)"), 12});
}

// The annual securities, works, agreements and warehouse annexes of December: annex 24 against
// its store's fill from the ledger (the store is removed before each run, so the run fills it),
// 25 its one statement, 38 and 13 their procedures over the year.
void removeSecuritiesStore(const tcecv::bench::BenchYear &bench)
{
    QFile::remove(QDir(QFileInfo(bench.database).absolutePath()).filePath(tcecv::annexes::CvIn13Tc24Layout::FileName));
}

void appendSecuritiesAndStockAnnexes(std::vector<BenchAnnex> &annexes, int year)
{
    using tcecv::annexes::CvIn13Tc24Layout::movementStatement;
    using tcecv::annexes::CvIn13Tc24Layout::openingStatement;
    annexes.push_back({"LC101/24", openingStatement() + QStringLiteral(";\n") + movementStatement(), 12});
    annexes.push_back({"LC101/25", tcecv::annexes::Anexo25::statement(false, false), 12});
    annexes.push_back({"LC101/38", QStringLiteral("SELECT * FROM SPX_CV_IN13_TC38('', '')"), 12});
    annexes.push_back({"LC101/13",
                       QStringLiteral("SELECT * FROM SPX_CV_IN13_TC13('', '%1-01-01', '%1-12-31') ORDER BY OUT_DESCRICAO, "
                                      "OUT_CODIGO")
                           .arg(year),
                       12});
}

// Annex 20 in the busiest month (its four sums, then the bodies) and the annual asset annexes 22
// and 23 in December (their procedures over the whole journal). Prints the lines; false on failure.
bool benchPersonnelAndAssetAnnexes(const tcecv::bench::BenchYear &bench, const QString &out, int month)
{
    using tcecv::annexes::Anexo20;
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, bench.year, tcecv::frame::JanuaryStart::SecondDay);
    QStringList sums{Anexo20::pagoStatement(QString()), Anexo20::pagoAcuStatement(QString()),
                     Anexo20::empenhadoStatement(QStringLiteral(" "), QString()),
                     Anexo20::empenhadoAcuStatement(QStringLiteral(" "), QString()), Anexo20::listStatement(QString())};
    QString sql20 = sums.join(QStringLiteral(";\n"));
    sql20.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio)).replace(QStringLiteral(":FIM"), isoLiteral(p.fim));
    const struct {
        const char *id;
        int month;
        QString sql;
    } annexes[] = {
        {"LC101/20", month, sql20},
        {"LC101/22", 12, QStringLiteral("SELECT * FROM SPX_CV_IN13_TC22('', '')")},
        {"LC101/23", 12, QStringLiteral("SELECT * FROM SPX_CV_IN13_TC23('', '')")},
    };
    for (const auto &a : annexes) {
        if (!measured(a.id))
            continue;
        const auto [command, isql] = tcecv::bench::medianPair(
            [&] {
                return bench.runReport({QStringLiteral("--annex"), QString::fromLatin1(a.id), QStringLiteral("--month"),
                                        QString::number(a.month), QStringLiteral("--out"), out});
            },
            [&] { return bench.isql(a.sql); });
        if (command.status != 0 || isql.status != 0) {
            std::printf("%-9s failed (command %d, isql %d)\n", a.id, command.status, isql.status);
            return false;
        }
        std::printf("%-15s %10.3f %10.3f %7.2f %12.1f   (month %d)\n", a.id, command.seconds, isql.seconds,
                    command.seconds / qMax(isql.seconds, 0.001), command.peakMiB, a.month);
    }
    return true;
}
#ifdef TCECV_BENCH_EMENDA29
// The Emenda 29 health lists: the two payment statements and the commitments of the month,
// reserves entering, with the period's days in place of the parameters.
void appendEmenda29Annexes(std::vector<BenchAnnex> &annexes, int month, int year)
{
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::SecondDay);
    auto withPeriod = [&](QString sql) {
        return sql.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio)).replace(QStringLiteral(":FIM"), isoLiteral(p.fim));
    };
    using tcecv::annexes::Emenda29Payments;
    annexes.push_back({"EMENDA29/02", withPeriod(Emenda29Payments::statement(QStringLiteral("DESDIS.CFPRO LIKE '10%'")))});
    annexes.push_back({"EMENDA29/03", withPeriod(Emenda29Payments::statement(QStringLiteral("DESDIS.BALCO LIKE '3211%'")))});
    annexes.push_back({"EMENDA29/04", withPeriod(tcecv::annexes::Anexo04SD::statement(true))});
}
#endif

#ifdef BENCH_EDUCATION9_ANNEXES
// Education annex 09 (a and b) computes its lines: the per-item union, a month sum per fixed line
// and per item, the FUNDEF revenue of the month and of the year. isql fetches the same: the union,
// the fixed lines' sums, the items' month sums grouped in one statement, the two revenue sums.
// The working files are removed first, so each run calculates its month from the database.
void appendEducation9Annexes(std::vector<BenchAnnex> &annexes, int month, int year)
{
    using tcecv::annexes::Ensino9;
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::FirstDay);
    auto withPeriod = [&](QString sql) {
        return sql.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio)).replace(QStringLiteral(":FIM"), isoLiteral(p.fim));
    };
    for (bool committed : {true, false}) {
        QStringList statements{Ensino9::perItemStatement()};
        for (const QString &condition : Ensino9::fixedConditions())
            statements << withPeriod(Ensino9::monthSumStatement(committed, condition, QStringLiteral(" ")));
        QString items = withPeriod(Ensino9::monthSumStatement(
            committed, QStringLiteral(" DESDIS.TIPO='FO' AND ") + Ensino9::fixedElementsExcluded(), QStringLiteral(" ")));
        items.replace(QStringLiteral("SELECT SUM("), QStringLiteral("SELECT DESPES.FICHA, DESPES.CATEC, SUM("));
        statements << items + QStringLiteral(" GROUP BY 1, 2");
        statements << Ensino9::revenueStatement(QStringLiteral("=") + QString::number(month))
                   << Ensino9::revenueStatement(QStringLiteral("<=") + QString::number(month));
        annexes.push_back({committed ? "ENSINO/09A" : "ENSINO/09B", statements.join(QStringLiteral(";\n")), month});
    }
}

void removeEducation9WorkingFiles(const tcecv::bench::BenchYear &bench)
{
    const QString dir = QFileInfo(bench.database).absolutePath();
    for (const char *name : {"CVX9.XML", "CVX9B.XML"})
        QFile::remove(QDir(dir).filePath(QString::fromLatin1(name)));
}
#endif
#ifdef BENCH_EDUCATION_ANNEXES
// The older education annexes: 01 its two sums per line of CVE1; the payment lists their one
// statement; 06 its two; 07 and 08 their item list and the four sums of every line, fixed and
// per item, as the annex runs them.
void appendEducationAnnexes(std::vector<BenchAnnex> &annexes, const tcecv::bench::BenchYear &bench, int month, int year)
{
    const tcecv::frame::Period p = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::FirstDay);
    auto withPeriod = [&](QString sql) {
        return sql.replace(QStringLiteral(":INICIO"), isoLiteral(p.inicio), Qt::CaseInsensitive)
            .replace(QStringLiteral(":FIM"), isoLiteral(p.fim), Qt::CaseInsensitive);
    };
    tcecv::db::Connection c;
    c.open(bench.params);
    QStringList lines;
    {
        tcecv::db::Query q(c);
        q.exec(QStringLiteral("SELECT FILTRO FROM CVE1 WHERE ANEXO = '1'"));
        while (q.next())
            if (!q.value(0).toString().isEmpty())
                lines << tcecv::frame::RevenueLinesAnnex::sumStatements(month, q.value(0).toString());
    }
    annexes.push_back({"ENSINO/01", lines.join(QStringLiteral(";\n"))});
    annexes.push_back({"ENSINO/02", withPeriod(tcecv::annexes::Ensino2::statementText())});
    annexes.push_back({"ENSINO/03", withPeriod(tcecv::annexes::EnsinoRestosPagos::statement(QStringLiteral("FA")))});
    annexes.push_back({"ENSINO/04", withPeriod(tcecv::annexes::EnsinoRestosPagos::statement(QStringLiteral("EA")))});
    annexes.push_back({"ENSINO/05", withPeriod(tcecv::annexes::Ensino5::statementText())});
    annexes.push_back({"ENSINO/06", withPeriod(tcecv::annexes::Ensino6::transfersStatement() + QStringLiteral(";\n")
                                               + tcecv::annexes::Ensino6::incomeStatement())});
    using tcecv::annexes::FundefExpenses;
    for (const auto &[id, kind] : {std::pair{"ENSINO/07", &tcecv::annexes::Ensino7::kind()},
                                   std::pair{"ENSINO/08", &tcecv::annexes::Ensino8::kind()}}) {
        QStringList sql{FundefExpenses::perItemStatement(*kind)};
        QStringList conditions;
        for (const auto &line : kind->lines)
            conditions << line.condition;
        tcecv::db::Query q(c);
        q.exec(FundefExpenses::perItemStatement(*kind));
        while (q.next())
            conditions << FundefExpenses::itemCondition(q.value(0).toString(), q.value(1).toString());
        for (const QString &condition : conditions)
            sql << FundefExpenses::sumStatements(condition, p);
        annexes.push_back({id, sql.join(QStringLiteral(";\n"))});
    }
}
#endif

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const tcecv::bench::BenchYear bench = tcecv::bench::BenchYear::fromArguments(argc, argv, QStringLiteral("/tmp/tcecv-bench-demo"));
    if (argc > 3)
        g_only = QString::fromLocal8Bit(argv[3]).split(u',', Qt::SkipEmptyParts);
    const int year = bench.year;
    qlonglong payments = 0;
    const int month = bench.busiestMonth(&payments);
    std::printf("busiest month: %d (%lld payments)\n", month, payments);
    // The first start installs the program's procedures; keep that out of the figures.
    bench.runReport({QStringLiteral("--list")});

    const tcecv::frame::Period p19 = tcecv::frame::periodOfMonth(month, year, tcecv::frame::JanuaryStart::SecondDay);
    QString sql17 = tcecv::annexes::Anexo17::storedStatement() + QStringLiteral(" ORDER BY 1, 2, 3, 4");
    sql17.replace(QStringLiteral(":DTINICIAL"), isoLiteral(p19.inicio)).replace(QStringLiteral(":DTFINAL"), isoLiteral(p19.fim));
    // Annex 17 also sums the month's payments of three kinds for its summary.
    QStringList statements17{sql17};
    for (const QString &sum : tcecv::annexes::Anexo17::summaryStatements())
        statements17 << sum + tcecv::frame::formatMonthFirst(p19.inicio) + QStringLiteral("' AND DTPAG<='")
                            + tcecv::frame::formatMonthFirst(p19.fim) + QStringLiteral("' ");
    std::vector<BenchAnnex> annexes{{"LC101/19", tcecv::annexes::Anexo19::statement(p19, QString())},
                                    {"LC101/17", statements17.join(QStringLiteral(";\n"))}};
    appendBankAndTenderAnnexes(annexes, month);
    appendBudgetAnnexes(annexes, month, year);
#ifdef TCECV_BENCH_EMENDA29
    appendEmenda29Annexes(annexes, month, year);
#endif
#ifdef BENCH_HEALTH_ANNEXES
    appendHealthRestosAnnexes(annexes, month, year);
#endif
#ifdef BENCH_EDUCATION_IN14_ANNEXES
    appendEducationIn14Annexes(annexes, month, year);
    appendEducationIn14PaidAnnexes(annexes, month, year);
#endif
    appendYearEndAnnexes(annexes);
    appendSecuritiesAndStockAnnexes(annexes, year);
#ifdef BENCH_EDUCATION9_ANNEXES
    appendEducation9Annexes(annexes, month, year);
#endif
#ifdef BENCH_EDUCATION_ANNEXES
    appendEducationAnnexes(annexes, bench, month, year);
#endif

    QTemporaryDir work;
    std::printf("%-15s %10s %10s %7s %12s\n", "annex", "command s", "isql s", "ratio", "peak MiB");
    for (const auto &a : annexes) {
        if (!measured(a.id))
            continue;
        const QString out = QDir(work.path()).filePath(QStringLiteral("out.pdf"));
        const auto [command, isql] = tcecv::bench::medianPair(
            [&] {
                return bench.runReport({QStringLiteral("--annex"), QString::fromLatin1(a.id), QStringLiteral("--month"),
                                        QString::number(a.month ? a.month : month), QStringLiteral("--out"), out});
            },
            [&] { return bench.isql(a.sql); },
            [&] {
#ifdef BENCH_EDUCATION9_ANNEXES
                removeEducation9WorkingFiles(bench);
#endif
                removeSecuritiesStore(bench);
            });
        if (command.status != 0 || isql.status != 0) {
            std::printf("%-15s failed (command %d, isql %d)\n", a.id, command.status, isql.status);
            return 1;
        }
        std::printf("%-15s %10.3f %10.3f %7.2f %12.1f\n", a.id, command.seconds, isql.seconds,
                    command.seconds / qMax(isql.seconds, 0.001), command.peakMiB);
    }
    if (!benchPersonnelAndAssetAnnexes(bench, QDir(work.path()).filePath(QStringLiteral("out.pdf")), month))
        return 1;
    return 0;
}
