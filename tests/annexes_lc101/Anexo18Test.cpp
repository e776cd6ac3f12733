/*
 * Checks annex 18, the table of budget amendments, on a database of six decrees whose entries are
 * tagged by kind. AmendmentDatabase loads the fixture and builds contexts whose askYesNo returns a
 * fixed answer and can record what was asked. That answer decides whether decrees holding entries
 * of kind 6 or more are listed. The tests compare the twelve detail columns, the eight totals on
 * the last page, the vínculo group filter and the PDF text.
 */
#include "DocumentRows.h"
#include "PdfText.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo18.h"
#include "db/HostSchema.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include "tests/support/AnnexFixture.h"
#include "tests/support/SharedFixture.h"
#include "tests/support/TestDatabase.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::Anexo18;
using annexes::TFrmAnexo18;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Allotments: 1 budget 5.000,00 and 2 budget 3.000,00 (vínculo 001/001), 3 created by the
// amendment (initial 0, 010/001), 4 extra-budget (002/005, an agreement).
// Decrees, in date order:
//   12 01/02 law 102: +2.000,00 on 3 (kind 2, excess), +300,00 on 4 (kind 2, agreement)
//   10 01/03 law 100: +1.000,00 on 1 covered by −1.000,00 cancelled from 2 (kind 1)
//   11 01/04 "Remanejamento de dotações": +500,00 on 1, −500,00 on 2 (kind 6): the budget law
//   13 01/05 law 103: +800,00 on 1 (kind 3, surplus), +100,00 on 1 (kind 4, credit operation)
//   14 01/06 law 104: +50,00 on 1 covered by −50,00 from 2 (kind 9)
//   15 01/07 law 105: no entries
const char *const kFixture = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE)
  VALUES ('2008', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'Vila Nova', 'JOÃO DA SILVA', 'CONTADOR', 'MARIA SOUZA', 'PREFEITA');
INSERT INTO PARAMORC (LEI, DTLEI) VALUES (50, '2007-12-15');
INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO) VALUES ('002', '005', 'CO');
INSERT INTO CADCONV (VINGRUPO, VINCODIGO, TIPO) VALUES ('010', '001', 'OU');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, DOTAC, VINGRUPO, VINCODIGO) VALUES (1, 'N', '331101', 5000, '001', '001');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, DOTAC, VINGRUPO, VINCODIGO) VALUES (2, 'N', '331101', 3000, '001', '001');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, DOTAC, VINGRUPO, VINCODIGO) VALUES (3, 'N', '331101', 0, '010', '001');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO, DOTAC, VINGRUPO, VINCODIGO) VALUES (4, 'S', '323601', 0, '002', '005');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (10, '2008-03-01', 100, '2008-02-20', 'Crédito suplementar');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (11, '2008-04-01', 101, '2008-03-20', 'Remanejamento de dotações');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (12, '2008-02-01', 102, '2008-01-20', 'Crédito especial');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (13, '2008-05-01', 103, '2008-04-20', 'Superávit');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (14, '2008-06-01', 104, '2008-05-20', 'Anulação');
INSERT INTO CADDECRETO (DECRETO, DTLAN, LEI, DTLEI, HISTORICO) VALUES (15, '2008-07-01', 105, '2008-06-20', 'Sem lançamentos');
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (3, 2000, '2008-02-01', 12, 2);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (4, 300, '2008-02-01', 12, 2);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (1, 1000, '2008-03-01', 10, 1);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (2, -1000, '2008-03-01', 10, 1);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (1, 500, '2008-04-01', 11, 6);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (2, -500, '2008-04-01', 11, 6);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (1, 800, '2008-05-01', 13, 3);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (1, 100, '2008-05-01', 13, 4);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (1, 50, '2008-06-01', 14, 1);
INSERT INTO DESALD (FICHA, VALOR, DTLAN, DECRETO, IE) VALUES (2, -50, '2008-06-01', 14, 9);
)sql";

// Steps run in order: schema, then procedure script, then fixture rows.
struct AmendmentDatabase {
    AmendmentDatabase()
    {
        hostdb::createHostSchema(db.connection());
        db::ScriptRunner::run(db.connection(), sql::procedureScript());
        tcecv::testing::loadFixture(db.connection(), kFixture);
    }
    static AmendmentDatabase &shared() { return tcecv::testing::SharedFixture<AmendmentDatabase>::get(); }

    // The question is answered `yes` and recorded in `asked`.
    frame::AnnexContext context(bool yes, QStringList *asked = nullptr, const QString &group = {})
    {
        // The captured context takes only the group; the year comes from the fixture's MEXER.
        frame::AnnexContext ctx = tcecv::testing::captureContext(db.connection(), group);
        // The lambda copies yes and the pointer, so whatever asked points to must outlive the form
        // run.
        ctx.askYesNo = [yes, asked](const QString &caption, const QString &text) {
            if (asked)
                *asked << caption << text;
            return yes;
        };
        return ctx;
    }

    tcecv::testing::TestDatabase db;
};

// The twelve sources follow the layout of the d-rows below: decree, date, law, law date, then
// eight amount columns.
const QStringList kColumns{"ppDBText1", "ppDBText2",  "ppDBText3",  "ppDBText4",  "ppDBText5",  "ppDBText6",
                           "ppDBText7", "ppDBText8", "ppDBText9", "ppDBText10", "ppDBText11", "ppDBText12"};

