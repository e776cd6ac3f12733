/*
 * Checks health annex XII (TFrmSaude12_2005), which prints one line per CVS1 definition of ANEXO
 * '1'. Each line sums the RECEIT amounts matching its FILTRO for the month in Tag and for the year
 * up to that month, followed by the month/year percentage and a grand total. SetUp seeds four
 * revenue allocations, receipts from January to April 2007, and the line definitions; run returns
 * a copy of the document, so it outlives the form. Further tests cover the zero-year case, the
 * header and signatures, no definitions, and FILTRO conditions that are refused by
 * RefusedFilterError::throwIfUnsafe or fail in the database without any write.
 */
#include "HealthFixture.h"
#include "annexes/health/Saude12_2005.h"
#include "annex_frame/RefusedFilterError.h"
#include "platform/db/DbError.h"

using namespace tcecv::testing;
using tcecv::annexes::TFrmSaude12_2005;

namespace {
// NOMRE is the line name and also marks where a printed line starts; MES, ANO and PERCE are the
// month, year and percentage.
const QStringList kColumns{QStringLiteral("NOMRE"), QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("PERCE")};

} // namespace

// Revenue items: 1 IPTU, 2 IRRF (a deduction in March), 3 FPM (January only), 4 ITR (nothing).
// The line definitions come in a heading first, then the lines, with ORDEM out of order.
class Anexo12 : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // The April receipt of 999 lies after March, so IPTU's year in a March run is 100 + 50 +
        // 30 = 180. The ANEXO '2' definition, whose condition matches everything, must never
        // print. The FPM condition shows that a FILTRO can test RECEIT columns as well as RECDIS.
        exec({
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (1, '1112.02.00')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (2, '1112.04.31')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (3, '1721.01.02')",
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (4, '1721.01.05')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100, '2007-01-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 50, '2007-02-15')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 30, '2007-03-05')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 999, '2007-04-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, -20, '2007-03-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 200, '2007-01-20')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 2, 'RECEITAS DE IMPOSTOS', NULL)",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 1, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%''')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 3, 'IRRF', 'RECDIS.CODRE LIKE ''1112.04%''')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 4, 'Cota-Parte do FPM', 'RECDIS.CODRE LIKE ''1721.01.02%'' AND RECEIT.VAREC > 0')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 5, 'Cota-Parte do ITR', 'RECDIS.CODRE LIKE ''1721.01.05%''')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('2', 1, 'Linha de outro anexo', '1=1')",
        });
    }

    // Returned by value: the form is destroyed at the end of the call.
    tcecv::report::Document run(int month)
    {
        TFrmSaude12_2005 form(context());
        form.Tag = month;
        form.SpeedButton1Click();
        return form.lastDocument();
    }
};

// Month 3 totals: 30 - 20 = 10 in the month and 180 - 20 + 200 = 360 in the year, so the
// percentage is 10 / 360 = 2,78. IPTU is 30 / 180 = 16,67.
TEST_F(Anexo12, LinesAndTotalsByMonth)
{
    // Month 3: IPTU 30 of 180 in the year; the IRRF deduction prints negative; FPM has
    // the year but not the month; the heading (empty FILTRO) and ITR have nothing, so no
    // percentage. Month 1: month and year coincide, 100,00 wherever there is an amount.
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
                {"Cota-Parte do ITR", "0,00", "0,00", ""}}),
         {QStringLiteral("10,00"), QStringLiteral("360,00"), QStringLiteral("2,78")}},
        {1,
         table({{"RECEITAS DE IMPOSTOS", "0,00", "0,00", ""},
                {"IPTU", "100,00", "100,00", "100,00"},
                {"IRRF", "0,00", "0,00", ""},
                {"Cota-Parte do FPM", "200,00", "200,00", "100,00"},
                {"Cota-Parte do ITR", "0,00", "0,00", ""}}),
         {QStringLiteral("300,00"), QStringLiteral("300,00"), QStringLiteral("100,00")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.month);
        const tcecv::report::Document doc = run(c.month);
        ASSERT_EQ(doc.pageCount(), 1);
        // lines() returns the rows in print order, so this also checks that lines follow ORDEM,
        // not insertion order.
        EXPECT_EQ(lines(doc, 0, QStringLiteral("NOMRE"), kColumns), c.lines);
        EXPECT_EQ(QStringList({text(doc, 0, QStringLiteral("TOTALMES")), text(doc, 0, QStringLiteral("TOTALANO")),
                               text(doc, 0, QStringLiteral("PERCETOTAL"))}),
                  c.totals);
        EXPECT_NE(doc.findText(0, QStringLiteral("TOTAL GERAL")), nullptr);
    }
}

