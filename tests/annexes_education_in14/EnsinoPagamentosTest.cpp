/*
 * Checks that the four 2006 education payment annexes (II, III A, VIII and IX) each pick their own
 * paid items, cheques and accounts from one shared set of March 2007 payments. The fixture links
 * the tables in a chain: each budget item (DESDIS, with type, balance account, project and
 * economic category) has commitments (DESPES), their settlements (DESSUB) carry the payment date
 * and order number, and each order's cheques (CHEQORD) name a bank account whose DESCON type is
 * 'CM' or 'CE'. Each test builds a form through a factory, sets Tag to the month number before
 * calling SpeedButton1Click, and then reads lastDocument() or the rendered PDF text.
 */
#include "annexes/education_in14/Ensino2_2006.h"
#include "annexes/education_in14/Ensino3A_2006.h"
#include "annexes/education_in14/Ensino8_2006.h"
#include "annexes/education_in14/Ensino9_2006.h"
#include "tests/annexes_health/HealthFixture.h"
#include "tests/annexes_lc101/PdfText.h"

using namespace tcecv::testing;
using namespace tcecv::annexes;

namespace {

// Column sources read for each printed row; the expected rows list their values in this order, so
// project, category, account, payment date and amount.
const QStringList kColumns{QStringLiteral("PROJATIV"), QStringLiteral("CATEC"), QStringLiteral("CONTA"),
                           QStringLiteral("DTPAG"), QStringLiteral("SUM")};

} // namespace

// Payments of March 2007. Order 20 pays commitments 1 and 2 with one cheque of 500; commitment 3
// is a reserve; item 2 is booked to a '3236' balance account; commitment 5 is paid by two
// cheques, one from an account of type 'CE'; item 6 is of a FUNDEF 60 % element outside
// '3.1.9'; item 8's project is missing from TABPROJATIV.
class EnsinoListas : public HealthAnnexTest {
protected:
    // Every DTPAG is in March 2007, so Tag 3 selects all the payments and Tag 4 selects none. The
    // cheque amounts add up to each order's payments: order 20's single 500,00 equals 300 + 200
    // for commitments 1 and 2, and order 23's 400,00 + 200,00 equals commitment 5's 600,00.
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        exec({
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2010', 'Ensino Fundamental')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2011', 'Educação Infantil')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2012', 'Magistério')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2013', 'Apoio FUNDEF')",
            "INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2015', 'Ensino Médio')",
            "INSERT INTO DESCON (CONTA, TIPO) VALUES ('1111-1', 'CM')",
            "INSERT INTO DESCON (CONTA, TIPO) VALUES ('0222-2', 'CM')",
            "INSERT INTO DESCON (CONTA, TIPO) VALUES ('9999-9', 'CE')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (1, 'N', 'EI', '331101', '365', '0011', '2011', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (2, 'S', 'EI', '323601', '365', '0011', '2011', '3.1.90.13.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (3, 'N', 'EF', '331101', '361', '0010', '2010', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (4, 'N', 'OU', '331101', '362', '0010', '2015', '3.3.90.48.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (5, 'N', 'FM', '331101', '361', '0012', '2012', '3.1.90.11.01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (6, 'N', 'FM', '331101', '361', '0012', '2012', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (7, 'N', 'FO', '331101', '361', '0012', '2013', '3.3.90.39.01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (8, 'N', 'EI', '331101', '365', '0011', '9998', '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (1, 1, 'OR', 1, '2007-03-01', 300, '0001/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (2, 1, 'OR', 2, '2007-03-01', 200, '0002/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (3, 1, 'RD', 3, '2007-03-01', 50, '0003/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (4, 2, 'OR', 4, '2007-03-01', 80, '0004/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (5, 3, 'OR', 5, '2007-03-01', 600, '0005/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (6, 4, 'OR', 6, '2007-03-01', 100, '0006/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (7, 5, 'OR', 7, '2007-03-01', 1000, '0007/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (8, 6, 'OR', 8, '2007-03-01', 90, '0008/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (9, 7, 'OR', 9, '2007-03-01', 250, '0009/2007')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC) VALUES (10, 8, 'OR', 10, '2007-03-01', 40, '0010/2007')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 0, '2007-03-02', 300, 300, '2007-03-05', 20)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 0, '2007-03-02', 200, 200, '2007-03-05', 20)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 0, '2007-03-02', 50, 50, '2007-03-06', 21)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 0, '2007-03-02', 80, 80, '2007-03-07', 22)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (5, 0, '2007-03-02', 600, 600, '2007-03-08', 23)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 0, '2007-03-02', 100, 100, '2007-03-09', 24)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 0, '2007-03-02', 1000, 1000, '2007-03-10', 25)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 0, '2007-03-02', 90, 90, '2007-03-10', 26)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (9, 0, '2007-03-02', 250, 250, '2007-03-12', 27)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (10, 0, '2007-03-02', 40, 40, '2007-03-12', 28)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (20, '1111-1', '000001', 500)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (21, '1111-1', '000002', 50)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (22, '1111-1', '000003', 80)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (23, '1111-1', '000004', 400)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (23, '9999-9', '000005', 200)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (24, '0222-2', '000006', 100)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (25, '9999-9', '000007', 1000)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (26, '1111-1', '000008', 90)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (27, '0222-2', '000009', 250)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (28, '1111-1', '000010', 40)",
        });
    }
};

