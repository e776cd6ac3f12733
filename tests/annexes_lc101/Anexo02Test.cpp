/*
 * Checks the bank-account annex against one fixture of 2008 accounts and cash movements. The tests
 * cover grouping by ledger group with running numbers and totals, balances accumulated from the
 * start of the year to the month's end, and the linkage group/code filter. They also cover the
 * empty layout, the header and closing texts, and the PDF text. BankDatabase loads the fixture
 * into a database that the tests only read, and hands out capture contexts with an optional
 * filter. run02 runs the form for a month, and lines rebuilds each printed line from the
 * primitives on the page.
 */
#include "DocumentRows.h"
#include "PdfText.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo02.h"
#include "db/HostSchema.h"
#include "tests/support/SharedFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo02;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Bank accounts of 2008 and their cash movements. March balances (January to March):
//   group 311100 "BANCOS - CONTA MOVIMENTO"
//     1000-1 311101 001  1.000,00 on 01/01 - 250,25 on 15/03 (+ 500,00 on 01/04)  =   749,75
//     1000-2 311102 104  - 30,00 on 28/02 + 100,10 on 31/03                        =    70,10
//   group 311200 "BANCOS - CONTAS VINCULADAS"
//     2000-1 311201 001  2.000,00 on 10/02 - 2.500,50 on 05/03                     =  -500,50
//     2000-2 311202 999 (no BANCOS row) 40,00 on 20/03                             =    40,00
//     2000-3 311203 104  no movement: no balance
//   group 311300 (no chart row)
//     3000-1 311301 001  300,00 in and out in March: zero
// Group totals 819,85, -460,50 and 0,00; general total 359,35.
const char *const kFixture = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE)
  VALUES ('2008', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'Vila Nova', 'JOÃO DA SILVA', 'PREFEITO',
          'MARIA SOUZA', 'CONTADORA');
INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL');
INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('310000', 'DISPONÍVEL', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311100', 'BANCOS - CONTA MOVIMENTO', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311101', 'BB - MOVIMENTO', 'D');
INSERT INTO CONPLA (BALCO, TITCO, D_C) VALUES ('311200', 'BANCOS - CONTAS VINCULADAS', 'D');
INSERT INTO DESCON (CONTA, BALCO, BANCO, RECUR, VINGRUPO, VINCODIGO) VALUES ('3000-1', '311301', '001', 'Consignações', '003', '010');
INSERT INTO DESCON (CONTA, BALCO, BANCO, RECUR, VINGRUPO, VINCODIGO) VALUES ('2000-3', '311203', '104', 'Sem movimento', '002', '020');
INSERT INTO DESCON (CONTA, BALCO, BANCO, RECUR, VINGRUPO, VINCODIGO) VALUES ('2000-2', '311202', '999', 'Convênio', '002', '030');
INSERT INTO DESCON (CONTA, BALCO, BANCO, RECUR, VINGRUPO, VINCODIGO) VALUES ('2000-1', '311201', '001', 'FUNDEF', '002', '010');
INSERT INTO DESCON (CONTA, BALCO, BANCO, RECUR, VINGRUPO, VINCODIGO) VALUES ('1000-2', '311102', '104', 'Arrecadação', '001', '020');
INSERT INTO DESCON (CONTA, BALCO, BANCO, RECUR, VINGRUPO, VINCODIGO) VALUES ('1000-1', '311101', '001', 'Movimento', '001', '010');
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('1000-1', DATE '2008-01-01', 1000.00, 0);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('1000-1', DATE '2008-03-15', 0, 250.25);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('1000-1', DATE '2008-04-01', 500.00, 0);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('1000-2', DATE '2008-02-28', 0, 30.00);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('1000-2', DATE '2008-03-31', 100.10, 0);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('2000-1', DATE '2008-02-10', 2000.00, 0);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('2000-1', DATE '2008-03-05', 0, 2500.50);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('2000-2', DATE '2008-03-20', 40.00, 0);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('3000-1', DATE '2008-03-10', 300.00, 0);
INSERT INTO ORDCAI (CONTA, DTLAN, CREDI, DEBIT) VALUES ('3000-1', DATE '2008-03-20', 0, 300.00);
)sql";

