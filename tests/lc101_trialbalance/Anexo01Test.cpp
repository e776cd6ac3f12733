/*
 * Tests the annex TC-01 trial balance over the shared ledger database. Each run is a runAnnex call
 * with a context and a month, and printedLines turns the document into rows of code, title and six
 * amounts, previous, movement and current, each as debit then credit. line() and total() build the
 * expected rows: an empty amount is a column the row leaves blank, and total rows print every
 * column, zero included. The cases cover month choice, opening entries, the vínculo group filter,
 * December closing entries, page and header texts, the entity name, and a database with no
 * accounts.
 */
#include "LedgerDatabase.h"
#include "PrintedLines.h"
#include "annexes/lc101/Anexo01.h"
#include "db/HostSchema.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryPipeline.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo01;
using tcecv::testing::LedgerDatabase;
using tcecv::testing::printedLines;

namespace {

// A pointer to the runAnnex instance for this form, called with a context and a month.
const auto run01 = &tcecv::testing::runAnnex<TFrmAnexo01>;

using Lines = QList<QStringList>;

QStringList line(const char *code, const char *name, const char *devAnt, const char *creAnt, const char *devMov,
                 const char *creMov, const char *devSal, const char *creSal)
{
    QStringList l;
    for (const char *t : {code, name, devAnt, creAnt, devMov, creMov, devSal, creSal})
        l << QString::fromUtf8(t);
    return l;
}

// Total rows carry "TOTAL DO SISTEMA" in the code column and an empty title.
QStringList total(const char *devAnt, const char *creAnt, const char *devMov, const char *creMov, const char *devSal,
                  const char *creSal)
{
    return line("TOTAL DO SISTEMA", "", devAnt, creAnt, devMov, creMov, devSal, creSal);
}

} // namespace

TEST(Anexo01, BalancesPerAccountOnTheSideOfItsNatureWithClassTotals)
{
    // Worked March: Banco 950 + D 20 - C 1505 = -535. Row 11 adds Caixa 50 to Banco, giving 1000
    // previous and -485 current. Fornecedores is a credit account, so 1000 - D 1500 prints as a
    // credit of -500. 999901 belongs to no class and gets its own zero total.
    const struct {
        const char *what;
        int month;
        QString group;
        Lines expected;
    } cases[] = {
        {"March: class rows, 111010 apart from 111011, a credit account turned debit, an unknown code; "
         "accounts at zero deleted; class totals from the two-digit rows only",
         3,
         {},
         {line("1", "SISTEMA ORÇAMENTÁRIO", "", "", "5,00", "", "5,00", ""),
          line("11", "ATIVO FINANCEIRO", "1.000,00", "", "20,00", "1.505,00", "-485,00", ""),
          line("111", "DISPONÍVEL", "1.000,00", "", "20,00", "1.505,00", "-485,00", ""),
          line("111010", "Caixa", "50,00", "", "", "", "50,00", ""),
          line("111011", "Banco", "950,00", "", "20,00", "1.505,00", "-535,00", ""),
          total("1.000,00", "0,00", "20,00", "1.505,00", "-485,00", "0,00"),
          line("2", "SISTEMA FINANCEIRO", "", "", "", "", "", ""),
          line("21", "PASSIVO FINANCEIRO", "", "1.000,00", "1.500,00", "", "", "-500,00"),
          line("211101", "Fornecedores", "", "1.000,00", "1.500,00", "", "", "-500,00"),
          total("0,00", "1.000,00", "1.500,00", "0,00", "0,00", "-500,00"),
          line("3", "SISTEMA PATRIMONIAL", "", "", "", "", "", ""),
          total("0,00", "0,00", "0,00", "0,00", "0,00", "0,00"),
          line("999901", "", "", "", "", "20,00", "", "20,00"),
          total("0,00", "0,00", "0,00", "0,00", "0,00", "0,00")}},
        {"January: the opening entries of 1 January are previous balance",
         1,
         {},
         {line("1", "SISTEMA ORÇAMENTÁRIO", "", "", "", "", "", ""),
          line("11", "ATIVO FINANCEIRO", "1.000,00", "", "50,00", "50,00", "1.000,00", ""),
          line("111", "DISPONÍVEL", "1.000,00", "", "50,00", "50,00", "1.000,00", ""),
          line("111010", "Caixa", "", "", "50,00", "", "50,00", ""),
          line("111011", "Banco", "1.000,00", "", "", "50,00", "950,00", ""),
          total("1.000,00", "0,00", "50,00", "50,00", "1.000,00", "0,00"),
          line("2", "SISTEMA FINANCEIRO", "", "", "", "", "", ""),
          line("21", "PASSIVO FINANCEIRO", "", "1.000,00", "", "", "", "1.000,00"),
          line("211101", "Fornecedores", "", "1.000,00", "", "", "", "1.000,00"),
          total("0,00", "1.000,00", "0,00", "0,00", "0,00", "1.000,00"),
          line("3", "SISTEMA PATRIMONIAL", "", "", "", "", "", ""),
          total("0,00", "0,00", "0,00", "0,00", "0,00", "0,00")}},
        {"March, vínculo group 001: the journal is filtered, the account list is not (999901 goes)",
         3,
         QStringLiteral("001"),
         {line("1", "SISTEMA ORÇAMENTÁRIO", "", "", "5,00", "", "5,00", ""),
          line("11", "ATIVO FINANCEIRO", "1.000,00", "", "", "1.505,00", "-505,00", ""),
          line("111", "DISPONÍVEL", "1.000,00", "", "", "1.505,00", "-505,00", ""),
          line("111010", "Caixa", "50,00", "", "", "", "50,00", ""),
          line("111011", "Banco", "950,00", "", "", "1.505,00", "-555,00", ""),
          total("1.000,00", "0,00", "0,00", "1.505,00", "-505,00", "0,00"),
          line("2", "SISTEMA FINANCEIRO", "", "", "", "", "", ""),
          line("21", "PASSIVO FINANCEIRO", "", "1.000,00", "1.500,00", "", "", "-500,00"),
          line("211101", "Fornecedores", "", "1.000,00", "1.500,00", "", "", "-500,00"),
          total("0,00", "1.000,00", "1.500,00", "0,00", "0,00", "-500,00"),
          line("3", "SISTEMA PATRIMONIAL", "", "", "", "", "", ""),
          total("0,00", "0,00", "0,00", "0,00", "0,00", "0,00")}},
        {"December: the journal's own closing entries (34, 35, 36) are left out",
         12,
         {},
         {line("1", "SISTEMA ORÇAMENTÁRIO", "5,00", "", "", "", "5,00", ""),
          line("11", "ATIVO FINANCEIRO", "-555,00", "", "", "", "-555,00", ""),
          line("111", "DISPONÍVEL", "-555,00", "", "", "", "-555,00", ""),
          line("111010", "Caixa", "50,00", "", "", "", "50,00", ""),
          line("111011", "Banco", "-605,00", "", "", "", "-605,00", ""),
          total("-555,00", "0,00", "0,00", "0,00", "-555,00", "0,00"),
          line("2", "SISTEMA FINANCEIRO", "", "", "", "", "", ""),
          line("21", "PASSIVO FINANCEIRO", "", "-500,00", "", "", "", "-500,00"),
          line("211101", "Fornecedores", "", "-500,00", "", "", "", "-500,00"),
          total("0,00", "-500,00", "0,00", "0,00", "0,00", "-500,00"),
          line("3", "SISTEMA PATRIMONIAL", "", "", "", "", "", ""),
          line("31", "BENS", "70,00", "", "", "", "70,00", ""),
          line("311101", "Imóveis", "70,00", "", "", "", "70,00", ""),
          total("70,00", "0,00", "0,00", "0,00", "70,00", "0,00"),
          line("999901", "", "", "20,00", "", "", "", "20,00"),
          total("0,00", "0,00", "0,00", "0,00", "0,00", "0,00")}},
    };
    // Each case runs a fresh form; the description tags any failure.
    for (const auto &c : cases) {
        auto form = run01(LedgerDatabase::shared().context(c.group), c.month);
        const report::Document &doc = form->lastDocument();
        ASSERT_GE(doc.pageCount(), 1) << c.what;
        EXPECT_EQ(printedLines(doc), c.expected) << c.what;
    }
}

