/*
 * Drives the annex XIII health form against a seeded fixture database and checks the report it
 * builds. Each test constructs TFrmSaude13_2005 from the fixture's context and sets Tag to the
 * reference month (3 gives March, 6 gives June). It then calls SpeedButton1Click and reads the
 * resulting Document through lines and text by component source name. The rows inserted in SetUp
 * feed every test, and HeaderPaperAndEmptyMonth deletes the movement tables first to get an empty
 * run.
 */
#include "HealthFixture.h"
#include "annexes/health/Saude13_2005.h"
#include "platform/report/HookContext.h"

using namespace tcecv::testing;
using tcecv::annexes::TFrmSaude13_2005;

namespace {
// lines() gathers these sources for every printed CFPRO row, in this order, so the expected rows
// must list their cells in the same order.
const QStringList kColumns{QStringLiteral("CFPRO"), QStringLiteral("CATEC"), QStringLiteral("CONTA"),
                           QStringLiteral("DTPAG"), QStringLiteral("EMPMES"), QStringLiteral("EMPANO"),
                           QStringLiteral("LIQMES"), QStringLiteral("LIQANO"), QStringLiteral("PAGOMES"),
                           QStringLiteral("PAGOANO")};
}

// Health expenses of March 2007. Items 1 and 2 share a classification with two elements
// (element 39 without payments); item 3 is booked to a '3236' balance account ('EXTRA'),
// item 4 is education. Commitments 3 and 4 are reserves of March and January, 9 a reserve
// of April, 6 a reserve on the 'EXTRA' item.
class Anexo13 : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        // The base fixture setup runs before the inserts below, which add rows on top of whatever
        // it prepares.
        HealthAnnexTest::SetUp();
        // Worked figures for element 30 in March: commitment 2 (500) and reserve 3 (200) give 700,
        // and deducting that reserve leaves 500. Liquidation is sub-commitment 2/1 dated 6 March
        // (500). Payments are the four March RATEIO_PAGAMENTO rows of commitments 1 and 2:
        // 300+100+150+100 = 650. Commitment 8 sits on function 12 and never reaches the report.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (1, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (2, 'N', '331101', '10', '122', '10.122.0001.2001', '3.3.90.39.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (3, 'S', '323601', '10', '122', '10.122.0001.2001', '3.1.90.13.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, CATEC) VALUES (4, 'N', '331101', '12', '361', '12.361.0002.2010', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 1, 'OR', 1, '2007-02-10', 1000, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 1, 'OR', 2, '2007-03-05', 500, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 1, 'RD', 3, '2007-03-10', 200, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 1, 'RD', 4, '2007-01-15', 100, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 2, 'OR', 5, '2007-03-12', 300, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 3, 'RD', 6, '2007-03-02', 50, '3.1.90.13.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 3, 'OR', 7, '2007-03-03', 80, '3.1.90.13.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 4, 'OR', 8, '2007-03-04', 999, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (9, 1, 'RD', 9, '2007-04-05', 70, '3.3.90.30.00')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-02-20', 1000, 600, '2007-02-25', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, '2007-02-20', 0, 400, '2007-03-15', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-06', 500, 250, '2007-03-20', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 1, '2007-03-04', 80, 80, '2007-03-05', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 1, '2007-03-04', 999, 999, '2007-03-06', 14)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (1, 1, '2007-03-15', 300, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (4, 1, '2007-03-15', 100, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (2, 2, '2007-03-20', 150, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (3, 2, '2007-03-20', 100, '0222-2')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (5, 1, '2007-02-25', 600, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (6, 7, '2007-03-05', 80, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (7, 8, '2007-03-06', 999, '1111-1')",
        });
    }
};

TEST_F(Anexo13, GroupRowsThenTheirPaymentsAndTotals)
{
    // Element 30: committed 700 in March less the March reserve (200); 1800 in the year
    // less the reserves up to March (300; April's is after FIM). Element 39 has no
    // payment rows. 'EXTRA' keeps its reserve of 50 and gets no payment rows.
    TFrmSaude13_2005 form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV SAÚDE - ANEXO XIII"));
    // Tag selects the reference month; 3 gives March 2007.
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    // All six detail rows fit on a single page.
    ASSERT_EQ(doc.pageCount(), 1);
    // Each group row carries the figures and is followed by one payment row per account and date.
    // Commitment 1's two payments of 15 March into 1111-1 merge into 400, and payment rows sort by
    // account before date. The year paid for element 30 adds February's 600 to March's 650, giving
    // 1.250,00.
    const QList<QStringList> expected = {
        {"10.122.0001.2001", "3.3.90.30.00", "", "", "500,00", "1.500,00", "500,00", "1.500,00", "650,00", "1.250,00"},
        {"10.122.0001.2001", "3.3.90.30.00", "0222-2", "20/03/2007", "", "", "", "", "100,00", ""},
        {"10.122.0001.2001", "3.3.90.30.00", "1111-1", "15/03/2007", "", "", "", "", "400,00", ""},
        {"10.122.0001.2001", "3.3.90.30.00", "1111-1", "20/03/2007", "", "", "", "", "150,00", ""},
        {"10.122.0001.2001", "3.3.90.39.00", "", "", "300,00", "300,00", "0,00", "0,00", "0,00", "0,00"},
        {"10.122.0001.2001", "EXTRA", "", "", "130,00", "130,00", "80,00", "80,00", "80,00", "80,00"},
    };
    EXPECT_EQ(lines(doc, 0, QStringLiteral("CFPRO"), kColumns), expected);

    // Month paid: the group rows only (650 + 0 + 80), not the payment rows that repeat them.
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalPAGOMES")), QStringLiteral("730,00"));
    // Every total sums the three group rows only: EMPMES 500+300+130, EMPANO 1500+300+130, LIQMES
    // 500+0+80, LIQANO 1500+0+80, PAGOANO 1250+0+80.
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalEMPMES")), QStringLiteral("930,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalEMPANO")), QStringLiteral("1.930,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalLIQMES")), QStringLiteral("580,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalLIQANO")), QStringLiteral("1.580,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalPAGOANO")), QStringLiteral("1.330,00"));
}