TEST_F(Anexo12, YearTotalZeroLeavesTheTotalPercentageEmpty)
{
    // Without receipts, every year sum is zero and no percentage can be computed.
    exec({"DELETE FROM RECEIT"});
    const tcecv::report::Document doc = run(3);
    EXPECT_EQ(text(doc, 0, QStringLiteral("TOTALMES")), QStringLiteral("0,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TOTALANO")), QStringLiteral("0,00"));
    // PERCETOTAL prints blank, not 0,00, when the year total is zero, and no line prints a PERCE
    // item at all.
    EXPECT_EQ(text(doc, 0, QStringLiteral("PERCETOTAL")), QString());
    EXPECT_EQ(doc.allBySource(0, QStringLiteral("PERCE")).size(), 0u);
}

TEST_F(Anexo12, HeaderClosingBlockAndPage)
{
    TFrmSaude12_2005 form(context());
    // The title is set when the form is built, before any run.
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV - SAÚDE - ANEXO XII"));
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    EXPECT_NEAR(doc.pageWidth, 215.9, 0.1);  // Letter, portrait
    EXPECT_NEAR(doc.pageHeight, 279.4, 0.1);
    // The name, city, signatures and note are not seeded here, so they come from HealthAnnexTest's
    // data. The city line is dated on the last day of the reference month.
    EXPECT_EQ(text(doc, 0, QStringLiteral("Nome")), QStringLiteral("Prefeitura Municipal de Vila Nova"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("MESREF")), QStringLiteral("Março/2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("cidade")), QStringLiteral("VILA NOVA, 31 de março de 2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("nome1")), QStringLiteral("João da Silva"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("cargo1")), QStringLiteral("Prefeito Municipal"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("nome2")), QStringLiteral("Maria Souza"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("cargo2")), QStringLiteral("Contadora"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("MemoObs")), QStringLiteral("Observação do mês."));
    for (const char *caption : {"ANEXO XII", "DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS", "FONTES",
                                "4. VALOR R$ 1,00", "4.1. REALIZADO", "NO MÊS (A)", "NO ANO (B)", "5. RELAÇÃO ( % )", "A/B"})
        EXPECT_NE(doc.findText(0, QString::fromUtf8(caption)), nullptr) << caption;
    // The working dataset lives for the run only.
    EXPECT_FALSE(form.annex().QRRECEITAS.isActive());
}

TEST_F(Anexo12, NoLineDefinitionGivesOneBlankPage)
{
    // Removes every line definition of this annex; the ANEXO '2' row stays and must still not
    // print.
    exec({"DELETE FROM CVS1 WHERE ANEXO = '1'"});
    const tcecv::report::Document doc = run(3);
    ASSERT_EQ(doc.pageCount(), 1);
    // The run yields one page that is entirely empty, with neither header nor total band.
    EXPECT_TRUE(doc.pages[0].items.empty());
}