TEST(Anexo01, HeaderPortraitAndObservationOnly)
{
    // A one-row observation source whose OBS text must appear on the page.
    report::MemoryPipeline obs(QStringLiteral("Pipeline_obs"), {QStringLiteral("OBS")});
    obs.addRow({QStringLiteral("Balancete conferido.")});
    frame::AnnexContext ctx = LedgerDatabase::shared().context(QStringLiteral(" 001 "));
    ctx.observation = &obs;
    auto form = run01(ctx, 3);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_LT(doc.pageWidth, doc.pageHeight); // portrait Letter
    // 215.9 mm is the width of a Letter sheet.
    EXPECT_NEAR(doc.pageWidth, 215.9, 0.1);
    const QStringList texts = doc.pageTexts(0);
    for (const char *t : {"TRIBUNAL DE CONTAS", "ESTADO DE CORVÁLIA", "RECURSOS ORDINÁRIOS", "ANEXO TC-01",
                          "B A L A N C E T E", "03 - Março", "Saldos Anteriores", "Movimento", "Saldos Atuais",
                          "Balancete conferido."})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // No signatures in this report.
    EXPECT_FALSE(texts.contains(QStringLiteral("__________________________________")));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TCE-CV Anexo 1"));
}

TEST(Anexo01, EntityNameWithoutAGroup)
{
    // With no group the header shows the entity name; month 2 prints as "02 - Fevereiro".
    auto form = run01(LedgerDatabase::shared().context(), 2);
    EXPECT_TRUE(form->lastDocument().pageTexts(0).contains(QStringLiteral("PREFEITURA MUNICIPAL DE VILA NOVA")));
    EXPECT_TRUE(form->lastDocument().pageTexts(0).contains(QStringLiteral("02 - Fevereiro")));
}

TEST(Anexo01, ABlankPageWhenNoAccountExists)
{
    // A separate database with only the host schema and a CADCLI row, so the chart and the journal
    // are empty; pointing ctx.connection at it leaves the shared ledger untouched.
    tcecv::testing::TestDatabase db;
    tcecv::hostdb::createHostSchema(db.connection());
    db::Query(db.connection()).exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2008', 'PREFEITURA')"));
    db.connection().commit();
    frame::AnnexContext ctx = LedgerDatabase::shared().context();
    ctx.connection = &db.connection();
    auto form = run01(ctx, 5);
    ASSERT_EQ(form->lastDocument().pageCount(), 1);
    // Even with no accounts the report yields one page, and that page is blank.
    EXPECT_TRUE(form->lastDocument().pageTexts(0).isEmpty());
}
