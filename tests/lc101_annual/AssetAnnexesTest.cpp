/*
 * Checks annexes 22 and 23 printed from the shared 2007 annual database: their detail lines, grand
 * totals, window titles, place date, vínculo filtering, empty layout and PDF text. Both annexes
 * are built by runAnnex from a context with a month. The local helpers read the laid-out document
 * by component name. rows() anchors detailRows on the first column, and totals() reads the total
 * components on the last page. The expected amounts follow from the ledger listed in
 * AnnualDatabase.h.
 */
#include "AnnualDatabase.h"
#include "tests/annexes_lc101/DocumentRows.h"
#include "tests/annexes_lc101/PdfText.h"
#include "annexes/lc101/Anexo22.h"
#include "annexes/lc101/Anexo23.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>

using namespace tcecv;
using tcecv::testing::runAnnex;
using annexes::TFrmAnexo22;
using annexes::TFrmAnexo23;
using tcecv::testing::AnnualDatabase;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Component names in printed order: eight detail columns and four totals for annex 22, seven
// columns and six totals for annex 23.
const QStringList k22{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5", "ppDBText6", "ppDBText7", "ppDBText8"};
const QStringList k22Totals{"ppDBCalc1", "ppDBCalc2", "ppDBCalc3", "ppDBCalc4"};
const QStringList k23{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5", "ppDBText6", "ppDBText7"};
const QStringList k23Totals{"ppDBCalc1", "ppDBCalc2", "ppDBCalc3", "ppDBCalc4", "ppDBCalc5", "ppDBCalc6"};

QList<QStringList> rows(const report::Document &doc, const QStringList &columns)
{
    // The first column is the anchor that marks each detail line; the other names are read from
    // that same line.
    QList<QStringList> out = detailRows(doc, columns.first(), columns);
    for (QStringList &row : out)
        for (QString &cell : row)
            cell.replace(u'\n', u' ');
    return out;
}

QStringList totals(const report::Document &doc, const QStringList &names)
{
    QStringList out;
    for (const QString &n : names)
        out << textOf(doc, doc.pageCount() - 1, n);
    return out;
}

} // namespace

// Opening balance (entries of 1 January), the year's debits and credits, the closing balance;
// zeros print; an account with only its opening entry, one whose entries cancel out and one
// written off on 2 January are all listed; an account without entries is not.
TEST(Anexo22, OneLinePerRealizableAccountWithItsYear)
{
    auto form = runAnnex<TFrmAnexo22>(AnnualDatabase::shared().context(), 12);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pageWidth, doc.pageHeight);
    // Account 313101 starts at 500 and moves D 200, C 300 and D 100, giving debits 300, credits
    // 300 and a closing balance of 500. Its dates span its 1 January opening to its last entry on
    // 1 August. Account 313105 has no entries, so it has no line. Totals: 500+300+0+800 = 1.600
    // opening, 400 debits, 450 credits, 1.550 closing.
    const QList<QStringList> expected{
        {"Créditos a receber", "Saldo anterior", "01/01/2007", "01/08/2007", "500,00", "300,00", "300,00", "500,00"},
        {"Devedores diversos", "Saldo 2006", "01/01/2007", "02/01/2007", "300,00", "0,00", "50,00", "250,00"},
        {"Valores em trânsito", "Entrada", "01/02/2007", "02/02/2007", "0,00", "100,00", "100,00", "0,00"},
        {"Adiantamentos", "Abertura", "01/01/2007", "01/01/2007", "800,00", "0,00", "0,00", "800,00"},
    };
    EXPECT_EQ(rows(doc, k22), expected);
    EXPECT_EQ(textOf(doc, 0, "ppLabelTotal"), "TOTAL GERAL");
    EXPECT_EQ(totals(doc, k22Totals), QStringList({"1.600,00", "400,00", "450,00", "1.550,00"}));
    EXPECT_EQ(form->windowTitle(), "TCE-CV - Anexo 22 (Anual)");
}

// Resulting and independent movement: "(IEO)" in any case is independent, the marker followed by
// more words, an empty and a missing description result from execution; 332101 inscribes by
// execution and writes off independently; 332102 is independent throughout.
TEST(Anexo23, EntriesSplitByBudgetExecution)
{
    auto form = runAnnex<TFrmAnexo23>(AnnualDatabase::shared().context(), 12);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    // For 331101, the 200 "Aquisição" and the 5 with an empty description together make 205. The
    // closing balance is 1.000 + 205 + 50 − 50 − 10 = 1.195. The totals sum each column, for
    // example 1.195 + 60 + 520 = 1.775.
    const QList<QStringList> expected{
        {"331101 - Bens móveis", "1.000,00", "205,00", "50,00", "50,00", "10,00", "1.195,00"},
        {"332101 - Dívida ativa tributária", "0,00", "100,00", "0,00", "0,00", "40,00", "60,00"},
        {"332102 - Dívida ativa não tributária", "500,00", "0,00", "70,00", "0,00", "50,00", "520,00"},
    };
    EXPECT_EQ(rows(doc, k23), expected);
    EXPECT_EQ(totals(doc, k23Totals), QStringList({"1.500,00", "305,00", "120,00", "50,00", "100,00", "1.775,00"}));
    EXPECT_EQ(form->windowTitle(), "TCE-CV - Anexo 23 (Anual)");
}

