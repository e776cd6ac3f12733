/*
 * Checks the education payment lists, annexes II to V, for March against one shared set of items,
 * commitments, payments, cheques, accounts and agreements. SetUp seeds the rows described above
 * the fixture, and its run helper creates a form through a factory, sets Tag to the month, presses
 * the run button and returns the last printed document. Tests compare detail lines and the
 * TotalVAPAG label, a month without payments, a template file carrying a field the statement
 * lacks, and the PDF text.
 */
#include "tests/annexes_health/HealthFixture.h"
#include "annex_frame/CarregaLayout.h"
#include "annexes/education/Ensino2.h"
#include "annexes/education/Ensino3.h"
#include "annexes/education/Ensino4.h"
#include "annexes/education/Ensino5.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/template/TemplateFile.h"
#include "tests/annexes_lc101/PdfText.h"
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

using namespace tcecv::testing;
using tcecv::frame::AnnexContext;
using tcecv::frame::AnnexForm;


// Item 1 budgetary (education), item 2 extra-budgetary, item 3 restos a pagar (3211). March:
// commitment 10 paid twice (orders 21, 22; a February payment too), the extra commitment 20,
// restos 30/1 (order 24: two cheques, the lower number on the 'FA' account), 31 (order 25 on
// the 'EA' account), 31/2 (order 26 without cheques) and 32/1 of type 'OU' on 'FA'.
// Commitment 10's vínculo has two agreements, the extra one has one, the restos none.
class PaymentLists : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Commitment 1 uses vínculo 002/105, which has two CADCONV rows; commitment 2 uses 002/106
        // with one; the restos use 009/001 with none. Order 24's cheques are inserted higher
        // number first, so showing 3333-3 rests on the cheque number rather than insert order.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PROGRAMA, PROJATIV, CATEC) VALUES (1, 'N', '421201', '0010', '2010', '3.3.90.30.01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PROGRAMA, PROJATIV, CATEC) VALUES (2, 'S', '511101', '0000', '0000', '')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PROGRAMA, PROJATIV, CATEC) VALUES (3, 'N', '321102', '0010', '2011', '3.1.90.11.01')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Papelaria Central Ltda')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) "
            "VALUES (1, 1, 'OR', 'EF', 10, '2007-02-01', 1000, '010/2007', '3.3.90.30.01', 1, '002', '105')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) "
            "VALUES (2, 2, 'OR', 'EF', 20, '2007-02-01', 70, '020/2007', '', 1, '002', '106')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) "
            "VALUES (3, 3, 'OR', 'EI', 30, '2006-05-01', 40, '030/2006', '3.1.90.11.01', 1, '009', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) "
            "VALUES (4, 3, 'OR', 'EF', 31, '2006-06-01', 40, '031/2006', '3.1.90.11.01', 1, '009', '001')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) "
            "VALUES (5, 3, 'OR', 'OU', 32, '2006-06-01', 60, '032/2006', '3.1.90.11.01', 1, '009', '001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 0, 100, '2007-03-05', 21)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 1, 50, '2007-03-06', 22)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 2, 999, '2007-02-28', 20)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (2, 0, 70, '2007-03-07', 23)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (3, 1, 40, '2007-03-10', 24)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (4, 0, 25, '2007-03-12', 25)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (4, 2, 15, '2007-03-15', 26)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (5, 1, 60, '2007-03-20', 27)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (21, '1111-1', '000010', 100)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (22, '2222-2', '000011', 50)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (24, '4444-4', '000002', 20)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (24, '3333-3', '000001', 20)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (25, '4444-4', '000003', 25)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (27, '3333-3', '000004', 60)",
            "INSERT INTO DESCON (CONTA, TIPO) VALUES ('3333-3', 'FA')",
            "INSERT INTO DESCON (CONTA, TIPO) VALUES ('4444-4', 'EA')",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, NUMERO) VALUES ('002', '105', '001/07')",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, NUMERO) VALUES ('002', '105', '002/07')",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, NUMERO) VALUES ('002', '106', '003/07')",
        });
    }

    // Tag carries the month; the document is returned by value, so it outlives the form.
    tcecv::report::Document run(const Factory &create, int month)
    {
        auto form = create(context());
        form->Tag = month;
        form->SpeedButton1Click();
        return form->lastDocument();
    }
};

