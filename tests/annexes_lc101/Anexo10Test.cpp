/*
 * Runs annexes 10A and 10B over one seeded database and compares their rendered documents and PDF
 * text with hand-worked figures. UnpaidDatabase builds the host schema, runs the procedure script
 * and loads kFixture. Its context() rewrites CADCLI.MEXER to the requested year before capturing
 * the context, so each test picks the exercise year it needs. run() passes that context and a
 * month to runAnnex. The tests then read detail rows, totals and header texts by source name from
 * the form's last document.
 */
#include "DocumentRows.h"
#include "PdfText.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo10A.h"
#include "annexes/lc101/Anexo10B.h"
#include "db/HostSchema.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include "tests/support/AnnexFixture.h"
#include "tests/support/SharedFixture.h"
#include "tests/support/TestDatabase.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo10A;
using annexes::TFrmAnexo10B;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Two units, two vínculos. 001/001 has the accounts A-100 (700,00) and A-200 (200,00), 002/001
// the account C-100 (1.000,00).
//   pk  unit      creditor vínculo  committed liquidated paid
//   1   Saúde     ACME     001/001  1000      1000       0      (10/2008-OR)
//   2   Saúde     BETA     001/001   500       300       100   (11/2008-OR)
//   3   Saúde     ACME     001/001   700         0         0   reserve: never listed
//   4   Saúde     ACME     001/001   400       400       400   paid: never listed
//   5   Educação  ACME     002/001   250       100         0   (12/2008-OR)
//   6   Educação  BETA     002/001    80         0         0   (13/2008-OR)
const char *const kFixture = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE)
  VALUES ('2008', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'Vila Nova', 'JOÃO DA SILVA', 'CONTADOR', 'MARIA SOUZA', 'PREFEITA');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'Recursos Próprios');
INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '001', 'Educação');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '002', '01', '0100201', 'Secretaria de Saúde');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '003', '01', '0100301', 'Secretaria de Educação');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'ACME LTDA', '11.111.111/0001-11');
INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'BETA SERVIÇOS LTDA', '222.222.222-22');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PODER, ORGAO, UNIDADE) VALUES (1, 'N', '331101', '01', '002', '01');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, PODER, ORGAO, UNIDADE) VALUES (2, 'N', '331101', '01', '003', '01');
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('A-100', '001', '0001', 700, '001', '001');
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('A-200', '104', '0002', 200, '001', '001');
INSERT INTO DESCON (CONTA, BANCO, AGENCIA, SALDO, VINGRUPO, VINCODIGO) VALUES ('C-100', '237', '0003', 1000, '002', '001');
INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO)
  VALUES (1, 1, 1, 'OR', 10, '2008-02-01', 1000, 'P-1', '001', '001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ) VALUES (1, 1, '2008-03-01', 1000);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO)
  VALUES (2, 1, 2, 'OR', 11, '2008-02-02', 500, 'P-2', '001', '001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2008-04-01', 300, 100, '2008-05-01', 1);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO)
  VALUES (3, 1, 1, 'RD', 14, '2008-02-03', 700, 'P-3', '001', '001');
INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO)
  VALUES (4, 1, 1, 'OR', 15, '2008-02-04', 400, 'P-4', '001', '001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 1, '2008-04-01', 400, 400, '2008-05-01', 2);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO)
  VALUES (5, 2, 1, 'OR', 12, '2008-02-05', 250, 'P-5', '002', '001');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ) VALUES (5, 1, '2008-03-01', 100);
INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO)
  VALUES (6, 2, 2, 'OR', 13, '2008-02-06', 80, 'P-6', '002', '001');
)sql";

// The constructor runs in a fixed order: schema first, then the procedure script, then the fixture
// rows that the annexes' queries read.
struct UnpaidDatabase {
    UnpaidDatabase()
    {
        hostdb::createHostSchema(db.connection());
        db::ScriptRunner::run(db.connection(), sql::procedureScript());
        tcecv::testing::loadFixture(db.connection(), kFixture);
    }
    // Every test reaches the database through SharedFixture rather than building its own.
    static UnpaidDatabase &shared() { return tcecv::testing::SharedFixture<UnpaidDatabase>::get(); }

    // Writes the year into CADCLI and commits before capturing, so the captured context and the
    // procedures see the same year. Every call rewrites MEXER, so a year chosen earlier does not
    // carry into the next call. Empty group and code list every vínculo, as the third case of the
    // vínculo test shows.
    frame::AnnexContext context(int year, const QString &group = {}, const QString &code = {})
    {
        db.connection().executeImmediate(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(year));
        db.connection().commit();
        return tcecv::testing::captureContext(db.connection(), group, code);
    }

