/*
 * Checks the annex that compares forecast revenue with collected revenue, on the shared budget
 * database, for January and March. Each test runs the form for a month number, sometimes with a
 * vínculo group and code. It then reads the rendered document back as text: sortedRows gives the
 * detail lines in code order, and totals gives the five footer sums on the last page. The tests
 * also check the form's SQL statement and, through pdftotext, the exported PDF.
 */
#include "BudgetDatabase.h"
#include "DocumentRows.h"
#include "annexes/lc101/Anexo04.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo04;
using tcecv::testing::BudgetDatabase;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Column order is code, title, forecast, collected in the month, collected up to the month,
// difference "PARA (+)" and difference "PARA (-)". For example, IPTU in March has 50.000 forecast
// and 53.000 collected, so 3.000 appears under plus and the minus cell is blank.
const QStringList kCells{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5", "ppDBText6", "ppDBText7"};

const auto run04 = &tcecv::testing::runAnnex<TFrmAnexo04>;

// The rows by code: the statement has no order, the report prints the database's.
QList<QStringList> sortedRows(const report::Document &doc)
{
    // kCells[0], the code cell, is passed as the row anchor, so each returned list starts with the
    // account code.
    QList<QStringList> rows = detailRows(doc, kCells[0], kCells);
    // Codes are fixed-width and zero-padded, so comparing strings puts them in numeric order:
    // "1112.02.00.00" sorts before "1700.00.00.00". Every row must have at least one cell, because
    // a[0] is read.
    std::sort(rows.begin(), rows.end(), [](const QStringList &a, const QStringList &b) { return a[0] < b[0]; });
    return rows;
}

QStringList totals(const report::Document &doc)
{
    // The footer sums are read only from the last page, so the document must have at least one
    // page.
    const int last = doc.pageCount() - 1;
    QStringList out;
    // These five sums follow the amount columns of kCells in the same order.
    for (const char *sum : {"ppDBCalc1", "ppDBCalc6", "ppDBCalc7", "ppDBCalc8", "ppDBCalc9"})
        out << textOf(doc, last, sum);
    return out;
}

} // namespace