TEST_F(Anexo12, HostileConditionWritesNothingAndShowsNoReport)
{
    // A log table, a sequence and three selectable procedures that each insert into the log by a
    // different path: directly, in an autonomous transaction, and through EXECUTE STATEMENT. Any
    // write that slipped through a FILTRO would show up in HOSTIL_LOG or in the sequence's value.
    exec({
        "CREATE TABLE HOSTIL_LOG (X INTEGER)",
        "CREATE SEQUENCE HOSTIL_GEN",
        "CREATE PROCEDURE HOSTIL RETURNS (X INTEGER) AS BEGIN INSERT INTO HOSTIL_LOG VALUES (1); X = 1; SUSPEND; END",
        "CREATE PROCEDURE HOSTIL_AUTONOMO RETURNS (X INTEGER) AS BEGIN IN AUTONOMOUS TRANSACTION DO "
        "INSERT INTO HOSTIL_LOG VALUES (2); X = 1; SUSPEND; END",
        "CREATE PROCEDURE HOSTIL_EXEC RETURNS (X INTEGER) AS BEGIN "
        "EXECUTE STATEMENT 'INSERT INTO HOSTIL_LOG VALUES (3)'; X = 1; SUSPEND; END",
    });
    // Refused means RefusedFilterError, raised before the condition is run. ReadOnly means a
    // DbError that mentions a read-only transaction. BadSql means any other DbError.
    enum class Outcome { Refused, ReadOnly, BadSql };
    const struct {
        const char *filtro;
        Outcome outcome;
    } cases[] = {
        {"1=1; DELETE FROM RECEIT", Outcome::BadSql}, // one statement: the server chains nothing
        {"GEN_ID(HOSTIL_GEN, 1000) > 0", Outcome::Refused},
        {"NEXT VALUE FOR hostil_gen > 0", Outcome::Refused},
        {"RECDIS.CODRE <> ';' AND GEN_ID(HOSTIL_GEN, 1) > 0", Outcome::Refused},
        {"RDB$SET_CONTEXT('USER_SESSION', 'HOSTIL', '1') = 0", Outcome::Refused},
        {"EXISTS (SELECT X FROM HOSTIL_EXEC)", Outcome::ReadOnly},
        {"EXISTS (SELECT X FROM HOSTIL)", Outcome::ReadOnly},
        {"EXISTS (SELECT X FROM HOSTIL_AUTONOMO)", Outcome::ReadOnly},
        {"RECDIS.CODRE LIKE", Outcome::BadSql},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.filtro);
        // Single quotes are doubled so the condition is stored as one literal in FILTRO, under
        // line 'Hostil' with ORDEM 9.
        db.connection().executeImmediate(
            QStringLiteral("UPDATE OR INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 9, 'Hostil', '%1')")
                .arg(QString::fromUtf8(c.filtro).replace(u'\'', QStringLiteral("''"))));
        TFrmSaude12_2005 form(context());
        form.Tag = 3;
        // Every case must throw; a run that returns counts as a failure.
        try {
            form.SpeedButton1Click();
            ADD_FAILURE() << "the run went through";
        } catch (const tcecv::frame::RefusedFilterError &e) {
            EXPECT_EQ(c.outcome, Outcome::Refused) << e.what();
            EXPECT_EQ(e.lineName(), QStringLiteral("Hostil"));
        } catch (const tcecv::db::DbError &e) {
            EXPECT_NE(c.outcome, Outcome::Refused) << e.what();
            EXPECT_EQ(e.message().contains(QStringLiteral("read-only transaction")), c.outcome == Outcome::ReadOnly)
                << e.what();
        }
        // A failed run leaves no page behind.
        EXPECT_EQ(form.lastDocument().pageCount(), 0);
        // None of the three paths wrote to the log; RECEIT still holds the six fixture rows, so
        // the chained DELETE never ran; and the sequence is still 0, so no GEN_ID or NEXT VALUE
        // call reached the server.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM HOSTIL_LOG")), QStringLiteral("0"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEIT")), QStringLiteral("6"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT GEN_ID(HOSTIL_GEN, 0) FROM RDB$DATABASE")), QStringLiteral("0"));
    }
}