    tcecv::testing::TestDatabase db;
};

// These are the nine 10A detail sources in printed order: document, creditor, process, commitment,
// vínculo name, amount, bank, agency and account. ppDBText1 also anchors each row.
const QStringList kColumnsA{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5",
                            "ppDBText6", "ppDBText7", "ppDBText8", "ppDBText9"};
// 10B prints only the first six of those columns.
const QStringList kColumnsB{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5", "ppDBText6"};

// month defaults to 12, so the annexes cover the whole year unless a test says otherwise.
template <class Form>
std::unique_ptr<Form> run(const frame::AnnexContext &context, int month = 12)
{
    return tcecv::testing::runAnnex<Form>(context, month);
}

} // namespace

// Worked figures for the linked layout. 10/2008 has 1.000,00 liquidated and nothing paid;
// 001/001's accounts hold 700,00 + 200,00 = 900,00, which leaves 100,00. 11/2008 owes 300,00 −
// 100,00 = 200,00 from the same, already exhausted vínculo. 12/2008 owes 100,00, taken from
// C-100's 1.000,00. The total 1.000,00 + 200,00 + 100,00 = 1.300,00 is the same in both layouts.
TEST(Anexo10, MandateEndingYearsCoverTheProcessedAmountsWithTheirVinculosAccounts)
{
    // 10/2008 takes A-100's 700,00 and A-200's 200,00 and keeps 100,00 without an account: its
    // three parts in account order, marked '*'. 11/2008 finds no balance left. Units in code order.
    const QList<QStringList> linked{
        {"11.111.111/0001-11", "ACME LTDA", "P-1", "10/2008-OR*", "Recursos Próprios", "700,00", "001", "0001", "A-100"},
        {"11.111.111/0001-11", "ACME LTDA", "P-1", "10/2008-OR*", "Recursos Próprios", "200,00", "104", "0002", "A-200"},
        {"11.111.111/0001-11", "ACME LTDA", "P-1", "10/2008-OR*", "Recursos Próprios", "100,00", "", "", ""},
        {"222.222.222-22", "BETA SERVIÇOS LTDA", "P-2", "11/2008-OR", "Recursos Próprios", "200,00", "", "", ""},
        {"11.111.111/0001-11", "ACME LTDA", "P-5", "12/2008-OR", "Educação", "100,00", "237", "0003", "C-100"},
    };
    // In the other years each commitment prints its whole liquidated, unpaid amount on one line,
    // with no '*' and with blank bank columns.
    const QList<QStringList> unlinked{
        {"11.111.111/0001-11", "ACME LTDA", "P-1", "10/2008-OR", "Recursos Próprios", "1.000,00", "", "", ""},
        {"222.222.222-22", "BETA SERVIÇOS LTDA", "P-2", "11/2008-OR", "Recursos Próprios", "200,00", "", "", ""},
        {"11.111.111/0001-11", "ACME LTDA", "P-5", "12/2008-OR", "Educação", "100,00", "", "", ""},
    };
    // The linked years 2008, 2024 and 2028 differ from each other by multiples of four, while 2009
    // and 2025 do not. rows is a reference to one of the two lists above.
    const struct {
        int year;
        const QList<QStringList> &rows;
    } cases[] = {{2008, linked}, {2024, linked}, {2028, linked}, {2009, unlinked}, {2025, unlinked}};
    // Each iteration reruns the form on the same shared database, with only MEXER changed. The
    // year is streamed into any failure to tell the cases apart.
    for (const auto &c : cases) {
        auto form = run<TFrmAnexo10A>(UnpaidDatabase::shared().context(c.year));
        const report::Document &doc = form->lastDocument();
        EXPECT_EQ(detailRows(doc, "ppDBText1", kColumnsA), c.rows) << c.year;
        EXPECT_EQ(textOf(doc, 0, "ppDBCalc1"), "1.300,00") << c.year;
        // Each unit with rows appears once, as CODLO and name joined by " - ", one unit per line,
        // in code order.
        EXPECT_EQ(textOf(doc, 0, "ppDBText10"), "0100201 - Secretaria de Saúde\n0100301 - Secretaria de Educação") << c.year;
    }
}

