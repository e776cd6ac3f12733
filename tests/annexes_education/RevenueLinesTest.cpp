#include "tests/annexes_health/HealthFixture.h"
#include "annexes/education/Ensino1.h"
#include "app/mainwindow/DispatchTable.h"
#include "platform/db/DbError.h"
#include "tests/annexes_lc101/PdfText.h"
#include <QRegularExpression>

using namespace tcecv::testing;
using tcecv::annexes::TFrmEnsino1;

namespace {
// Row sources read for every printed line: NOMRE anchors each row, and the other three are the
// month amount, the year amount and the percentage.
const QStringList kColumns{QStringLiteral("NOMRE"), QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("PERCE")};

} // namespace

// Education lines come from CVE1; health's CVS1 holds a line that must not show. Items: 1 IPTU
// (a posting after March), 2 IRRF (a deduction in March), 3 FPM (January only). A subtotal
// line repeats IPTU and is counted again, as the definitions say.
class Ensino1Test : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // CVE1 rows are inserted with ORDEM 5, 2, 1, 4, 3, yet the expected tables list them in
        // insertion order. The anexo '8' row and the CVS1 row use '1=1', which would match every
        // item, so any leak of them would show as an extra line.
        exec({
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (1, '1112.02.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (2, '1112.04.31')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (3, '1721.01.02')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100, '2007-01-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 50, '2007-02-15')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 30, '2007-03-05')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 999, '2007-04-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, -20, '2007-03-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 200, '2007-01-20')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 5, 'RECEITAS DE IMPOSTOS', NULL)",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 2, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%''')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 1, 'IRRF', 'RECDIS.CODRE LIKE ''1112.04%''')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 4, 'Cota-Parte do FPM', 'RECDIS.CODRE LIKE ''1721.01.02%''')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 3, 'Subtotal IPTU', 'RECDIS.CODRE LIKE ''1112.02%''')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('8', 1, 'Linha do anexo 08', '1=1')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 1, 'Linha da saúde', '1=1')",
        });
    }

    // A fresh form is built on each call, so no state carries from one month's run to the next.
    tcecv::report::Document run(int month)
    {
        TFrmEnsino1 form(context());
        form.Tag = month;
        form.SpeedButton1Click();
        return form.lastDocument();
    }
};

TEST_F(Ensino1Test, LinesInTheTablesOrderAndTotalsByMonth)
{
    struct Case {
        int month;
        QList<QStringList> lines;
        QStringList totals;
    } cases[] = {
        {3,
         table({{"RECEITAS DE IMPOSTOS", "0,00", "0,00", ""},
                {"IPTU", "30,00", "180,00", "16,67"},
                {"IRRF", "-20,00", "-20,00", "100,00"},
                {"Cota-Parte do FPM", "0,00", "200,00", "0,00"},
                {"Subtotal IPTU", "30,00", "180,00", "16,67"}}),
         {QStringLiteral("40,00"), QStringLiteral("540,00"), QStringLiteral("7,41")}},
        {1,
         table({{"RECEITAS DE IMPOSTOS", "0,00", "0,00", ""},
                {"IPTU", "100,00", "100,00", "100,00"},
                {"IRRF", "0,00", "0,00", ""},
                {"Cota-Parte do FPM", "200,00", "200,00", "100,00"},
                {"Subtotal IPTU", "100,00", "100,00", "100,00"}}),
         {QStringLiteral("400,00"), QStringLiteral("400,00"), QStringLiteral("100,00")}},
    };
    for (const Case &c : cases) {
        // Tags each failure with the month of the case that produced it.
        SCOPED_TRACE(c.month);
        const tcecv::report::Document doc = run(c.month);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(lines(doc, 0, QStringLiteral("NOMRE"), kColumns), c.lines);
        EXPECT_EQ(QStringList({text(doc, 0, QStringLiteral("TOTALMES")), text(doc, 0, QStringLiteral("TOTALANO")),
                               text(doc, 0, QStringLiteral("PERCETOTAL"))}),
                  c.totals);
    }
}

