/*
 * Tests education expense annexes II (infant education) and III (fundamental and secondary
 * education) over March 2007. SetUp seeds budget items (DESDIS), commitments and reserves
 * (DESPES), liquidations and payments (DESSUB) and payment apportionments by bank account
 * (RATEIO_PAGAMENTO). Each report prints a group row per programme, project and element, followed
 * by one row for each account and payment date in the month. The tests check the amounts in those
 * rows, the totals, the running month-paid total seen by a print hook, the shading of group rows,
 * the empty-year case and the PDF text. They also check how a template component bound to an
 * absent field prints.
 */
#include "annexes/education_in14/Ensino2_2005.h"
#include "annexes/education_in14/Ensino3_2005.h"
#include "platform/report/HookContext.h"
#include "tests/annexes_health/HealthFixture.h"
#include "tests/annexes_lc101/PdfText.h"

using namespace tcecv::testing;
using tcecv::annexes::TFrmEnsino2_2005;
using tcecv::annexes::TFrmEnsino3_2005;

namespace {
// Row sources read for each printed line: the group key, the bank account and payment date of
// payment rows, then committed, liquidated and paid amounts for the month and for the year.
const QStringList kColumns{QStringLiteral("PROGRAMA"), QStringLiteral("PROJATIV"), QStringLiteral("CATEC"),
                           QStringLiteral("CONTA"),    QStringLiteral("DTPAG"),    QStringLiteral("EMPMES"),
                           QStringLiteral("EMPANO"),   QStringLiteral("LIQMES"),   QStringLiteral("LIQANO"),
                           QStringLiteral("PAGOMES"),  QStringLiteral("PAGOANO")};
}

// Education expenses of March 2007. Infant education (EI): item 1 with reserves of January,
// March and May (after the month); item 2 without programme and project, with a reserve of its
// own. Fundamental education: item 3 (EF) with reserves of March and June, item 4 of another
// type but subfunction 362, item 5 extra-budgetary on a '3236' balance account, item 6
// extra-budgetary elsewhere (never listed). Commitment 8's payment of 500 is apportioned 450.
class EnsinoCve : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // RATEIO_PAGAMENTO splits each commitment's payment across accounts. For commitment 1, the
        // March rows 300 and 100 fall on the same account and date, while February's 600 lies
        // outside the month.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (1, 'N', 'EI', '331101', '365', '0011', '2011', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (2, 'N', 'EI', '331101', '365', NULL, NULL, '3.3.90.39.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (3, 'N', 'EF', '331101', '361', '0010', '2010', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (4, 'N', 'OU', '331101', '362', '0010', '2015', '3.3.90.48.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (5, 'S', 'EF', '323601', '361', '0010', '2010', '3.1.90.13.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC) VALUES (6, 'S', 'EF', '111111', '361', '0010', '2010', '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 1, 'OR', 1, '2007-02-10', 1000, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 1, 'OR', 2, '2007-03-05', 500, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 1, 'RD', 3, '2007-03-10', 200, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 1, 'RD', 4, '2007-01-15', 100, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 1, 'RD', 5, '2007-05-05', 70, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 2, 'OR', 6, '2007-03-12', 300, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 2, 'RD', 7, '2007-03-13', 40, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 3, 'OR', 8, '2007-03-04', 800, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (9, 3, 'RD', 9, '2007-03-20', 60, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (10, 3, 'RD', 10, '2007-06-01', 90, '3.3.90.30.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (11, 4, 'OR', 11, '2007-03-02', 400, '3.3.90.48.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (12, 5, 'OR', 12, '2007-03-03', 120, '3.1.90.13.00')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (13, 6, 'OR', 13, '2007-03-03', 777, '3.3.90.30.00')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-02-20', 1000, 600, '2007-02-25', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, '2007-02-20', 0, 400, '2007-03-15', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-06', 500, 250, '2007-03-20', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 1, '2007-03-13', 300, 300, '2007-03-14', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 1, '2007-03-05', 800, 500, '2007-03-10', 14)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (11, 1, '2007-03-05', 400, 400, '2007-03-11', 15)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (12, 1, '2007-03-05', 120, 120, '2007-03-12', 16)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (13, 1, '2007-03-05', 777, 777, '2007-03-12', 17)",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (1, 1, '2007-03-15', 300, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (2, 1, '2007-03-15', 100, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (3, 2, '2007-03-20', 150, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (4, 2, '2007-03-20', 100, '0222-2')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (5, 1, '2007-02-25', 600, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (6, 6, '2007-03-14', 300, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (7, 8, '2007-03-10', 450, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (8, 11, '2007-03-11', 400, '0222-2')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (9, 12, '2007-03-12', 120, '1111-1')",
            "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR, CONTA) VALUES (10, 13, '2007-03-12', 777, '1111-1')",
        });
    }
};

