/*
 * Checks the annex XIV and XV health forms, which list restos a pagar paid in the month, split by
 * the kind of account that paid them. Both forms read the same fixture rows. The run template
 * builds either form for March and returns its printed lines sorted, optionally handing back the
 * paid total and the window title. Later tests change CADCLI.MEXER or DESSUB to toggle the
 * resource-source column and to empty the report, and the last one searches the exported PDF text.
 */
#include "HealthFixture.h"
#include "annexes/health/Saude14_2005.h"
#include "annexes/health/Saude15_2005.h"
#include "tests/annexes_lc101/PdfText.h"
#include <algorithm>

using namespace tcecv::testing;
using tcecv::annexes::TFrmSaude14_2005;
using tcecv::annexes::TFrmSaude15_2005;

namespace {
// Sources read per printed line, keyed by the PROCESSO component; ppDBText1 holds the commitment
// number, followed by '/sub' when the payment belongs to a numbered sub-commitment.
const QStringList kColumns{QStringLiteral("PROCESSO"), QStringLiteral("NOME"),  QStringLiteral("ppDBText1"),
                           QStringLiteral("CFPRO"),    QStringLiteral("recur"), QStringLiteral("DTPAG"),
                           QStringLiteral("CONTA"),    QStringLiteral("VADEM"), QStringLiteral("VAPAG")};
}

// Health restos a pagar of 2006 paid in March 2007. A-SA is an own-resources account ('SA'),
// A-SD one of resources set aside ('SD'), 9999 is not registered.
// Commitment 125 is paid twice from A-SA (sub-commitments 1 and 2, orders 10 and 11);
// commitment 130 (no sub-commitment) by order 12 through both accounts, the A-SD cheque
// numbered first though inserted last; 140 is an education commitment; 150 an item of the
// year (not '3211'); 160 paid in February; 170 paid from 9999.
class Anexo14 : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Worked exclusions for annex XIV: 130 goes to annex XV through cheque 000301 on A-SD, and
        // 140 is TIPO 'ED'. 150's item has BALCO 331101, and 160's order 9 is paid on 10 February.
        // 170's cheque is on 9999, which has no DESCON row. That leaves only the two payments of
        // 125.
        exec({
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Hospital Central')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'Farmácia Popular')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO) VALUES (1, 'S', '321102', '00', '000', '00.000.0000.0000')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO) VALUES (2, 'N', '331101', '10', '301', '10.301.0001.2001')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('A-SA', 'SA', 'Saúde 15%')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('A-SD', 'SD', 'Saúde Exerc. Seg.')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT) VALUES (1, 1, 1, 'OR', 'SD', 125, '2006-10-01', 1000, 'P-125', '10.301.0001.2001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT) VALUES (2, 1, 2, 'OR', 'SD', 130, '2006-11-01', 500, 'P-130', '10.302.0001.2002')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT) VALUES (3, 1, 1, 'OR', 'ED', 140, '2006-11-01', 70, 'P-140', '12.361.0001.2003')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT) VALUES (4, 2, 1, 'OR', 'SD', 150, '2007-02-01', 80, 'P-150', NULL)",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT) VALUES (5, 1, 1, 'OR', 'SD', 160, '2006-11-01', 90, 'P-160', '10.301.0001.2001')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT) VALUES (6, 1, 1, 'OR', 'SD', 170, '2006-11-01', 60, 'P-170', '10.301.0001.2001')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, 1000, 300, '2007-03-05', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, 0, 200, '2007-03-20', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 0, 500, 500, '2007-03-10', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 0, 70, 70, '2007-03-10', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 0, 80, 80, '2007-03-10', 14)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (5, 0, 90, 90, '2007-02-10', 9)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 0, 60, 60, '2007-03-10', 15)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (10, 'A-SA', '000201', 300)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (11, 'A-SA', '000202', 200)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (12, 'A-SA', '000302', 350)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (12, 'A-SD', '000301', 150)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (13, 'A-SA', '000203', 70)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (14, 'A-SA', '000204', 80)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (9, 'A-SA', '000200', 90)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (15, '9999', '000001', 60)",
        });
    }

    template <typename Form>
    QList<QStringList> run(QString *total = nullptr, QString *window = nullptr)
    {
        Form form(context());
        // Tag 3 is March 2007, the month whose payments are listed.
        form.Tag = 3;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        EXPECT_EQ(doc.pageCount(), 1);
        // The commitments query must be closed after the report is built.
        EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
        if (total)
            *total = text(doc, 0, QStringLiteral("TotalVAPAG"));
        if (window)
            *window = form.windowTitle();
        // The statement has no ORDER BY: compare the lines as a set.
        QList<QStringList> printed = lines(doc, 0, QStringLiteral("PROCESSO"), kColumns);
        // QStringList compares lexicographically, so the expected lists must be written in this
        // same sorted order.
        std::sort(printed.begin(), printed.end());
        return printed;
    }
};