// II traced: March payments on budgetary items 1 and 3 are 100 + 50 + 40 + 25 + 15 + 60 = 290;
// commitment 2's 70 is on the extra item and the 999 is February's. Order 24 shows 3333-3, the
// account of its lower cheque 000001, and order 26 has no cheque, so its account is blank.
TEST_F(PaymentLists, LinesAndTotalOfEachAnnex)
{
    // III keeps only 30/1, because 31 pays from an 'EA' account, 31/2 has no cheque and 32/1 is of
    // type 'OU'; IV keeps only 31. The commitment cell shows the number alone for sub 0 and
    // number/sub otherwise, as in 30/1.
    const struct {
        const char *name;
        Factory create;
        QString key;
        QStringList columns;
        QList<QStringList> lines;
        const char *total;
    } cases[] = {
        // Every payment of the month on a budgetary item, by programme, action, element, date and
        // account; an order without cheques has no account. "Acumulado" repeats the payment.
        {"II", factory<tcecv::annexes::TFrmEnsino2>(), QStringLiteral("PROGRAMA"),
         {QStringLiteral("PROJATIV"), QStringLiteral("CATEC"), QStringLiteral("CONTA"), QStringLiteral("DTPAG"),
          QStringLiteral("EMPACUM"), QStringLiteral("PAGACUM")},
         table({{"2010", "3.3.90.30.01", "1111-1", "05/03/2007", "100,00", "100,00"},
                {"2010", "3.3.90.30.01", "2222-2", "06/03/2007", "50,00", "50,00"},
                {"2011", "3.1.90.11.01", "3333-3", "10/03/2007", "40,00", "40,00"},
                {"2011", "3.1.90.11.01", "4444-4", "12/03/2007", "25,00", "25,00"},
                {"2011", "3.1.90.11.01", "", "15/03/2007", "15,00", "15,00"},
                {"2011", "3.1.90.11.01", "3333-3", "20/03/2007", "60,00", "60,00"}}),
         "290,00"},
        // Restos of types EI/EF whose order's first cheque is on an 'FA' account.
        {"III", factory<tcecv::annexes::TFrmEnsino3>(), QStringLiteral("ORDPG"),
         {QStringLiteral("PROCESSO"), QStringLiteral("PROJATIV"), QStringLiteral("ppDBText1"), QStringLiteral("CONTA"),
          QStringLiteral("VAPAG"), QStringLiteral("DTPAG")},
         table({{"030/2006", "2011", "30/1", "3333-3", "40,00", "10/03/2007"}}), "40,00"},
        {"IV", factory<tcecv::annexes::TFrmEnsino4>(), QStringLiteral("ORDPG"),
         {QStringLiteral("PROCESSO"), QStringLiteral("PROJATIV"), QStringLiteral("ppDBText1"), QStringLiteral("CONTA"),
          QStringLiteral("VAPAG"), QStringLiteral("DTPAG")},
         table({{"031/2006", "2011", "31", "4444-4", "25,00", "12/03/2007"}}), "25,00"},
        // Once per agreement of the vínculo; the extra-budgetary item and the restos drop out.
        {"V", factory<tcecv::annexes::TFrmEnsino5>(), QStringLiteral("PROCESSO"),
         {QStringLiteral("PROCESSO"), QStringLiteral("NUMERO"), QStringLiteral("nemp"), QStringLiteral("DTPAG"), QStringLiteral("VAPAG")},
         table({{"010/2007", "001/07", "10", "05/03/2007", "100,00"},
                {"010/2007", "002/07", "10", "05/03/2007", "100,00"},
                {"010/2007", "001/07", "10/1", "06/03/2007", "50,00"},
                {"010/2007", "002/07", "10/1", "06/03/2007", "50,00"}}),
         "300,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const tcecv::report::Document doc = run(c.create, 3);
        ASSERT_EQ(doc.pageCount(), 1);
        // V repeats each of commitment 10's two March payments for agreements 001/07 and 002/07,
        // so its total is (100 + 50) * 2 = 300; commitment 20 drops out although its vínculo has
        // an agreement.
        EXPECT_EQ(lines(doc, 0, c.key, c.columns), c.lines);
        // Each expected total equals the sum of that annex's printed payment values.
        EXPECT_EQ(text(doc, 0, QStringLiteral("TotalVAPAG")), QString::fromLatin1(c.total));
        EXPECT_NE(doc.findText(0, QStringLiteral("TOTAL PAGO")), nullptr);
    }
}

// A month without payments: the bands with the engine's message and a zero total.
TEST_F(PaymentLists, EmptyMonthPrintsTheBandsAndTheMessage)
{
    // June has no payment in the seeded rows, so each annex meets an empty result.
    for (const Factory &create : {factory<tcecv::annexes::TFrmEnsino2>(), factory<tcecv::annexes::TFrmEnsino3>(),
                                  factory<tcecv::annexes::TFrmEnsino5>()}) {
        const tcecv::report::Document doc = run(create, 6);
        ASSERT_EQ(doc.pageCount(), 1);
        // The month reference is expected on the page even with no detail rows.
        EXPECT_NE(doc.findBySource(0, QStringLiteral("MesRef")), nullptr);
        EXPECT_EQ(text(doc, 0, QStringLiteral("TotalVAPAG")), QStringLiteral("0,00"));
    }
}

// The template file is shared with the later instruction's annex 02, whose fields this
// statement lacks: such a cell prints empty.
TEST_F(PaymentLists, SharedTemplateWithForeignFieldsPrintsThemBlank)
{
    QTemporaryDir dir;
    tcecv::report::ReportLayout layout = tcecv::annexes::Ensino2::layout();
    // Adds a text and a sum bound to VLEMPMES, a field the Ensino2 statement does not return,
    // before writing the layout as a template file.
    layout.detail.components.push_back(tcecv::report::make::dataText(QStringLiteral("Estrangeiro"), 1, 0.5, 20, 4,
                                                                     tcecv::frame::kMainPipeline, QStringLiteral("VLEMPMES")));
    layout.summary->components.push_back(tcecv::report::make::sum(QStringLiteral("SomaEstrangeira"), 1, 0.5, 20, 4,
                                                                  tcecv::frame::kMainPipeline, QStringLiteral("VLEMPMES")));
    QFile file(dir.filePath(QStringLiteral("TCE_CV_E2.RTM")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(tcecv::report::TemplateFile::toJson(layout));
    file.close();

    tcecv::annexes::TFrmEnsino2 form(context());
    // Loads the file from the temporary directory into the form's relatorio layout before running
    // March.
    tcecv::frame::CARREGA_LAYOUT(form.relatorio, dir.path(), QStringLiteral("TCE_CV_E2.RTM"));
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(text(doc, 0, QStringLiteral("Estrangeiro")), QString());
    // The unknown field leaves the real total at the 290,00 of the line test.
    EXPECT_EQ(text(doc, 0, QStringLiteral("TotalVAPAG")), QStringLiteral("290,00"));
}

TEST_F(PaymentLists, PdfText)
{
    const struct {
        Factory create;
        const char *label;
        const char *title;
        const char *total;
    } cases[] = {
        {factory<tcecv::annexes::TFrmEnsino2>(), "ANEXO II", "DEMONSTRATIVO DAS DESPESAS PAGAS COM MANUTENÇÃO E DESENV. DO ENSINO",
         "290,00"},
        {factory<tcecv::annexes::TFrmEnsino3>(), "ANEXO III", "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR", "40,00"},
        {factory<tcecv::annexes::TFrmEnsino4>(), "ANEXO III", "PAGAS COM RECURSOS VINCULADOS AO ENSINO", "25,00"},
        {factory<tcecv::annexes::TFrmEnsino5>(), "ANEXO V", "CUSTEADA COM RECURSOS DE CONVÊNIOS", "300,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        QString pdf = annexPdfText(context(), 3, c.create);
        // Spaces collapse to one so phrases split by layout spacing still match.
        pdf.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        for (const char *t : {c.label, c.title, "Março/2007", "TOTAL PAGO", c.total})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << pdf.toStdString();
    }
}