// Not processed means committed minus liquidated: P-2 gives 500 − 300 = 200,00, P-5 gives 250 −
// 100 = 150,00 and P-6 gives 80 − 0 = 80,00, which sum to 430,00. P-1 and P-4 are fully liquidated
// and P-3 is a reserve, so none of them is listed.
TEST(Anexo10, NotProcessedIsTheCommittedPartNotLiquidatedWithoutBankColumns)
{
    auto form = run<TFrmAnexo10B>(UnpaidDatabase::shared().context(2008));
    const report::Document &doc = form->lastDocument();
    const QList<QStringList> expected{
        {"222.222.222-22", "BETA SERVIÇOS LTDA", "P-2", "11/2008-OR", "Recursos Próprios", "200,00"},
        {"11.111.111/0001-11", "ACME LTDA", "P-5", "12/2008-OR", "Educação", "150,00"},
        {"222.222.222-22", "BETA SERVIÇOS LTDA", "P-6", "13/2008-OR", "Educação", "80,00"},
    };
    EXPECT_EQ(detailRows(doc, "ppDBText1", kColumnsB), expected);
    EXPECT_EQ(textOf(doc, 0, "ppDBCalc1"), "430,00");
    // The bank columns, the vínculo heading and the note belong to 10A only, so 10B's first page
    // has no element from those sources.
    EXPECT_EQ(doc.findBySource(0, "ppDBText7"), nullptr);
    EXPECT_EQ(doc.findBySource(0, "TituloVinculacao"), nullptr);
    EXPECT_EQ(doc.findBySource(0, "ppLabelNota"), nullptr);
    EXPECT_EQ(textOf(doc, 0, "ppLabelTotal"), QString::fromUtf8("TOTAL NÃO PROCESSADO INSCRITO"));
}

// Only the process column is compared. Group "002" returns P-5 alone because P-6 was never
// liquidated. "001"/"001" returns P-1's three account splits plus P-2.
TEST(Anexo10, VinculoTextsAreMatchedExactlyAndAsTyped)
{
    const struct {
        const char *group, *code;
        QStringList processes;
    } cases[] = {
        {"002", "", {"P-5"}},
        {"001", "001", {"P-1", "P-1", "P-1", "P-2"}},
        {"", "001", {"P-1", "P-1", "P-1", "P-2", "P-5"}},
        {"00", "", {}},        // a prefix matches nothing
        {"0'1", "", {}},       // a quote reaches the procedure as a character
    };
    for (const auto &c : cases) {
        auto form = run<TFrmAnexo10A>(UnpaidDatabase::shared().context(2008, QString::fromUtf8(c.group), QString::fromUtf8(c.code)));
        QStringList processes;
        for (const QStringList &row : detailRows(form->lastDocument(), "ppDBText1", {"ppDBText3"}))
            processes << row[0];
        EXPECT_EQ(processes, c.processes) << c.group << "/" << c.code;
        // An empty list still renders exactly one page.
        if (c.processes.isEmpty())
            EXPECT_EQ(form->lastDocument().pageCount(), 1);
    }
}

// annexPdfText receives a factory so it can build each form from the context it is given. Month 12
// yields "Dezembro/2008" and the 31 de dezembro closing date. 10B must not carry 10A's "Vinculação
// Financeira" heading.
TEST(Anexo10, PdfHoldsLabelTitleMonthTotalAndTheNote)
{
    const QString a = tcecv::testing::annexPdfText(UnpaidDatabase::shared().context(2008), 12, [](const frame::AnnexContext &c) {
        return std::make_unique<TFrmAnexo10A>(c);
    });
    for (const char *text : {"ANEXO 10A", "RELAÇÃO DOS RESTOS A PAGAR PROCESSADOS EM 31/12", "Dezembro/2008",
                             "TOTAL PROCESSADO INSCRITO", "1.300,00", "0100201 - Secretaria de Saúde",
                             "VILA NOVA, 31 de dezembro de 2008", "somente deverão ser preenchidas no último exercício"})
        EXPECT_TRUE(a.contains(QString::fromUtf8(text))) << text;
    const QString b = tcecv::testing::annexPdfText(UnpaidDatabase::shared().context(2008), 12, [](const frame::AnnexContext &c) {
        return std::make_unique<TFrmAnexo10B>(c);
    });
    for (const char *text : {"ANEXO 10B", "RELAÇÃO DOS RESTOS A PAGAR NÃO PROCESSADOS EM 31/12", "Dezembro/2008",
                             "TOTAL NÃO PROCESSADO INSCRITO", "430,00"})
        EXPECT_TRUE(b.contains(QString::fromUtf8(text))) << text;
    EXPECT_FALSE(b.contains(QStringLiteral("Vinculação Financeira")));
}
