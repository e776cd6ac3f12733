/*
 * Checks annex VII (Ensino7_2005), which prints the FUNDEF revenue for a month and for the year up
 * to that month, the month as a percentage of the year, a subtotal, a separate line for the fund's
 * investment income, a grand total, and the bank accounts that received the revenue. The fixture
 * links revenue codes (RECTAB) to items (RECDIS), items to receipts (RECEIT), and receipts to bank
 * accounts (DESCON) and their balance account titles (CONPLA). run() prints one month and splits
 * the document into these groups. The revenue rows and the account header come from the first
 * page, the income, subtotal and total rows from the last page.
 */
#include "tests/annexes_health/HealthFixture.h"
#include "annexes/education_in14/Ensino7_2005.h"
#include "tests/annexes_lc101/PdfText.h"

using namespace tcecv::testing;
using namespace tcecv::annexes;

namespace {
// Detail columns of each revenue code: name, month amount, year-to-date amount and percentage.
const QStringList kColumns{QStringLiteral("NOMRE"), QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("PERCE")};
// Same four columns for the investment-income line, which has its own sources.
const QStringList kIncome{QStringLiteral("NOMRE2"), QStringLiteral("MES2"), QStringLiteral("ANO2"), QStringLiteral("PERCE2")};
// The subtotal covers only the revenue codes, not the investment income.
const QStringList kSubtotal{QStringLiteral("ppLabelSubTotal"), QStringLiteral("SUBMES"), QStringLiteral("SUBANO"), QStringLiteral("ppLabel14")};
// The grand total adds the investment income to the subtotal.
const QStringList kTotal{QStringLiteral("ppLabelReceitaTotal"), QStringLiteral("TOTMES"), QStringLiteral("TOTANO"), QStringLiteral("TOTPERCE")};
// Bank, branch, account and balance-account title of each account in the header.
const QStringList kAccount{QStringLiteral("QCONTA_BANCO"), QStringLiteral("QCONTA_AGENCIA"), QStringLiteral("QCONTA_CONTA"),
                           QStringLiteral("QCONTA_TITCO")};
} // namespace

// FUNDEF revenue of 2007. The state share (two revenue items, C-1 and C-2) receives 100,00 in
// January, 300,00 and 200,00 in March and 400,00 in April; the Union's complement 50,00 in
// February; a third code receives nothing; the fund's investment income 30,00 in February and
// 10,00 in March. C-3 receives only a tax, so it is not listed.
class Anexo07 : public HealthAnnexTest {
protected:
    // Worked March figures: code 1724.01.01.00 takes 300 + 200 = 500 in the month and 100 + 500 =
    // 600 in the year, because April's 400 is outside the period. The 999 of IPTU on C-3 belongs
    // to no FUNDEF code.
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        exec({
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1724.01.01.00', 'FUNDEF - Cota-Parte Estadual')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1724.02.00.00', 'Complementação da União')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1724.03.00.00', 'FUNDEF - Outras')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1325.01.02.00', 'Rendimentos - FUNDEF')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112.02.00.00', 'IPTU')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (1, '1724.01.01.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (2, '1724.01.01.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (3, '1724.02.00.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (4, '1724.03.00.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (5, '1325.01.02.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (6, '1112.02.00.00')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311201', 'BB - FUNDEF 60%')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311202', 'CEF - FUNDEF 40%')",
            "INSERT INTO CONPLA (BALCO, TITCO) VALUES ('311101', 'BB - Movimento')",
            "INSERT INTO DESCON (CONTA, BALCO, BANCO, AGENCIA) VALUES ('C-1', '311201', '001', '0427')",
            "INSERT INTO DESCON (CONTA, BALCO, BANCO, AGENCIA) VALUES ('C-2', '311202', '104', '1830')",
            "INSERT INTO DESCON (CONTA, BALCO, BANCO, AGENCIA) VALUES ('C-3', '311101', '001', '0427')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (1, 100, '2007-01-10', 'C-1')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (1, 300, '2007-03-05', 'C-1')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (2, 200, '2007-03-15', 'C-2')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (1, 400, '2007-04-01', 'C-1')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (3, 50, '2007-02-10', 'C-1')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (5, 30, '2007-02-02', 'C-1')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (5, 10, '2007-03-20', 'C-1')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN, CONTA) VALUES (6, 999, '2007-03-20', 'C-3')",
        });
    }

    // Row groups of one printed month, plus the page count.
    struct Printed {
        QList<QStringList> revenue, income, subtotal, total, accounts;
        int pages = 0;
    };
    Printed run(int month)
    {
        // The form lives on the stack for one print; Tag holds the month, as in the other annex
        // tests.
        TFrmEnsino7_2005 form(context());
        form.Tag = month;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        // After printing, both queries must be closed again.
        EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
        EXPECT_FALSE(form.annex().QCONTA.isActive());
        // With a single page, last is 0, and every group is read from the same page.
        const int last = doc.pageCount() - 1;
        // The income, subtotal and total come after the revenue list, so they are read from the
        // last page; the revenue and account rows are read from page 0.
        return {lines(doc, 0, QStringLiteral("NOMRE"), kColumns),
                lines(doc, last, QStringLiteral("NOMRE2"), kIncome),
                lines(doc, last, QStringLiteral("ppLabelSubTotal"), kSubtotal),
                lines(doc, last, QStringLiteral("ppLabelReceitaTotal"), kTotal),
                lines(doc, 0, QStringLiteral("QCONTA_CONTA"), kAccount),
                doc.pageCount()};
    }
};