TEST_F(EnsinoCve, InfantEducationDeductsTheWholeYearsReservesAndPrintsYearTotalsOnly)
{
    // Item 2 (no programme: '9999', first as its programme is null) keeps its reserve of 40.
    // Item 1: March 500 + reserve 200 - 200; the year 1800 (May's reserve is not committed by
    // March) less every reserve of the year, May's too: 1800 - 370.
    TFrmEnsino2_2005 form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV ENSINO - ANEXO II"));
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    // Item 1 liquidates 500 in March and 1000 + 500 = 1500 in the year, and pays 400 + 250 = 650
    // in March and 600 + 400 + 250 = 1250 in the year. Payment rows merge by account and date: 300
    // + 100 print as one 400 on 1111-1 at 15/03. Each payment row fills only the month-paid
    // column.
    const QList<QStringList> expected = {
        {"9999", "9999", "3.3.90.39.00", "", "", "340,00", "340,00", "300,00", "300,00", "300,00", "300,00"},
        {"9999", "9999", "3.3.90.39.00", "1111-1", "14/03/2007", "", "", "", "", "300,00", ""},
        {"0011", "2011", "3.3.90.30.00", "", "", "500,00", "1.430,00", "500,00", "1.500,00", "650,00", "1.250,00"},
        {"0011", "2011", "3.3.90.30.00", "0222-2", "20/03/2007", "", "", "", "", "100,00", ""},
        {"0011", "2011", "3.3.90.30.00", "1111-1", "15/03/2007", "", "", "", "", "400,00", ""},
        {"0011", "2011", "3.3.90.30.00", "1111-1", "20/03/2007", "", "", "", "", "150,00", ""},
    };
    EXPECT_EQ(lines(doc, 0, QStringLiteral("PROGRAMA"), kColumns), expected);
    // 340 + 1430 = 1770 committed, 300 + 1500 = 1800 liquidated and 300 + 1250 = 1550 paid in the
    // year.
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalEMPANO")), QStringLiteral("1.770,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalLIQANO")), QStringLiteral("1.800,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalPAGOANO")), QStringLiteral("1.550,00"));
    // Annex II has no month total components at all, so findBySource returns null for each of
    // them.
    for (const char *month : {"TotalEMPMES", "TotalLIQMES", "TotalPAGOMES"})
        EXPECT_EQ(doc.findBySource(0, QString::fromLatin1(month)), nullptr) << month;
}

TEST_F(EnsinoCve, FundamentalEducationSumsThePaymentRowsForTheMonthPaid)
{
    // Items 5 ('3236'), 3 and 4 (subfunction 362); item 6 is extra-budgetary elsewhere. Item 3's
    // June reserve is after the month: only March's 60 is deducted from the year. The month paid
    // is what the accounts paid (120 + 450 + 400), not the groups' 1.020.
    TFrmEnsino3_2005 form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV ENSINO - ANEXO III"));
    form.Tag = 3;
    QStringList running;
    // The hook samples the pipeline's running TOTALPAGOMES each time a PROGRAMA cell prints, which
    // is once per row.
    form.relatorio.hooks().onPrint(QStringLiteral("PROGRAMA"), [&](tcecv::report::HookContext &ctx, tcecv::report::Component &) {
        running << QString::number(ctx.value(QStringLiteral("ppDBPipeline1"), QStringLiteral("TOTALPAGOMES")).toDouble(), 'f', 2);
    });
    // Running twice shows the running total restarts at zero on each click instead of carrying the
    // first run's 970.
    for (int run = 0; run < 2; ++run) {
        running.clear();
        form.SpeedButton1Click();
        // Only payment rows add to the total, and they count before they print: 0 at the first
        // group row, 120 at its payment row, then 570 = 120 + 450 and 970 = 570 + 400.
        EXPECT_EQ(running, QStringList({"0.00", "120.00", "120.00", "570.00", "570.00", "970.00"})) << "run " << run;
    }
    const tcecv::report::Document &doc = form.lastDocument();
    // Item 5's element 3.1.90.13.00 sorts before item 3's 3.3.90.30.00 inside programme 0010,
    // project 2010. Item 3 pays 500 on its group row, but only the 450 apportioned to the account
    // appears on its payment row.
    const QList<QStringList> expected = {
        {"0010", "2010", "3.1.90.13.00", "", "", "120,00", "120,00", "120,00", "120,00", "120,00", "120,00"},
        {"0010", "2010", "3.1.90.13.00", "1111-1", "12/03/2007", "", "", "", "", "120,00", ""},
        {"0010", "2010", "3.3.90.30.00", "", "", "800,00", "800,00", "800,00", "800,00", "500,00", "500,00"},
        {"0010", "2010", "3.3.90.30.00", "1111-1", "10/03/2007", "", "", "", "", "450,00", ""},
        {"0010", "2015", "3.3.90.48.00", "", "", "400,00", "400,00", "400,00", "400,00", "400,00", "400,00"},
        {"0010", "2015", "3.3.90.48.00", "0222-2", "11/03/2007", "", "", "", "", "400,00", ""},
    };
    EXPECT_EQ(lines(doc, 0, QStringLiteral("PROGRAMA"), kColumns), expected);
    const std::pair<const char *, const char *> totals[] = {
        {"TotalEMPMES", "1.320,00"}, {"TotalEMPANO", "1.320,00"}, {"TotalLIQMES", "1.320,00"},
        {"TotalLIQANO", "1.320,00"}, {"TotalPAGOMES", "970,00"},  {"TotalPAGOANO", "1.020,00"}};
    for (const auto &[name, value] : totals)
        EXPECT_EQ(text(doc, 0, QString::fromLatin1(name)), QString::fromLatin1(value)) << name;
}