std::unique_ptr<TFrmAnexo18> run18(const frame::AnnexContext &context, int month = 12)
{
    return tcecv::testing::runAnnex<TFrmAnexo18>(context, month);
}

// ppDBCalc1 to ppDBCalc8 are the totals of the eight amount columns, in the same order.
QStringList totals(const report::Document &doc)
{
    QStringList out;
    for (int i = 1; i <= 8; ++i)
        out << textOf(doc, doc.pageCount() - 1, QStringLiteral("ppDBCalc%1").arg(i));
    return out;
}

} // namespace

TEST(Anexo18, TheAnswerDecidesWhetherChangesByElementAndReallocationsEnter)
{
    //                         Nº    data          lei   data          supl        esp         extra     superávit excesso     anulação    operação vinculado
    const QStringList d12{"12", "01/02/2008", "102", "20/01/2008", "",         "2.000,00", "300,00", "",       "2.000,00", "",         "",       "300,00"};
    const QStringList d10{"10", "01/03/2008", "100", "20/02/2008", "1.000,00", "",         "",       "",       "",         "1.000,00", "",       ""};
    // Decree 11 shows law 50 of 15/12/2007, taken from PARAMORC, instead of its own law 101.
    const QStringList d11{"11", "01/04/2008", "50",  "15/12/2007", "500,00",   "",         "",       "",       "",         "",         "",       ""};
    // Decree 13's 900,00 is 800,00 surplus plus 100,00 credit operation.
    const QStringList d13{"13", "01/05/2008", "103", "20/04/2008", "900,00",   "",         "",       "800,00", "",         "",         "100,00", ""};
    const QStringList d14{"14", "01/06/2008", "104", "20/05/2008", "50,00",    "",         "",       "",       "",         "50,00",    "",       ""};
    const struct {
        bool yes;
        QList<QStringList> rows;
        QStringList totals;
    } cases[] = {
        {true, {d12, d10, d11, d13, d14},
         {"2.450,00", "2.000,00", "300,00", "800,00", "2.000,00", "1.050,00", "100,00", "300,00"}},
        // No: decrees 11 and 14 hold entries of kind 6 or more and leave entirely
        {false, {d12, d10, d13}, {"1.900,00", "2.000,00", "300,00", "800,00", "2.000,00", "1.000,00", "100,00", "300,00"}},
    };
    for (const auto &c : cases) {
        QStringList asked;
        auto form = run18(AmendmentDatabase::shared().context(c.yes, &asked));
        const report::Document &doc = form->lastDocument();
        // The question is asked exactly once per run, with caption "Atenção" and the annex's own
        // text, whatever the answer.
        EXPECT_EQ(asked, (QStringList{QStringLiteral("Atenção"), Anexo18::question()}));
        EXPECT_EQ(detailRows(doc, "ppDBText1", kColumns), c.rows) << c.yes;
        EXPECT_EQ(totals(doc), c.totals) << c.yes;
    }
}

// Decree 12 is listed under "010" even though its other entry belongs to group 002.
TEST(Anexo18, VinculoGroupIsMatchedExactly)
{
    const struct {
        const char *group;
        QStringList decrees;
    } cases[] = {
        {"001", {"10", "11", "13", "14"}},
        {"010", {"12"}},
        {"01", {}},   // not a prefix of 010
        {"0'1", {}},  // a quote reaches the procedure as a character
    };
    for (const auto &c : cases) {
        auto form = run18(AmendmentDatabase::shared().context(true, nullptr, QString::fromUtf8(c.group)));
        QStringList decrees;
        for (const QStringList &row : detailRows(form->lastDocument(), "ppDBText1", {"ppDBText1"}))
            decrees << row[0];
        EXPECT_EQ(decrees, c.decrees) << c.group;
    }
}

// With askYesNo null, the form gives the rows of a "no" answer: decrees 12, 10 and 13.
TEST(Anexo18, WithoutAQuestionerTheAnswerIsNo)
{
    frame::AnnexContext context = AmendmentDatabase::shared().context(true);
    context.askYesNo = nullptr;
    auto form = run18(context);
    EXPECT_EQ(detailRows(form->lastDocument(), "ppDBText1", {"ppDBText1"}), (QList<QStringList>{{"12"}, {"10"}, {"13"}}));
}

// Month 6 sets the closing date to 30 de junho. Every entry is dated on or before 01/06, so June's
// totals equal the year's yes-case totals.
TEST(Anexo18, PdfHoldsLabelTitleYearTotalsAndThePeriodsLastDay)
{
    const QString text = tcecv::testing::annexPdfText(AmendmentDatabase::shared().context(true), 6, [](const frame::AnnexContext &c) {
        return std::make_unique<TFrmAnexo18>(c);
    });
    for (const char *s : {"ANEXO TC-18", "QUADRO DEMONSTRATIVO DAS ALTERAÇÕES ORÇAMENTÁRIAS", "EXERCICIO DE 2008",
                          "CRÉDITOS ADICIONAIS", "RECURSOS INDICADOS", "TOTAL", "2.450,00", "1.050,00", "Vila Nova",
                          "30 de junho de 2008"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}