// Loads the bank fixture into its own database. Tests reach it only through shared() and only read
// from it, so each test can rely on the rows listed above.
struct BankDatabase {
    BankDatabase() { tcecv::testing::loadHostFixture(db, kFixture); }
    static BankDatabase &shared() { return tcecv::testing::SharedFixture<BankDatabase>::get(); }

    // An empty group and code leave the linkage filter off, as the cases passing "" show.
    frame::AnnexContext context(const QString &group = {}, const QString &code = {})
    {
        return tcecv::testing::captureContext(db.connection(), group, code);
    }

    tcecv::testing::TestDatabase db;
};

// runAnnex<TFrmAnexo02> takes a context and a month and returns the form after it has run; the
// tests read its lastDocument.
const auto run02 = &tcecv::testing::runAnnex<TFrmAnexo02>;

// Each printed line in order: a group heading as {code, title}, a total as {caption, sum}, an
// account as {number, account, nature, bank, balance}.
QList<QStringList> lines(const report::Document &doc)
{
    QList<QStringList> out;
    for (int page = 0; page < doc.pageCount(); ++page) {
        std::vector<const report::Primitive *> items;
        // Three sources start a line: ppDBText5 a group heading, ppVariable1 an account's running
        // number and ppLabel20 a group total caption.
        for (const char *source : {"ppDBText5", "ppVariable1", "ppLabel20"})
            for (const report::Primitive *p : doc.allBySource(page, QString::fromLatin1(source)))
                items.push_back(p);
        // Gathered source by source, the primitives are sorted by y to bring back print order
        // within the page.
        std::sort(items.begin(), items.end(), [](auto *a, auto *b) { return a->y < b->y; });
        for (const report::Primitive *p : items) {
            // Finds the text a companion source printed within 0.5 mm of the current line, taking
            // the first match, or an empty string when there is none.
            auto at = [&](const char *source) {
                for (const report::Primitive *q : doc.allBySource(page, QString::fromLatin1(source)))
                    if (std::abs(q->y - p->y) < 0.5)
                        return q->text;
                return QString();
            };
            // Headings pair with the group title in ppDBText6, captions with the group sum in
            // ppDBCalc1, and running numbers with the four account columns.
            if (p->source == QLatin1String("ppDBText5"))
                out << QStringList{p->text, at("ppDBText6")};
            else if (p->source == QLatin1String("ppLabel20"))
                out << QStringList{p->text, at("ppDBCalc1")};
            else
                out << QStringList{p->text, at("ppDBText1"), at("ppDBText2"), at("ppDBText3"), at("ppDBText4")};
        }
    }
    return out;
}

} // namespace