TEST_F(Anexo12, ConditionsAcceptedAndRefused)
{
    // Only code can write: a ";" or a function's name inside a literal or a comment is data.
    const struct {
        const char *filtro;
        bool refused;
    } cases[] = {
        {"RECDIS.CODRE <> 'x;y'", false},
        {"RECEIT.VAREC > 0;", false},
        {"RECDIS.CODRE NOT IN ('GEN_ID(G, 1)', 'NEXT VALUE FOR G', 'RDB$SET_CONTEXT(')", false},
        {"RECDIS.CODRE <> q'{it's GEN_ID(G, 1)}' AND RECDIS.CODRE <> Q'!NEXT VALUE FOR G!'", false},
        {"RECDIS.CODRE <> 'o''brien GEN_ID(G,1)'", false},
        {"RECDIS.\"CODRE\" LIKE '1%' -- GEN_ID(G, 1)", false},
        {"RECDIS.CODRE /* NEXT VALUE FOR G; */ LIKE '1%'", false},
        {"RDB$GET_CONTEXT('SYSTEM', 'DB_NAME') IS NOT NULL", false},
        {"RECDIS.MY_GEN_ID > 0", false},
        {"GEN_ID(G, 1) > 0", true},
        {"gen_id (G, 1) > 0", true},
        {"GEN_ID/* hidden */(G, 1) > 0", true},
        {"NEXT\n VALUE /**/ FOR G > 0", true},
        {"RECDIS.CODRE = 'x' OR GEN_ID(G, 1) > 0", true},
        {"RECDIS.CODRE = 'a''' OR GEN_ID(G, 1) > 0 OR ''=''", true},
        {"RECDIS.CODRE = q'(a')' OR GEN_ID(G, 1) > 0", true},
        {"RDB$SET_CONTEXT('USER_SESSION', 'X', 1) = 0", true},
        {"\"RDB$SET_CONTEXT\"('USER_TRANSACTION', 'X', 1) = 0", true},
        {"1 = 1 -- comment\nOR GEN_ID(G, 1) > 0", true},
        {"RECDIS.CODRE = 'unclosed GEN_ID(G, 1)", true}, // what is not closed stays code
        {"1 = 1 /* unclosed GEN_ID(G, 1)", true},
    };
    for (const auto &c : cases) {
        const QString filtro = QString::fromUtf8(c.filtro);
        // throwIfUnsafe is called directly, with "L" as the line name, without a run. The cases
        // show that a ';' at the end is accepted, RDB$GET_CONTEXT passes while RDB$SET_CONTEXT is
        // refused even when quoted, and a name such as MY_GEN_ID that only contains GEN_ID passes.
        if (c.refused)
            EXPECT_THROW(tcecv::frame::RefusedFilterError::throwIfUnsafe(QStringLiteral("L"), filtro),
                         tcecv::frame::RefusedFilterError)
                << c.filtro;
        else
            EXPECT_NO_THROW(tcecv::frame::RefusedFilterError::throwIfUnsafe(QStringLiteral("L"), filtro)) << c.filtro;
    }

    // Accepted conditions with ";" in a literal, a comment and at the end run and sum as any other.
    exec({"UPDATE CVS1 SET FILTRO = 'RECDIS.CODRE <> ''x;y'' AND RECDIS.CODRE LIKE ''1112.02%''' WHERE NOME = 'IPTU'",
          "UPDATE CVS1 SET FILTRO = 'RECDIS.CODRE LIKE q''{1112.04%}'' /* ; */;' WHERE NOME = 'IRRF'"});
    // Both updated conditions select the same receipts as before, so IPTU and IRRF print the
    // figures of LinesAndTotalsByMonth.
    const QList<QStringList> got = lines(run(3), 0, QStringLiteral("NOMRE"), kColumns);
    ASSERT_EQ(got.size(), 5);
    EXPECT_EQ(got[1], (QStringList{QStringLiteral("IPTU"), QStringLiteral("30,00"), QStringLiteral("180,00"),
                                   QStringLiteral("16,67")}));
    EXPECT_EQ(got[2], (QStringList{QStringLiteral("IRRF"), QStringLiteral("-20,00"), QStringLiteral("-20,00"),
                                   QStringLiteral("100,00")}));
}

TEST_F(Anexo12, RunsAgainAfterAFailedRun)
{
    // NAO_EXISTE is not a column, so the database rejects this line's condition when the form
    // runs.
    exec({"INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 9, 'Errada', 'NAO_EXISTE = 1')"});
    TFrmSaude12_2005 form(context());
    form.Tag = 3;
    EXPECT_THROW(form.SpeedButton1Click(), tcecv::db::DbError);
    // Only this definition has ORDEM 9, so the fixture lines stay.
    exec({"DELETE FROM CVS1 WHERE ORDEM = 9"});
    // The same form runs again after the failure and prints all five lines with the year total of
    // 360,00.
    form.SpeedButton1Click();
    EXPECT_EQ(lines(form.lastDocument(), 0, QStringLiteral("NOMRE"), kColumns).size(), 5);
    EXPECT_EQ(text(form.lastDocument(), 0, QStringLiteral("TOTALANO")), QStringLiteral("360,00"));
}