TEST_F(EnsinoListas, EachListSelectsItsItemsAndAccounts)
{
    // One case per annex: the form factory, the expected window title, the processes in print
    // order, the full rows and the printed total.
    const struct {
        const char *name;
        Factory create;
        QString caption;
        // Read from the PROC column alone, so the print order is checked separately from the row
        // contents.
        QStringList processes;
        // In annex II, item 2's row shows the EXTRA label instead of a project name, because its
        // EXTRA flag is 'S' and its balance account starts with '3236'.
        QList<QStringList> rows;
        // Worked totals: annex II is 300 + 200 + 80 = 580,00; the reserve commitment 3 (50,00) and
        // item 8's commitment 10 (40,00) are not listed, or the total would be 670,00. Annex III A
        // is 400 + 100 = 500,00, without the 200,00 'CE' cheque. Annex VIII is only item 5's
        // 1.000,00; item 6's 90,00 is left out.
        QString total;
    } cases[] = {
        // One cheque for two processes: each takes its part, not the whole cheque.
        {"02", factory<TFrmEnsino2_2006>(), QStringLiteral("TCE-CV ENSINO - ANEXO II"),
         {"0001/2007", "0002/2007", "0004/2007"},
         {{"2011 - Educação Infantil", "3.3.90.30.00", "1111-1", "05/03/2007", "300,00"},
          {"2011 - Educação Infantil", "3.3.90.30.00", "1111-1", "05/03/2007", "200,00"},
          {"EXTRA - Desp. Patr. Previdenciárias", "3.1.90.13.00", "1111-1", "07/03/2007", "80,00"}},
         QStringLiteral("580,00")},
        // The 'CE' cheque of order 23 is left out.
        {"03A", factory<TFrmEnsino3A_2006>(), QStringLiteral("TCE-CV ENSINO - ANEXO III A"),
         {"0005/2007", "0006/2007"},
         {{"2010 - Ensino Fundamental", "3.3.90.30.00", "1111-1", "08/03/2007", "400,00"},
          {"2015 - Ensino Médio", "3.3.90.48.00", "0222-2", "09/03/2007", "100,00"}},
         QStringLiteral("500,00")},
        // FUNDEF lists keep 'CE' accounts; annex 08 only the '3.1.9' elements.
        {"08", factory<TFrmEnsino8_2006>(), QStringLiteral("TCE-CV ENSINO - ANEXO VIII"),
         {"0007/2007"},
         {{"2012 - Magistério", "3.1.90.11.01", "9999-9", "10/03/2007", "1.000,00"}},
         QStringLiteral("1.000,00")},
        {"09", factory<TFrmEnsino9_2006>(), QStringLiteral("TCE-CV ENSINO - ANEXO IX"),
         {"0009/2007"},
         {{"2013 - Apoio FUNDEF", "3.3.90.39.01", "0222-2", "12/03/2007", "250,00"}},
         QStringLiteral("250,00")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.create(context());
        EXPECT_EQ(form->windowTitle(), c.caption);
        // Tag carries the month number; 3 selects the March payments.
        form->Tag = 3;
        form->SpeedButton1Click();
        const tcecv::report::Document &doc = form->lastDocument();
        // All fixture rows fit on one page, so every check below reads page 0 only.
        ASSERT_EQ(doc.pageCount(), 1);
        QStringList processes;
        // The rows are located through the PROC source and reduced to their first column.
        for (const QStringList &row : lines(doc, 0, QStringLiteral("PROC"), {QStringLiteral("PROC")}))
            processes << row[0];
        EXPECT_EQ(processes, c.processes);
        EXPECT_EQ(lines(doc, 0, QStringLiteral("PROC"), kColumns), c.rows);
        // The footer total is read from its own source, so it is checked separately from the sum
        // of the row amounts.
        EXPECT_EQ(text(doc, 0, QStringLiteral("TotalSUM")), c.total);
    }
}

// April has no payment dates, yet the report still produces exactly one page, with no detail
// lines.
TEST_F(EnsinoListas, AMonthWithoutPaymentsPrintsNoLines)
{
    // The factory is called at once on the context to build a form without a table of cases.
    auto form = factory<TFrmEnsino2_2006>()(context());
    form->Tag = 4;
    form->SpeedButton1Click();
    ASSERT_EQ(form->lastDocument().pageCount(), 1);
    EXPECT_TRUE(lines(form->lastDocument(), 0, QStringLiteral("PROC"), {QStringLiteral("PROC")}).isEmpty());
}

// Checks the rendered PDF rather than the report primitives, so headings and the formatted month
// name are covered as well.
TEST_F(EnsinoListas, PdfHoldsLabelTitleMonthAndTotal)
{
    const struct {
        Factory create;
        QStringList texts;
    } cases[] = {
        {factory<TFrmEnsino2_2006>(),
         {"ANEXO II", "DEMONSTRATIVO DAS DESPESAS PAGAS COM ENSINO INFANTIL (Art. 11, inciso I da IN. 017/TCEC-05)",
          "Março/2007", "TOTAIS", "580,00"}},
        {factory<TFrmEnsino3A_2006>(),
         {"ANEXO III A", "DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUTENÇÃO E DESENVOLVIMENTO",
          "DO ENSINO FUNDAMENTAL - EXCLUÍDO O FUNDEF", "Março/2007", "500,00"}},
        {factory<TFrmEnsino8_2006>(),
         {"ANEXO VIII", "DEMONSTRATIVO DAS DESPESAS REALIZADAS COM RECURSOS DO FUNDEF NA",
          "REMUNERAÇÃO DO MAGISTÉRIO (60% DO FUNDEF)", "Março/2007", "1.000,00"}},
        {factory<TFrmEnsino9_2006>(),
         {"ANEXO IX", "DEMONSTRATIVO DAS DESPESAS DIVERSAS REALIZADAS COM RECURSOS DO FUNDEF",
          "NO ENSINO FUNDAMENTAL (40% DO FUNDEF)", "Março/2007", "250,00"}},
    };
    for (const auto &c : cases) {
        // Month 3 renders March, which appears as "Março/2007"; each annex's total must match the
        // one in the list test.
        const QString pdf = annexPdfText(context(), 3, c.create);
        for (const QString &t : c.texts)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    }
}