TEST_F(Anexo13, RunningTotalIsComputedOncePerRowInFetchOrder)
{
    TFrmSaude13_2005 form(context());
    QStringList seen;
    // Reads each printed row's TOTALPAGOMES as the report sees it.
    form.relatorio.hooks().onPrint(QStringLiteral("CFPRO"), [&](tcecv::report::HookContext &ctx, tcecv::report::Component &) {
        // TOTALPAGOMES is read from the pipeline at print time, so each entry is the running sum
        // after that row. It is 650 at the first group row and stays 650 through the three payment
        // rows. It is still 650 after element 39 adds 0, then 730 after EXTRA adds 80.
        seen << QString::number(ctx.value(QStringLiteral("ppDBPipeline1"), QStringLiteral("TOTALPAGOMES")).toDouble(), 'f', 2);
    });
    form.Tag = 3;
    // Two runs on the same form must print the same sums, so the running total has to restart from
    // zero on every SpeedButton1Click.
    for (int run = 0; run < 2; ++run) {
        seen.clear();
        form.SpeedButton1Click();
        EXPECT_EQ(seen, QStringList({"650.00", "650.00", "650.00", "650.00", "650.00", "730.00"})) << "run " << run;
    }
}

TEST_F(Anexo13, GroupRowsAreShaded)
{
    TFrmSaude13_2005 form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    QList<double> shaded;
    // Collects the y of each rectangle drawn for the 'grifa' source; fill is masked to its low 24
    // bits, so only the RGB part is compared.
    for (const tcecv::report::Primitive &p : doc.pages[0].items)
        if (p.source == QLatin1String("grifa")) {
            EXPECT_EQ(p.kind, tcecv::report::PrimitiveKind::Rect);
            EXPECT_TRUE(p.filled);
            EXPECT_FALSE(p.outlined);
            EXPECT_EQ(p.fill & 0xFFFFFFu, 0xDDDDDDu);
            shaded << p.y;
        }
    QList<double> groupRows;
    const auto cfpro = doc.allBySource(0, QStringLiteral("CFPRO"));
    const auto rows = lines(doc, 0, QStringLiteral("CFPRO"), {QStringLiteral("CONTA")});
    // In this data a row with an empty CONTA is a group row and payment rows carry an account.
    // cfpro and rows follow the same print order, so index i names the same row in both.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i][0].isEmpty())
            groupRows << cfpro[size_t(i)]->y;
    ASSERT_EQ(shaded.size(), 3);
    ASSERT_EQ(groupRows.size(), 3);
    // One shade per group row, in the same order, each starting half a unit above that row's CFPRO
    // text.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(shaded[i], groupRows[i] - 0.5, 0.01);
}

TEST_F(Anexo13, ReservesAreDeductedWhateverTheFlag)
{
    // The first row must show 500 / 1.500,00 / 500 with reserveEnters on or off. Reserve 3 (200)
    // and the 300 of reserves up to March are therefore subtracted in both cases.
    for (bool enters : {true, false}) {
        SCOPED_TRACE(enters);
        tcecv::frame::AnnexContext ctx = context();
        ctx.reserveEnters = enters;
        TFrmSaude13_2005 form(ctx);
        form.Tag = 3;
        form.SpeedButton1Click();
        const auto rows = lines(form.lastDocument(), 0, QStringLiteral("CFPRO"),
                                {QStringLiteral("CATEC"), QStringLiteral("EMPMES"), QStringLiteral("EMPANO"),
                                 QStringLiteral("LIQMES")});
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows[0], QStringList({"3.3.90.30.00", "500,00", "1.500,00", "500,00"}));
    }
}

TEST_F(Anexo13, HeaderPaperAndEmptyMonth)
{
    // The year's figures reach every later month, so an empty report needs an empty year.
    exec({"DELETE FROM RATEIO_PAGAMENTO", "DELETE FROM DESSUB", "DELETE FROM DESPES"});
    TFrmSaude13_2005 form(context());
    // Tag 6 makes June the reference month, so the city line is dated on June's last day.
    form.Tag = 6;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_NEAR(doc.pageWidth, 279.4, 0.1); // Letter, landscape
    EXPECT_NEAR(doc.pageHeight, 215.9, 0.1);
    EXPECT_EQ(text(doc, 0, QStringLiteral("MesRef")), QStringLiteral("Junho/2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("Cidade")), QStringLiteral("VILA NOVA, 30 de junho de 2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("NOME")), QStringLiteral("Prefeitura Municipal de Vila Nova"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("Nome1")), QStringLiteral("João da Silva"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("NOME2")), QStringLiteral("Maria Souza"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("MemoObs")), QStringLiteral("Observação do mês."));
    EXPECT_NE(doc.findText(0, QStringLiteral("ANEXO XIII")), nullptr);
    EXPECT_NE(doc.findText(0, QStringLiteral("I. ESPECIFICAÇÃO DAS DESPESAS PAGAS")), nullptr);
    // With no rows the report still prints its header and the no-data message, and the totals show
    // zero.
    EXPECT_NE(doc.findBySource(0, QStringLiteral("NoDataMessage")), nullptr);
    EXPECT_TRUE(doc.allBySource(0, QStringLiteral("CFPRO")).empty());
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalEMPMES")), QStringLiteral("0,00"));
    // The commitments query is closed once the report is built, even when it returned no rows.
    EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
}