// One line per code (its two items do not repeat it); a code without receipts prints 0,00.
TEST_F(Anexo07, MonthAndYearPerCodeWithIncomeAndTotal)
{
    // 500,00 / 600,00 gives 83,33 %; the Union's code received 50,00 only in February, so the
    // month is 0,00 and the percentage 0,00.
    const Printed p = run(3);
    EXPECT_EQ(p.revenue, (QList<QStringList>{
                             {"FUNDEF - Cota-Parte Estadual", "500,00", "600,00", "83,33"},
                             {"Complementação da União", "0,00", "50,00", "0,00"},
                             {"FUNDEF - Outras", "0,00", "0,00", "0,00"},
                         }));
    // 500 / 650 = 76,92 %, where 650 = 600 + 50.
    EXPECT_EQ(p.subtotal, (QList<QStringList>{{"SUB-TOTAL", "500,00", "650,00", "76,92"}}));
    // Month 10,00, year 30 + 10 = 40,00, and 10 / 40 = 25,00 %.
    EXPECT_EQ(p.income, (QList<QStringList>{{"Rend. Aplicações Financeiras FUNDEF", "10,00", "40,00", "25,00"}}));
    // 500 + 10 = 510 and 650 + 40 = 690, so 510 / 690 = 73,91 %.
    EXPECT_EQ(p.total, (QList<QStringList>{{"RECEITA TOTAL", "510,00", "690,00", "73,91"}}));
    // C-3 never appears, since its only receipt is the IPTU one.
    EXPECT_EQ(p.accounts, (QList<QStringList>{{"001", "0427", "C-1", "BB - FUNDEF 60%"}, {"104", "1830", "C-2", "CEF - FUNDEF 40%"}}));
}

// In January month and year are the same: every line with receipts is 100 %.
TEST_F(Anexo07, JanuaryIsAHundredPercent)
{
    const Printed p = run(1);
    EXPECT_EQ(p.revenue[0], (QStringList{"FUNDEF - Cota-Parte Estadual", "100,00", "100,00", "100,00"}));
    EXPECT_EQ(p.subtotal[0], (QStringList{"SUB-TOTAL", "100,00", "100,00", "100,00"}));
    // The income was received in February and March, so in January both amounts are 0,00 and the
    // percentage also prints 0,00.
    EXPECT_EQ(p.income[0], (QStringList{"Rend. Aplicações Financeiras FUNDEF", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(p.total[0], (QStringList{"RECEITA TOTAL", "100,00", "100,00", "100,00"}));
    // By January only C-1 has received anything (the 100,00), so only one account is listed.
    EXPECT_EQ(p.accounts.size(), 1);
}

TEST_F(Anexo07, NoRevenuePrintsZeroPercentages)
{
    // With no receipts at all, every 0 / 0 percentage prints 0,00.
    exec({"DELETE FROM RECEIT"});
    const Printed p = run(3);
    EXPECT_EQ(p.subtotal, (QList<QStringList>{{"SUB-TOTAL", "0,00", "0,00", "0,00"}}));
    EXPECT_EQ(p.total, (QList<QStringList>{{"RECEITA TOTAL", "0,00", "0,00", "0,00"}}));
    EXPECT_TRUE(p.accounts.isEmpty());
}

// The account list heads every page, the column headings below it.
TEST_F(Anexo07, AccountsRepeatOnEveryPage)
{
    // Seventy extra codes with no receipts, each printing a 0,00 line, push the revenue list past
    // one page.
    for (int i = 0; i < 70; ++i) {
        // The number is zero-padded to two digits; for example, i = 7 gives 1724.09.07.00.
        const QString code = QStringLiteral("1724.09.%1.00").arg(i, 2, 10, QLatin1Char('0'));
        db.connection().executeImmediate(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('%1', 'Item %2')").arg(code).arg(i));
        // Items 100 to 169 keep clear of the fixture's items 1 to 6.
        db.connection().executeImmediate(QStringLiteral("INSERT INTO RECDIS (FICHA, CODRE) VALUES (%1, '%2')").arg(100 + i).arg(code));
    }
    TFrmEnsino7_2005 form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_GE(doc.pageCount(), 2);
    for (int page = 0; page < doc.pageCount(); ++page) {
        SCOPED_TRACE(page);
        // Each page repeats both accounts, C-1 and C-2, exactly once.
        EXPECT_EQ(doc.allBySource(page, QStringLiteral("QCONTA_CONTA")).size(), 2u);
        const auto *account = doc.findBySource(page, QStringLiteral("QCONTA_CONTA"));
        const auto *section = doc.findBySource(page, QStringLiteral("ppLabelSecao"));
        ASSERT_TRUE(account && section);
        // A larger y lies lower on the page, so the section heading must sit below the account
        // list.
        EXPECT_GT(section->y, account->y);
    }
}

TEST_F(Anexo07, PdfHoldsLabelTitleMonthAndTotal)
{
    // The form type is built inside the lambda, so annexPdfText receives a factory like those in
    // the other annex tests.
    const QString pdf = annexPdfText(context(), 3, [](const auto &c) { return std::make_unique<TFrmEnsino7_2005>(c); });
    for (const char *t : {"ANEXO VII", "DEMONSTRATIVO DAS RECEITAS DO FUNDEF (Art. 8o. e 12, inciso I da IN. 017 TCEC - 05)",
                          "DESCRIÇÃO DA CONTA", "I. ESPECIFICAÇÃO DAS RECEITAS DO FUNDEF", "Março/2007", "RECEITA TOTAL", "510,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}
