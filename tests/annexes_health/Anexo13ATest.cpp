/*
 * Checks health annex XIII A (TFrmSaude13_2005A), which lists the month's payments, one line per
 * commitment and account, with the amount paid. SetUp seeds allocations, commitments, their
 * payments, the cheques of each payment order and the registered accounts in DESCON. The tests
 * check which payments print, how one cheque is shared among the commitments of its order, the
 * page and header, and an order whose payments cancel out.
 */
#include "HealthFixture.h"
#include "annexes/health/Saude13_2005A.h"
#include <algorithm>

using namespace tcecv::testing;
using tcecv::annexes::TFrmSaude13_2005A;

namespace {
// SUM is the amount printed for each line; PROC marks where a line starts.
const QStringList kColumns{QStringLiteral("PROC"), QStringLiteral("CFPRO"), QStringLiteral("CATEC"),
                           QStringLiteral("CONTA"), QStringLiteral("DTPAG"), QStringLiteral("SUM")};
}

// Payments of March 2007: order 10 pays commitment 1 with two cheques on registered accounts;
// order 11 pays the '3236' item; order 12 an education item; order 13 pays commitment 4 from
// an account missing from DESCON; order 9 is February's; order 14 pays commitments 5 and 6
// with a single cheque.
class Anexo13A : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Order 10 pays 300 with cheques of 200 and 100 on two accounts. Order 14's single cheque
        // of 500 pays commitments 5 (300) and 6 (200). Allocation 2 has EXTRA 'S', and its
        // commitment prints "EXTRA" in the CATEC column.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (1, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (2, 'S', '323601', '10', '131', '10.131.0001.2002', '3.1.90.13.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (3, 'N', '331101', '12', '361', '12.361.0002.2010', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (1, 1, 'OR', 1, '2007-02-01', 1000, '001/2007', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (2, 2, 'OR', 2, '2007-03-01', 80, '002/2007', '3.1.90.13.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (3, 3, 'OR', 3, '2007-03-01', 500, '003/2007', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (4, 1, 'OR', 4, '2007-03-01', 70, '004/2007', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (5, 1, 'OR', 5, '2007-03-01', 300, '005/2007', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (6, 1, 'OR', 6, '2007-03-01', 200, '006/2007', '3.3.90.30.00')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-02-05', 1000, 300, '2007-03-10', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, '2007-02-05', 0, 100, '2007-02-10', 9)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-02', 80, 80, '2007-03-12', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 1, '2007-03-02', 500, 500, '2007-03-12', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 1, '2007-03-02', 70, 70, '2007-03-15', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (5, 1, '2007-03-02', 300, 300, '2007-03-20', 14)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 1, '2007-03-02', 200, 200, '2007-03-20', 14)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (10, '1111-1', 200)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (10, '2222-2', 100)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (9, '1111-1', 100)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (11, '1111-1', 80)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (12, '1111-1', 500)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (13, '9999-9', 70)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (14, '2222-2', 500)",
            "INSERT INTO DESCON (CONTA) VALUES ('1111-1')",
            "INSERT INTO DESCON (CONTA) VALUES ('2222-2')",
        });
    }
};

// Commitment 4 (paid from 9999-9, not in DESCON) and the education item are absent; the
// cheque of order 14 is counted once, shared by its two commitments as the order paid them.
TEST_F(Anexo13A, PaymentsOfRegisteredAccountsOnly)
{
    TFrmSaude13_2005A form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV SAÚDE - ANEXO XIII A"));
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    // The statement has no ORDER BY: compare the lines as a set.
    QList<QStringList> printed = lines(doc, 0, QStringLiteral("PROC"), kColumns);
    std::sort(printed.begin(), printed.end());
    // 200 + 100 + 80 + 300 + 200 = 880. Order 14's 500 appears as 300 and 200, each commitment's
    // share, never as 500 twice.
    const QList<QStringList> expected = {
        {"001/2007", "10.122.0001.2001", "3.3.90.30.00", "1111-1", "10/03/2007", "200,00"},
        {"001/2007", "10.122.0001.2001", "3.3.90.30.00", "2222-2", "10/03/2007", "100,00"},
        {"002/2007", "10.131.0001.2002", "EXTRA", "1111-1", "12/03/2007", "80,00"},
        {"005/2007", "10.122.0001.2001", "3.3.90.30.00", "2222-2", "20/03/2007", "300,00"},
        {"006/2007", "10.122.0001.2001", "3.3.90.30.00", "2222-2", "20/03/2007", "200,00"},
    };
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalSUM")), QStringLiteral("880,00"));
    EXPECT_NE(doc.findText(0, QStringLiteral("TOTAIS")), nullptr);
}

TEST_F(Anexo13A, LegalLandscapeWithHeader)
{
    TFrmSaude13_2005A form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    // Legal paper in landscape, in millimetres.
    EXPECT_NEAR(doc.pageWidth, 355.6, 0.1);
    EXPECT_NEAR(doc.pageHeight, 215.9, 0.1);
    EXPECT_NE(doc.findText(0, QStringLiteral("ANEXO XIII A")), nullptr);
    EXPECT_EQ(text(doc, 0, QStringLiteral("MesRef")), QStringLiteral("Março/2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("Cidade")), QStringLiteral("VILA NOVA, 31 de março de 2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("CARGO1")), QStringLiteral("Prefeito Municipal"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("CARGO2")), QStringLiteral("Contadora"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("MemoObs")), QStringLiteral("Observação do mês."));
    // The working query must be closed once the run has printed.
    EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
}

// Order 15 pays commitment 7 and takes the payment back within the month: its cheque has no
// share to give, and the line prints 0,00 like any other amount, not a blank.
TEST_F(Anexo13A, AnOrderWhosePaymentsCancelOutPaysZero)
{
    // Commitment 7 is paid 100 and reversed by -100 on the same order and day, while its cheque
    // carries 100. The order's net is 0, so its share of the cheque is 0.
    exec({
        "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC) VALUES (7, 1, 'OR', 7, '2007-03-01', 100, '007/2007', '3.3.90.30.00')",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 1, '2007-03-02', 100, 100, '2007-03-22', 15)",
        "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 2, '2007-03-02', 0, -100, '2007-03-22', 15)",
        "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (15, '1111-1', 100)",
    });
    TFrmSaude13_2005A form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    const QList<QStringList> printed = lines(doc, 0, QStringLiteral("PROC"), kColumns);
    const QStringList zero{"007/2007", "10.122.0001.2001", "3.3.90.30.00", "1111-1", "22/03/2007", "0,00"};
    // Exactly one zero line, not one per payment; printing size helps when the count is off.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), zero), 1) << printed.size();
    // The five lines of the first test plus this one. The total is unchanged at 880,00.
    EXPECT_EQ(printed.size(), 6);
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalSUM")), QStringLiteral("880,00"));
}