TEST_F(EnsinoCve, GroupRowsAreShaded)
{
    TFrmEnsino2_2005 form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    QList<double> shaded;
    // Collects the vertical position of every shading primitive on the first page.
    for (const tcecv::report::Primitive &p : doc.pages[0].items)
        if (p.source == QLatin1String("grifa"))
            shaded << p.y;
    const auto programa = doc.allBySource(0, QStringLiteral("PROGRAMA"));
    const auto rows = lines(doc, 0, QStringLiteral("PROGRAMA"), {QStringLiteral("CONTA")});
    QList<double> groupRows;
    // Group rows are the rows with an empty CONTA, since payment rows always carry an account.
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i][0].isEmpty())
            groupRows << programa[size_t(i)]->y - 0.5;
    ASSERT_EQ(groupRows.size(), 2);
    ASSERT_EQ(shaded.size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(shaded[i], groupRows[i], 0.01);
}

TEST_F(EnsinoCve, AYearWithoutEducationExpensesPrintsTheBandsAndTheNoDataMessage)
{
    // A later month still lists the year's groups; a year without education items lists none.
    exec({"UPDATE DESDIS SET TIPO = 'OU', SUBFUNCAO = '122'"});
    TFrmEnsino3_2005 form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(lines(doc, 0, QStringLiteral("PROGRAMA"), {QStringLiteral("CATEC")}).isEmpty());
    EXPECT_NE(doc.findBySource(0, QStringLiteral("NoDataMessage")), nullptr);
    // The totals label still prints when there is no data.
    EXPECT_NE(doc.findBySource(0, QStringLiteral("ppLabelTotais")), nullptr);
}

TEST_F(EnsinoCve, PdfHoldsLabelTitleMonthAndTotal)
{
    const struct {
        std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)> create;
        QStringList texts;
    } cases[] = {
        {[](const auto &c) { return std::make_unique<TFrmEnsino2_2005>(c); },
         {"ANEXO II", "DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUTENÇÃO E DESENV. DO ENSINO - EXCLUÍDO O FUNDEF",
          "Março/2007", "TOTAIS", "1.770,00"}},
        {[](const auto &c) { return std::make_unique<TFrmEnsino3_2005>(c); },
         {"ANEXO III", "DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUT. E DESENV. ENS. FUND. E MÉDIO - EXCL. FUNDEF",
          "Março/2007", "TOTAIS", "970,00"}},
    };
    for (const auto &c : cases) {
        // Builds each form through the shared PDF helper for month 3 and searches the extracted
        // text.
        const QString pdf = annexPdfText(context(), 3, c.create);
        for (const QString &t : c.texts)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    }
}

TEST_F(EnsinoCve, ATemplateSharedWithTheOlderAnnexPrintsItsMissingFieldsBlank)
{
    // "TCE_CV_E2.RTM" also serves the older annex II, whose cells read VAPAG: saved from there,
    // its cells print blank here and the rest prints as usual.
    TFrmEnsino2_2005 form(context());
    // Simulates a template saved from the older annex: a copy of PAGOANO bound to VAPAG, a field
    // this form's dataset does not supply.
    tcecv::report::ReportLayout layout = form.relatorio.layout();
    tcecv::report::Component older = *layout.findComponent(QStringLiteral("PAGOANO"));
    older.name = QStringLiteral("VAPAGOLD");
    older.field = QStringLiteral("VAPAG");
    layout.detail.components.push_back(older);
    form.relatorio.setLayout(layout);
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    const auto rows = lines(doc, 0, QStringLiteral("PROGRAMA"), {QStringLiteral("PAGOANO"), QStringLiteral("VAPAGOLD")});
    // The extra cell adds no rows and the existing cells keep their values: the first group row
    // still pays 300 in the year, while the VAPAG copy prints blank.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], QStringList({"300,00", ""}));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalPAGOANO")), QStringLiteral("1.550,00"));
}