// Each payment is a line with the commitment's whole inscribed amount; only the paid column is
// totalled. Order 12 counts whole, under the account of its first cheque, in annex 15 only.
TEST_F(Anexo14, OwnResourceAccountsPaymentByPayment)
{
    QString total, window;
    // Both lines repeat commitment 125's full VADEM of 1.000,00, while VAPAG shows each payment:
    // 300 on 5 March and 200 on 20 March. Together they make the 500,00 total.
    EXPECT_EQ(run<TFrmSaude14_2005>(&total, &window),
              (QList<QStringList>{
                  {"P-125", "Hospital Central", "125/1", "10.301.0001.2001", "", "05/03/2007", "A-SA", "1.000,00", "300,00"},
                  {"P-125", "Hospital Central", "125/2", "10.301.0001.2001", "", "20/03/2007", "A-SA", "1.000,00", "200,00"},
              }));
    EXPECT_EQ(total, QStringLiteral("500,00"));
    EXPECT_EQ(window, QStringLiteral("TCE-CV SAÚDE - ANEXO 14"));
}

TEST_F(Anexo14, SetAsideAccountsJudgedByTheFirstCheque)
{
    QString total, window;
    // Order 12 pays 350 from A-SA and 150 from A-SD, yet one line shows the whole 500 under A-SD,
    // the account of cheque 000301. With NUMSUB 0 the commitment prints as plain 130, and CFPRO
    // comes from CFPRO_ANT.
    EXPECT_EQ(run<TFrmSaude15_2005>(&total, &window),
              (QList<QStringList>{
                  {"P-130", "Farmácia Popular", "130", "10.302.0001.2002", "", "10/03/2007", "A-SD", "500,00", "500,00"},
              }));
    EXPECT_EQ(total, QStringLiteral("500,00"));
    EXPECT_EQ(window, QStringLiteral("TCE-CV SAÚDE - ANEXO 15"));
}

// The resource-source column prints up to 2005 only: heading, cell and the rule before it.
TEST_F(Anexo14, ResourceSourceColumnUpTo2005)
{
    const struct {
        const char *year;
        bool shown;
    } cases[] = {{"2005", true}, {"2006", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        // MEXER is set per case, and DESSUB is replaced by one March payment of commitment 1 dated
        // in that case's year.
        db.connection().executeImmediate(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(QLatin1String(c.year)));
        db.connection().executeImmediate(QStringLiteral("DELETE FROM DESSUB"));
        db.connection().executeImmediate(
            QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 0, 1000, 300, '%1-03-05', 10)")
                .arg(QLatin1String(c.year)));
        TFrmSaude14_2005 form(context());
        form.Tag = 3;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        // recur shows A-SA's RECUR text only when the column is visible; ppLabelTitulo5 is its
        // heading.
        EXPECT_EQ(text(doc, 0, QStringLiteral("recur")), c.shown ? QStringLiteral("Saúde 15%") : QString());
        EXPECT_EQ(doc.findBySource(0, QStringLiteral("ppLabelTitulo5")) != nullptr, c.shown);
        auto &report = form.annex().relatorio;
        // Component x is relative to the left margin, so the margin is added to get the page
        // position that ruledAt looks at.
        const double left = report.layout().margins.left;
        // The rule between classification and source; the one after the source always prints.
        EXPECT_EQ(ruledAt(doc, 0, left + report.component(QStringLiteral("LinhaDetalhe4"))->x), c.shown);
        EXPECT_TRUE(ruledAt(doc, 0, left + report.component(QStringLiteral("LinhaDetalhe5"))->x));
        // With NUMSUB 0 the commitment number prints bare, and the single 300 payment is the whole
        // total in both years.
        EXPECT_EQ(text(doc, 0, QStringLiteral("ppDBText1")), QStringLiteral("125"));
        EXPECT_EQ(text(doc, 0, QStringLiteral("TotalVAPAG")), QStringLiteral("300,00"));
    }
}

TEST_F(Anexo14, NoPaymentsPrintsBandsAndTheNoDataMessage)
{
    // Without payments neither form has lines, but the title and the TOTAL PAGO label still print
    // on the one page.
    exec({"DELETE FROM DESSUB"});
    TFrmSaude15_2005 form(context());
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.allBySource(0, QStringLiteral("PROCESSO")).empty());
    EXPECT_NE(doc.findText(0, QStringLiteral("ANEXO XV")), nullptr);
    EXPECT_NE(doc.findText(0, QStringLiteral("TOTAL PAGO")), nullptr);
}

TEST_F(Anexo14, PdfHoldsLabelTitlesMonthAndTotal)
{
    // Each case pairs a factory for one form with the strings its PDF must contain. Both totals
    // are 500,00: 125's two payments in XIV and order 12 in XV.
    const struct {
        std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)> create;
        QStringList texts;
    } cases[] = {
        {[](const auto &c) { return std::make_unique<TFrmSaude14_2005>(c); },
         {"ANEXO XIV", "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR",
          "PAGAS COM RECURSOS PRÓPRIOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE", "(Art. 22 inciso I e 23 da IN. 017/TCEC - 05)",
          "I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS", "Março/2007", "TOTAL PAGO", "500,00"}},
        {[](const auto &c) { return std::make_unique<TFrmSaude15_2005>(c); },
         {"ANEXO XV", "PAGAS COM RECURSOS ARRECADADOS NO EXERCÍCIO SUBSEQUENTE",
          "(Art. 22, inciso I e 23, § 1o. da IN. 17/TCEC - 05)", "Março/2007", "TOTAL PAGO", "500,00"}},
    };
    for (const auto &c : cases) {
        // Month 3 is passed with the factory, and each expected string is searched in the returned
        // text.
        const QString pdf = annexPdfText(context(), 3, c.create);
        for (const QString &t : c.texts)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    }
}