TEST(Anexo02, MarchGroupsAccountsByLedgerGroupWithRunningNumbersAndTotals)
{
    auto form = run02(BankDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_LT(doc.pageWidth, doc.pageHeight); // portrait Letter
    EXPECT_NEAR(doc.pageWidth, 215.9, 0.1);
    // Group sums: 749,75 + 70,10 = 819,85 and -500,50 + 40,00 = -460,50. Group 311300 sums to 0,00
    // though its only account prints no balance. 819,85 - 460,50 + 0,00 gives the general total of
    // 359,35. Accounts with no balance still print and still take a running number.
    const QList<QStringList> expected{
        {"311100", "BANCOS - CONTA MOVIMENTO"},
        {"1", "1000-1", "311101", "Movimento - BANCO DO BRASIL", "749,75"},
        {"2", "1000-2", "311102", "Arrecadação - CAIXA", "70,10"},
        {"Total Banco", "819,85"},
        {"311200", "BANCOS - CONTAS VINCULADAS"},
        {"3", "2000-1", "311201", "FUNDEF - BANCO DO BRASIL", "-500,50"},
        {"4", "2000-2", "311202", "", "40,00"},       // bank code without a BANCOS row
        {"5", "2000-3", "311203", "Sem movimento - CAIXA", ""}, // no movement
        {"Total Banco", "-460,50"},
        {"311300", ""},                               // group without a chart row
        {"6", "3000-1", "311301", "Consignações - BANCO DO BRASIL", ""}, // credits equal debits
        {"Total Banco", "0,00"},
    };
    EXPECT_EQ(lines(doc), expected);
    EXPECT_EQ(textOf(doc, 0, "ppLabelTotal"), "Total Geral");
    EXPECT_EQ(textOf(doc, 0, "ppDBCalc2"), "359,35");
    // ppLabel19 shows the last day of the month reported on.
    EXPECT_EQ(textOf(doc, 0, "ppLabel19"), "31/03/2008");
    // Both queries must be closed once the document is laid out.
    EXPECT_FALSE(form->annex().qrAnalitico.isActive());
    EXPECT_FALSE(form->annex().Query1.isActive());
}

TEST(Anexo02, BalanceRunsFromTheFirstOfJanuaryToTheMonthsEnd)
{
    // An account with no movement yet prints an empty balance but keeps its place in the list.
    const struct {
        int month;
        const char *date;
        QStringList balances; // accounts 1000-1, 1000-2, 2000-1, 2000-2, 2000-3, 3000-1
        const char *total;
    } cases[] = {
        {1, "31/01/2008", {"1.000,00", "", "", "", "", ""}, "1.000,00"}, // 1 January counts
        {2, "29/02/2008", {"1.000,00", "-30,00", "2.000,00", "", "", ""}, "2.970,00"},
        {4, "30/04/2008", {"1.249,75", "70,10", "-500,50", "40,00", "", ""}, "859,35"},
        {12, "31/12/2008", {"1.249,75", "70,10", "-500,50", "40,00", "", ""}, "859,35"},
    };
    // Worked balances: February gives 1.000,00 - 30,00 + 2.000,00 = 2.970,00. April adds 500,00 to
    // account 1000-1, giving 1.249,75, and a total of 1.249,75 + 70,10 - 500,50 + 40,00 = 859,35.
    // December equals April because nothing moves later.
    for (const auto &c : cases) {
        auto form = run02(BankDatabase::shared().context(), c.month);
        const report::Document &doc = form->lastDocument();
        QStringList balances;
        // detailRows keyed by ppVariable1 yields one row per account, with the balance as its only
        // column here.
        for (const QStringList &row : detailRows(doc, "ppVariable1", {"ppDBText4"}))
            balances << row[0];
        EXPECT_EQ(balances, c.balances) << c.month;
        EXPECT_EQ(textOf(doc, 0, "ppDBCalc2"), c.total) << c.month;
        EXPECT_EQ(textOf(doc, 0, "ppLabel19"), c.date) << c.month;
        // The expected month heading comes from frame::monthLabel with the fixture's year, so the
        // format is checked against that function instead of a literal.
        EXPECT_EQ(textOf(doc, 0, "MesRef"), frame::monthLabel(c.month, "2008")) << c.month;
    }
}

TEST(Anexo02, VinculoFilterSelectsAccountsNotMovements)
{
    // Each case gives the group and code typed into the filter, the rows expected as number,
    // account and balance, and the general total.
    const struct {
        const char *group, *code;
        QList<QStringList> rows; // number, account, balance
        const char *total;
    } cases[] = {
        // Code alone: the WHERE form's single condition; numbers run on across the groups.
        {"", "010", {{"1", "1000-1", "749,75"}, {"2", "2000-1", "-500,50"}, {"3", "3000-1", ""}}, "249,25"},
        {" 002 ", "", {{"1", "2000-1", "-500,50"}, {"2", "2000-2", "40,00"}, {"3", "2000-3", ""}}, "-460,50"},
        {"001", "02", {{"1", "1000-2", "70,10"}}, "70,10"},
        {"999", "", {}, "0,00"},
        {"0'1", "", {}, "0,00"},
    };
    // Code 010 alone selects 1000-1, 2000-1 and 3000-1, totalling 749,75 - 500,50 + 0 = 249,25. "
    // 002 " with its spaces still selects group 002. Under group 001, "02" selects 020 alone, so a
    // partial code matches. A quote inside "0'1" selects nothing and the report still runs.
    for (const auto &c : cases) {
        auto form = run02(BankDatabase::shared().context(c.group, c.code), 3);
        const report::Document &doc = form->lastDocument();
        QList<QStringList> rows;
        for (const QStringList &row : detailRows(doc, "ppVariable1", {"ppVariable1", "ppDBText1", "ppDBText4"}))
            rows << row;
        EXPECT_EQ(rows, c.rows) << c.group << "/" << c.code;
        EXPECT_EQ(textOf(doc, 0, "ppDBCalc2"), c.total) << c.group << "/" << c.code;
        const QString sql = form->annex().qrAnalitico.commandText();
        // The filter must follow the join with bancos and fall on DESCON, the accounts. Exactly
        // one WHERE in the command shows that no condition was added on the movements.
        EXPECT_TRUE(sql.contains("descon.banco=bancos.banco  WHERE DESCON.")) << sql.toStdString();
        EXPECT_EQ(sql.count(" WHERE "), 1) << sql.toStdString();
    }
    // A typed "%" is a wildcard: it selects what no filter selects.
    const auto printed = [](const char *group) {
        auto form = run02(BankDatabase::shared().context(group, ""), 3);
        return detailRows(form->lastDocument(), "ppVariable1", {"ppVariable1", "ppDBText1", "ppDBText4"});
    };
    EXPECT_EQ(printed("%"), printed(""));
    // The rows must not be empty, so the equality above is not a match between two empty lists.
    EXPECT_FALSE(printed("%").isEmpty());
}

TEST(Anexo02, NoAccountsPrintsHeadingsTotalAndClosingWithoutMessage)
{
    // Group 999 matches no account.
    auto form = run02(BankDatabase::shared().context("999"), 3);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    // Detail lines, the no-data message and the group total caption must all be missing, yet the
    // column titles and the closing block must still print.
    EXPECT_EQ(doc.findBySource(0, "ppVariable1"), nullptr);
    EXPECT_EQ(doc.findBySource(0, "NoDataMessage"), nullptr);
    EXPECT_EQ(doc.findBySource(0, "ppLabel20"), nullptr);
    EXPECT_EQ(textOf(doc, 0, "Titulo1"), "No.Ordem");
    EXPECT_EQ(textOf(doc, 0, "TituloContas"), "C O N T A S");
    EXPECT_EQ(textOf(doc, 0, "Titulo5"), "Saldo em");
    for (const char *closing : {"Cidade", "NomeData", "NOME2", "CARGO2", "Nome1", "CARGO1"})
        EXPECT_NE(doc.findBySource(0, closing), nullptr) << closing;
}

TEST(Anexo02, HeaderAndClosingBlock)
{
    auto context = BankDatabase::shared().context("001");
    // groupName is the text the NOME component prints in the header.
    context.groupName = "RECURSOS PRÓPRIOS";
    auto form = run02(context, 3);
    const report::Document &doc = form->lastDocument();
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 2");
    const struct {
        const char *source, *text;
    } expected[] = {
        {"LabelTribunal", "TRIBUNAL DE CONTAS"}, {"LabelEstado", "ESTADO DE CORVÁLIA"},
        {"NOME", "RECURSOS PRÓPRIOS"},          {"LabelAnexo", "ANEXO TC-02"},
        {"Pagina", "Página 1"},                 {"LabelTitulo", "DEMONSTRATIVO ANALÍTICO DA CONTA BANCOS"},
        {"MesRef", "Março/2008"},               {"Titulo2", "Número"},
        {"Titulo3", "Natureza"},                {"Titulo4", "Nome do Banco"},
        {"Cidade", "Vila Nova"},                {"NOME2", "MARIA SOUZA"},
        {"CARGO2", "CONTADORA"},                {"Nome1", "JOÃO DA SILVA"},
        {"CARGO1", "PREFEITO"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(textOf(doc, 0, e.source), QString::fromUtf8(e.text)) << e.source;
    EXPECT_EQ(textOf(doc, 0, "NomeData"), frame::longDateText(QDate::currentDate()));
    // The balance column is right-aligned, and both the heading code and the group title are bold.
    EXPECT_EQ(doc.findBySource(0, "ppDBText4")->align, report::HAlign::Right);
    EXPECT_TRUE(doc.fonts.at(doc.findBySource(0, "ppDBText5")->font).bold);
    EXPECT_TRUE(doc.fonts.at(doc.findBySource(0, "ppDBText6")->font).bold);
}

TEST(Anexo02, PdfHoldsLabelTitleMonthAndGeneralTotal)
{
    // annexPdfText takes the context, the month and a factory that builds the form from a context.
    const QString text = tcecv::testing::annexPdfText(BankDatabase::shared().context(), 3, [](const auto &c) {
        return std::make_unique<TFrmAnexo02>(c);
    });
    // Both the general total and the first group's total must reach the PDF text.
    for (const char *expected : {"ANEXO TC-02", "DEMONSTRATIVO ANALÍTICO DA CONTA BANCOS", "Março/2008", "Total Geral", "359,35",
                                 "Total Banco", "819,85"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