TEST_F(Ensino1Test, HeaderWithoutPageNumberAndClosingBlock)
{
    TFrmEnsino1 form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV - ENSINO - ANEXO I"));
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    // 215.9 mm is the width of a US Letter page.
    EXPECT_NEAR(doc.pageWidth, 215.9, 0.1);
    EXPECT_EQ(text(doc, 0, QStringLiteral("MESREF")), QStringLiteral("Março/2007"));
    // The place line is dated on the last day of the reference month, here 31 March.
    EXPECT_EQ(text(doc, 0, QStringLiteral("cidade")), QStringLiteral("VILA NOVA, 31 de março de 2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("MemoObs")), QStringLiteral("Observação do mês."));
    for (const char *caption : {"ANEXO I", "DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERENCIAS",
                                "PARA CALCULO DOS 25% DA EDUCAÇÃO (Art. 3o. e 11, inciso I da IN. 017/TCEC - 05)",
                                "FONTES", "NO MÊS (A)", "NO ANO (B)", "A/B", "TOTAL GERAL"})
        EXPECT_NE(doc.findText(0, QString::fromUtf8(caption)), nullptr) << caption;
    // The header has no page-number component at all, not merely an empty one.
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("Pagina")), nullptr);
}

// Without definitions the page keeps its header, zero totals and signatures.
TEST_F(Ensino1Test, NoLineDefinitionPrintsTheHeaderAndZeroTotals)
{
    // Only annex 1's definitions go, so the anexo '8' row is still present and still must not
    // print.
    exec({"DELETE FROM CVE1 WHERE ANEXO = '1'"});
    const tcecv::report::Document doc = run(3);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(lines(doc, 0, QStringLiteral("NOMRE"), kColumns).isEmpty());
    EXPECT_EQ(text(doc, 0, QStringLiteral("TOTALMES")), QStringLiteral("0,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TOTALANO")), QStringLiteral("0,00"));
    // With a zero year total the overall percentage is blank rather than 0,00.
    EXPECT_EQ(text(doc, 0, QStringLiteral("PERCETOTAL")), QString());
    EXPECT_NE(doc.findText(0, QStringLiteral("ANEXO I")), nullptr);
    EXPECT_EQ(text(doc, 0, QStringLiteral("nome1")), QStringLiteral("João da Silva"));
}

// A condition of blanks is a condition: the server refuses the statement and nothing prints.
TEST_F(Ensino1Test, BlankConditionReachesTheServer)
{
    // Three blanks are not treated as "no condition": the text goes into the statement as it
    // stands and the database rejects it.
    exec({"UPDATE CVE1 SET FILTRO = '   ' WHERE ORDEM = 5"});
    TFrmEnsino1 form(context());
    form.Tag = 3;
    EXPECT_THROW(form.SpeedButton1Click(), tcecv::db::DbError);
    // The failure leaves no partial report behind: the document has no pages.
    EXPECT_EQ(form.lastDocument().pageCount(), 0);
}

// Both education pages launch the one form, with the same key and template.
TEST(Ensino1Dispatch, BothPagesRunTheForm)
{
    // Both check boxes, looked up for the year 2004, must resolve to the same form, observation
    // key and template.
    for (const char *box : {"CheckBox34", "CheckBox45"}) {
        SCOPED_TRACE(box);
        const auto row = tcecv::app::DispatchTable::find(QString::fromLatin1(box), 2004);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->formClass, QStringLiteral("TFrmEnsino1"));
        EXPECT_TRUE(bool(row->run.create));
        ASSERT_TRUE(row->observation.has_value());
        EXPECT_EQ(row->observation->anexo, QStringLiteral("1"));
        EXPECT_EQ(row->templateFile, QStringLiteral("TCE_CV_E1.RTM"));
    }
}

TEST_F(Ensino1Test, PdfText)
{
    QString pdf = annexPdfText(context(), 3, [](const auto &c) { return std::make_unique<TFrmEnsino1>(c); });
    // Runs of spaces in the extracted text are collapsed to one, so captions split by layout
    // spacing still match.
    pdf.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    for (const char *t : {"ANEXO I", "DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERENCIAS", "Março/2007", "TOTAL GERAL",
                          "540,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << pdf.toStdString();
}