// Run before December (after the annual question) the figures are the year's all the same; only
// the place line's date follows the month. The vínculo is compared exactly, as typed.
TEST(AssetAnnexes, MonthMovesOnlyThePlaceDateAndVinculoIsExact)
{
    // Case worked through: group 002 keeps only 313101's 1 August debit of 100 and 331101's debit
    // of 5. A code of 002, the prefix "02" or a quote inside the group matches nothing, and no
    // query error occurs.
    const struct {
        int month;
        const char *group, *code;
        QStringList closing22, closing23;
        const char *cidade;
    } cases[] = {
        {12, "", "", {"500,00", "250,00", "0,00", "800,00"}, {"1.195,00", "60,00", "520,00"}, "VILA NOVA, 31 de dezembro de 2007"},
        {6, "", "", {"500,00", "250,00", "0,00", "800,00"}, {"1.195,00", "60,00", "520,00"}, "VILA NOVA, 30 de junho de 2007"},
        {12, "002", "", {"100,00"}, {"5,00"}, "VILA NOVA, 31 de dezembro de 2007"},
        {12, "002", "001", {"100,00"}, {"5,00"}, "VILA NOVA, 31 de dezembro de 2007"},
        {12, "", "002", {}, {}, "VILA NOVA, 31 de dezembro de 2007"},
        {12, "02", "", {}, {}, "VILA NOVA, 31 de dezembro de 2007"}, // a prefix is not enough
        {12, "0'1", "", {}, {}, "VILA NOVA, 31 de dezembro de 2007"},
    };
    for (const auto &c : cases) {
        const auto ctx = AnnualDatabase::shared().context(QString::fromUtf8(c.group), QString::fromUtf8(c.code));
        auto f22 = runAnnex<TFrmAnexo22>(ctx, c.month);
        // Both annexes run with the same context and month, so the two checks below compare like
        // with like.
        auto f23 = runAnnex<TFrmAnexo23>(ctx, c.month);
        QStringList closing22, closing23;
        // Only the last column, the closing balance, is compared per case.
        for (const QStringList &r : rows(f22->lastDocument(), k22))
            closing22 << r.last();
        for (const QStringList &r : rows(f23->lastDocument(), k23))
            closing23 << r.last();
        EXPECT_EQ(closing22, c.closing22) << c.month << " " << c.group << "/" << c.code;
        EXPECT_EQ(closing23, c.closing23) << c.month << " " << c.group << "/" << c.code;
        EXPECT_EQ(textOf(f22->lastDocument(), 0, "Cidade"), QString::fromUtf8(c.cidade));
        EXPECT_EQ(textOf(f23->lastDocument(), 0, "Cidade"), QString::fromUtf8(c.cidade));
    }
}

// Without rows: headings, the no-data message, zero totals and the closing block.
TEST(AssetAnnexes, NoRowsPrintsTheMessageAndTheClosingBlock)
{
    // Group 999 matches no vínculo, so neither annex has a detail line.
    const auto ctx = AnnualDatabase::shared().context(QStringLiteral("999"));
    auto f22 = runAnnex<TFrmAnexo22>(ctx, 12);
    auto f23 = runAnnex<TFrmAnexo23>(ctx, 12);
    for (const report::Document *doc : {&f22->lastDocument(), &f23->lastDocument()}) {
        ASSERT_EQ(doc->pageCount(), 1);
        EXPECT_EQ(doc->findBySource(0, "ppDBText1"), nullptr);
        EXPECT_FALSE(textOf(*doc, 0, "NoDataMessage").isEmpty());
        // The first total still prints, as zero, on the empty page.
        EXPECT_EQ(textOf(*doc, 0, "ppDBCalc1"), "0,00");
        EXPECT_EQ(textOf(*doc, 0, "Nome1"), "JOÃO DA SILVA");
        EXPECT_EQ(textOf(*doc, 0, "CARGO2"), "CONTADORA");
    }
}

TEST(AssetAnnexes, PdfHoldsLabelTitleMonthAndGrandTotal)
{
    const struct {
        const char *label, *title, *total;
        std::function<std::unique_ptr<frame::AnnexForm>(const frame::AnnexContext &)> create;
    } cases[] = {
        {"ANEXO 22", "DEMONSTRATIVO DAS CONTAS COMPONENTES DO ATIVO FINANCEIRO - REALIZÁVEL", "1.550,00",
         [](const frame::AnnexContext &c) { return std::make_unique<TFrmAnexo22>(c); }},
        {"ANEXO 23", "DEMONSTRATIVO SINTÉTICO DAS CONTAS DO ATIVO PERMANENTE", "1.775,00",
         [](const frame::AnnexContext &c) { return std::make_unique<TFrmAnexo23>(c); }},
    };
    for (const auto &c : cases) {
        // The grand totals searched for are the closing totals checked for December above.
        const QString text = tcecv::testing::annexPdfText(AnnualDatabase::shared().context(), 12, c.create);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.label))) << c.label;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title))) << c.label;
        EXPECT_TRUE(text.contains(QStringLiteral("Dezembro/2007"))) << c.label;
        EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GERAL"))) << c.label;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.total))) << c.label;
    }
}