TEST(Anexo04, EveryNamedLevelWithItsDifferenceAndFirstLevelTotals)
{
    // Amounts for the FPM chain: forecast 100.000, 40.000 in the month and 100.000 up to it. The
    // forecast is met exactly, so both difference cells stay blank.
    const QString fpm[] = {"100.000,00", "40.000,00", "100.000,00", "", ""};
    // Capital transfers were collected above forecast: 35.000 − 30.000 = 5.000, placed under "PARA
    // (+)".
    const QString capital[] = {"30.000,00", "35.000,00", "35.000,00", "5.000,00", ""};
    // Builds one expected row from a code, a UTF-8 name and a shared amount array, because every
    // level of a chain carries the same amounts.
    auto row = [](const char *code, const char *name, const QString (&v)[5]) {
        return QStringList{code, QString::fromUtf8(name), v[0], v[1], v[2], v[3], v[4]};
    };
    // Level 3 of the taxes ("1110.00.00.00") has no name and is left out; levels 5 to 7 of a
    // four-level code are one row. IPTU collected above its forecast: the excess under "PARA (+)";
    // FPM on its forecast: both blank.
    const QList<QStringList> expected{
        {"1000.00.00.00", "RECEITAS CORRENTES", "160.000,00", "79.000,00", "157.500,00", "", "2.500,00"},
        {"1100.00.00.00", "RECEITA TRIBUTÁRIA", "60.000,00", "39.000,00", "57.500,00", "", "2.500,00"},
        {"1112.00.00.00", "IMPOSTOS SOBRE O PATRIMÔNIO E A RENDA", "60.000,00", "39.000,00", "57.500,00", "", "2.500,00"},
        {"1112.02.00.00", "IPTU", "50.000,00", "35.000,00", "53.000,00", "3.000,00", ""},
        {"1112.04.00.00", "IRRF", "10.000,00", "4.000,00", "4.500,00", "", "5.500,00"},
        row("1700.00.00.00", "TRANSFERÊNCIAS CORRENTES", fpm),
        row("1720.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", fpm),
        row("1721.00.00.00", "TRANSFERÊNCIAS DA UNIÃO", fpm),
        row("1721.01.00.00", "PARTICIPAÇÃO NA RECEITA DA UNIÃO", fpm),
        row("1721.01.02.00", "COTA-PARTE DO FPM", fpm),
        row("2000.00.00.00", "RECEITAS DE CAPITAL", capital),
        row("2400.00.00.00", "TRANSFERÊNCIAS DE CAPITAL", capital),
        row("2420.00.00.00", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", capital),
        row("2421.00.00.00", "TRANSFERÊNCIAS DA UNIÃO", capital),
        row("2421.01.00.00", "CONVÊNIOS DA UNIÃO", capital),
    };
    // The second argument is the month number; 3 is March, as the date range asserted below shows.
    auto form = run04(BudgetDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    // The rows are sorted first, because the statement has no ORDER BY.
    EXPECT_EQ(sortedRows(doc), expected);
    // Only first-level rows are summed. Forecast is 160.000 + 30.000 = 190.000 and up to the month
    // is 157.500 + 35.000 = 192.500. Plus holds only capital's 5.000 and minus only current
    // revenue's 2.500.
    EXPECT_EQ(totals(doc), (QStringList{"190.000,00", "114.000,00", "192.500,00", "5.000,00", "2.500,00"}));
    EXPECT_FALSE(form->annex().qrContas.commandText().contains("ORDER BY", Qt::CaseInsensitive));
    EXPECT_TRUE(form->annex().qrContas.commandText().contains("receita_nivel('01.03.2008', '31.03.2008')A"));
}

TEST(Anexo04, JanuaryCoversTheSecondToTheLastDayInBothColumns)
{
    // Month 1 with the same database checks that the period starts on the second day.
    auto form = run04(BudgetDatabase::shared().context(), 1);
    const report::Document &doc = form->lastDocument();
    const QList<QStringList> rows = sortedRows(doc);
    // January still lists all 15 accounts that March lists.
    ASSERT_EQ(rows.size(), 15);
    for (const QStringList &r : rows)
        EXPECT_EQ(r[3], r[4]) << r[0].toStdString();
    // IPTU's posting of 1 January is outside both columns.
    EXPECT_EQ(rows[3], (QStringList{"1112.02.00.00", "IPTU", "50.000,00", "", "", "", "50.000,00"}));
    // IRRF collected 500 in January, so the minus difference is 10.000 − 500 = 9.500.
    EXPECT_EQ(rows[4], (QStringList{"1112.04.00.00", "IRRF", "10.000,00", "500,00", "500,00", "", "9.500,00"}));
    // In the footer an empty difference column prints "0,00", while detail cells stay blank.
    EXPECT_EQ(totals(doc), (QStringList{"190.000,00", "500,00", "500,00", "0,00", "189.500,00"}));
    EXPECT_TRUE(form->annex().qrContas.commandText().contains("receita_nivel('02.01.2008', '31.01.2008')A"));
}

// Each case gives a vínculo group and code, the number of rows expected, the first row in code
// order and the five footer sums.
TEST(Anexo04, VinculoFilterCountsOnlyMatchingRevenueItems)
{
    const struct {
        const char *group, *code;
        int rows;
        QStringList first;
        QStringList totals;
    } cases[] = {
        // Items 1 and 3: no IRRF, no capital revenue.
        {"001", "", 9, {"1000.00.00.00", "RECEITAS CORRENTES", "150.000,00", "75.000,00", "153.000,00", "3.000,00", ""},
         {"150.000,00", "75.000,00", "153.000,00", "3.000,00", "0,00"}},
        // Code alone (after " WHERE "): items 3 and 4.
        {"", "020", 11, {"1000.00.00.00", "RECEITAS CORRENTES", "100.000,00", "40.000,00", "100.000,00", "", ""},
         {"130.000,00", "75.000,00", "135.000,00", "5.000,00", "0,00"}},
        {"002", "010", 4, {"1000.00.00.00", "RECEITAS CORRENTES", "10.000,00", "4.000,00", "4.500,00", "", "5.500,00"},
         {"10.000,00", "4.000,00", "4.500,00", "0,00", "5.500,00"}},
    };
    for (const auto &c : cases) {
        // context(group, code) narrows the revenue items counted, while the month stays March.
        auto form = run04(BudgetDatabase::shared().context(c.group, c.code), 3);
        const QList<QStringList> rows = sortedRows(form->lastDocument());
        // The group and code are streamed so that a failure names its case.
        ASSERT_EQ(rows.size(), c.rows) << c.group << "/" << c.code;
        EXPECT_EQ(rows.first(), c.first) << c.group << "/" << c.code;
        EXPECT_EQ(totals(form->lastDocument()), c.totals) << c.group << "/" << c.code;
    }
}

TEST(Anexo04, NoRevenueGivesABlankPage)
{
    // Group "999" matches no item. The second pair puts quotes into both fields.
    for (const auto &[group, code] : {std::pair{"999", ""}, {"0'1", "' OR '1'='1"}}) {
        auto form = run04(BudgetDatabase::shared().context(group, code), 3);
        const report::Document &doc = form->lastDocument();
        // With no rows the report still produces exactly one page, and that page is empty.
        EXPECT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(doc.pages.at(0).items.empty());
        // The quoted code text must not reach the statement as it was typed.
        EXPECT_FALSE(form->annex().qrContas.commandText().contains("'1'='1"));
    }
}

TEST(Anexo04, HeaderHeadingsAndPdfText)
{
    QTemporaryDir dir;
    auto context = BudgetDatabase::shared().context();
    // File output with the Pdf format makes the form export to exportPath instead of only
    // rendering. The temporary directory removes the file afterwards.
    context.output = frame::AnnexContext::Output::File;
    context.exportFormat = report::FileFormat::Pdf;
    context.exportPath = QDir(dir.path()).filePath("anexo04.pdf");
    auto form = run04(context, 3);
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 4");
    const report::Document &doc = form->lastDocument();
    // This annex is portrait: its width is less than its height.
    EXPECT_LT(doc.pageWidth, doc.pageHeight);
    ASSERT_EQ(form->exportedFiles().size(), 1);
    QProcess p;
    // Needs pdftotext on the PATH. "-layout" keeps columns on one line and "-" sends the text to
    // standard output.
    p.start("pdftotext", {"-layout", context.exportPath, "-"});
    // Waits at most 30 seconds; a timeout fails the test before any text is read.
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // The grand totals 190.000,00 and 192.500,00 must survive export, together with headings,
    // month and closing names.
    for (const char *expected : {"ANEXO TC-04", "COMPARATIVO DA RECEITA ORÇADA COM A ARRECADADA", "Março/2008", "TÍTULOS",
                                 "ORÇADA (R$)", "ARRECADADA (R$)", "NO MÊS", "ATÉ O MÊS", "DIFERENÇAS (R$)", "PARA (+)",
                                 "PARA (-)", "TOTAIS", "190.000,00", "192.500,00", "Vila Nova", "MARIA SOUZA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}
