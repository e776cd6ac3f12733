/*
 * Checks annex 17, the list of payments made in a month, against the shared PaymentsDatabase. It
 * covers detail rows per month, header and closing texts, the three summary sums, the vínculo
 * filter and the observation memo. Each test builds the form through run17 with a context and a
 * month, then reads the last document by source name. Totals come from the last page, so they hold
 * whatever number of pages the list takes. One test recomputes the summary sums with an
 * independent query over DESSUB, DESPES and DESDIS, checking the annex against their definition
 * rather than against typed numbers.
 */
#include "DocumentRows.h"
#include "PaymentsDatabase.h"
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/Period.h"
#include "annex_frame/ReportConventions.h"
#include "annexes/lc101/Anexo17.h"
#include "platform/db/Query.h"
#include "platform/report/DisplayFormat.h"
#include "platform/report/MemoryPipeline.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo17;
using tcecv::testing::PaymentsDatabase;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// These are the eleven detail sources in printed order. ppDBText8, which holds the commitment,
// sits third, and ppDBText9 to 11 come after ppDBText7.
const QStringList kColumns{"ppDBText1", "ppDBText2", "ppDBText8", "ppDBText3", "ppDBText4", "ppDBText5",
                           "ppDBText6", "ppDBText7", "ppDBText9", "ppDBText10", "ppDBText11"};

// A pointer to the runAnnex instantiation carries no default arguments, so every call passes the
// month explicitly.
const auto run17 = &tcecv::testing::runAnnex<TFrmAnexo17>;

// The first column's source anchors each detail row.
QList<QStringList> rows(const report::Document &doc)
{
    return detailRows(doc, kColumns[0], kColumns);
}

// Column 1 is the process; the filter test compares which payments pass by this column.
QStringList processes(const report::Document &doc)
{
    QStringList out;
    for (const QStringList &row : rows(doc))
        out << row[1];
    return out;
}

// TOTAL GERAL, then the budget, extra-budget and prior-year sums.
QStringList totals(const report::Document &doc)
{
    // The summary lines print after the last detail row, so they are read from the last page.
    const int last = doc.pageCount() - 1;
    return {textOf(doc, last, "ppDBCalc1"), textOf(doc, last, "PPOR"), textOf(doc, last, "PPEX"),
            textOf(doc, last, "PPRP")};
}

} // namespace

TEST(Anexo17, MarchListsEachCommitmentPaymentWithItsClassification)
{
    auto form = run17(PaymentsDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    // March fits on one page, printed in landscape.
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pageWidth, doc.pageHeight);
    // Sub-commitment 0 shows type and number, 3 adds "/3"; allotment 3211… prints as "RP" with the
    // prior-year element and project; order 1004 has no cheque (empty account); the payment of a
    // creditor missing from DESFOR is not listed; the liquidation date falls back to the
    // sub-commitment's own date when no liquidation row exists.
    const QList<QStringList> expected{
        {"05", "P-001", "OR - 101", "02/01/2008", "3.3.90.30", "2001", "11111-1", "03/03/2008", "05/03/2008",
         "ACME LTDA", "100,00"},
        {"05", "P-001", "OR - 101/3", "02/01/2008", "3.3.90.30", "2001", "11111-1", "04/03/2008", "05/03/2008",
         "ACME LTDA", "50,50"},
        {"10", "P-002", "GL - 102", "02/01/2008", "3.3.90.39", "2001", "22222-2", "09/03/2008", "10/03/2008",
         "BETA SERVIÇOS", "1.234,56"},
        {"10", "P-003", "EX - 201", "03/01/2008", "2.1.1", "0000", "22222-2", "10/03/2008", "10/03/2008",
         "GAMA CONSIGNAÇÕES", "300,00"},
        {"20", "P-004", "RP - 301/1", "04/01/2008", "3.3.90.39", "2003", "", "19/03/2008", "20/03/2008",
         "ACME LTDA", "80,00"},
        {"31", "P-002", "GL - 102/2", "02/01/2008", "3.3.90.39", "2001", "22222-2", "28/03/2008", "31/03/2008",
         "BETA SERVIÇOS", "10,00"},
    };
    EXPECT_EQ(rows(doc), expected);
    // The sums come from the payment view, not from the listed rows: the unlisted 12,34 counts.
    EXPECT_EQ(totals(doc), (QStringList{"1.775,06", "1.407,40", "300,00", "80,00"}));
    // The month becomes the query's DTINICIAL and DTFINAL bounds, here the whole of March. With no
    // vínculo filter there is no WHERE, and the SQL ends with its sort on the first four columns.
    EXPECT_EQ(form->annex().qrEmpenhos.param("DTINICIAL").toDate(), QDate(2008, 3, 1));
    EXPECT_EQ(form->annex().qrEmpenhos.param("DTFINAL").toDate(), QDate(2008, 3, 31));
    EXPECT_TRUE(form->annex().qrEmpenhos.commandText().endsWith("A.NUMSUB)ORDER BY 1, 2, 3, 4"));
}

// Checks the texts on page 1. NomeData is compared with today's long date, so it follows the
// machine clock rather than the report month.
TEST(Anexo17, HeaderHeadingsSummaryLinesAndClosingBlock)
{
    auto form = run17(PaymentsDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 17");
    const struct {
        const char *source, *text;
    } expected[] = {
        {"LabelTribunal", "TRIBUNAL DE CONTAS"},
        {"LabelEstado", "ESTADO DE CORVÁLIA"},
        {"NOME", "PREFEITURA MUNICIPAL DE VILA NOVA"},
        {"LabelAnexo", "ANEXO TC-17"},
        {"Pagina", "Página 1"},
        {"LabelTitulo", "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"},
        {"MesRef", "Março/2008"},
        {"Titulo1", "DIA"},
        {"Titulo2", "PROCESSO"},
        {"TituloEmpenho", "E M P E N H O"},
        {"Titulo3", "Tipo - No. / Sub"},
        {"Titulo4", "Data"},
        {"Titulo5", "Elem.Desp."},
        {"Titulo6", "Proj./Ativ."},
        {"Titulo7", "Fonte dos\nRecursos"},
        {"Titulo8", "Data\nLiquidação"},
        {"Titulo9", "Data\nPagamento"},
        {"Titulo10", "CREDOR"},
        {"Titulo11", "VALOR (R$)"},
        {"ppLabelTotal", "TOTAL GERAL"},
        {"ppLabelOrcamentario", "Orçamentário . . . . . . . . . :"},
        {"ppLabelExtra", "Extra Orçamentário. . . . . :"},
        {"ppLabelRestos", "Restos a Pagar . . . . . . . . . :"},
        {"Cidade", "Vila Nova"},
        {"NOME2", "MARIA SOUZA"},
        {"CARGO2", "CONTADORA"},
        {"Nome1", "JOÃO DA SILVA"},
        {"CARGO1", "PREFEITO"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(textOf(doc, 0, e.source), QString::fromUtf8(e.text)) << e.source;
    EXPECT_EQ(textOf(doc, 0, "NomeData"), frame::longDateText(QDate::currentDate()));
    // The three lines sit under the total, captions right-aligned against their amounts.
    for (const char *caption : {"ppLabelOrcamentario", "ppLabelExtra", "ppLabelRestos"})
        EXPECT_EQ(doc.findBySource(0, caption)->align, report::HAlign::Right) << caption;
    EXPECT_LT(doc.findBySource(0, "ppDBCalc1")->y, doc.findBySource(0, "PPOR")->y);
    EXPECT_LT(doc.findBySource(0, "PPOR")->y, doc.findBySource(0, "PPEX")->y);
    EXPECT_LT(doc.findBySource(0, "PPEX")->y, doc.findBySource(0, "PPRP")->y);
    EXPECT_LT(doc.findBySource(0, "PPRP")->y, doc.findBySource(0, "Cidade")->y);
}

TEST(Anexo17, PeriodOfTheMonthInListAndSums)
{
    // January starts on the 2nd in the list and in the sums; February 2008 ends on the 29th.
    const struct {
        int month;
        QList<QStringList> rows;
        QStringList totals;
    } cases[] = {
        {1,
         {{"02", "P-002", "GL - 102/3", "02/01/2008", "3.3.90.39", "2001", "11111-1", "02/01/2008", "02/01/2008",
           "BETA SERVIÇOS", "22,22"}},
         {"22,22", "22,22", "0,00", "0,00"}},
        {2,
         {{"29", "P-004", "RP - 301/2", "04/01/2008", "3.3.90.39", "2003", "33333-3", "28/02/2008", "29/02/2008",
           "ACME LTDA", "5,00"}},
         {"5,00", "0,00", "0,00", "5,00"}},
        {4,
         {{"01", "P-003", "EX - 201/1", "03/01/2008", "2.1.1", "0000", "22222-2", "31/03/2008", "01/04/2008",
           "GAMA CONSIGNAÇÕES", "99,00"}},
         {"99,00", "0,00", "99,00", "0,00"}},
    };
    // The three cases are January's payment on 02/01, a payment on 29/02 of the 2008 leap year,
    // and an April 1 payment liquidated in March.
    for (const auto &c : cases) {
        auto form = run17(PaymentsDatabase::shared().context(), c.month);
        EXPECT_EQ(rows(form->lastDocument()), c.rows) << c.month;
        EXPECT_EQ(totals(form->lastDocument()), c.totals) << c.month;
    }
}

// A month with no payments still prints one page with the headings, zero sums and the closing
// block, and no "no data" element.
TEST(Anexo17, MonthWithoutPaymentsPrintsNoLinesAndZeroSums)
{
    auto form = run17(PaymentsDatabase::shared().context(), 5);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(rows(doc).isEmpty());
    EXPECT_EQ(doc.findBySource(0, "NoDataMessage"), nullptr);
    EXPECT_EQ(textOf(doc, 0, "Titulo11"), "VALOR (R$)");
    EXPECT_EQ(totals(doc), (QStringList{"0,00", "0,00", "0,00", "0,00"}));
    for (const char *closing : {"Cidade", "NomeData", "NOME2", "CARGO2", "Nome1", "CARGO1"})
        EXPECT_NE(doc.findBySource(0, closing), nullptr) << closing;
}

// Each case runs March with a group and a code. Group "001" gives 100,00 + 50,50 + 300,00 =
// 450,50, and its budget sum 162,84 = 150,50 + 12,34 again includes the unlisted payment. Code "
// 01 " still matches under group "002", so surrounding blanks do not block a match. Texts holding
// a quote list nothing and give zero sums.
TEST(Anexo17, VinculoFilterWhereFormInTheListAndAndFormInTheSums)
{
    const struct {
        const char *group, *code;
        QStringList processes;
        QStringList totals;
    } cases[] = {
        {"001", "", {"P-001", "P-001", "P-003"}, {"450,50", "162,84", "300,00", "0,00"}},
        {"", "02", {"P-003", "P-004"}, {"380,00", "0,00", "300,00", "80,00"}}, // code alone after " WHERE "
        {"002", " 01 ", {"P-002", "P-002"}, {"1.244,56", "1.244,56", "0,00", "0,00"}},
        {"", "", {"P-001", "P-001", "P-002", "P-003", "P-004", "P-002"}, {"1.775,06", "1.407,40", "300,00", "80,00"}},
        {"0'1", "", {}, {"0,00", "0,00", "0,00", "0,00"}},
        {"' OR '1'='1", "' OR '1'='1", {}, {"0,00", "0,00", "0,00", "0,00"}},
    };
    for (const auto &c : cases) {
        const QString group = QString::fromUtf8(c.group), code = QString::fromUtf8(c.code);
        auto form = run17(PaymentsDatabase::shared().context(group, code), 3);
        EXPECT_EQ(processes(form->lastDocument()), c.processes) << c.group << "/" << c.code;
        EXPECT_EQ(totals(form->lastDocument()), c.totals) << c.group << "/" << c.code;
        const QString sql = form->annex().qrEmpenhos.commandText();
        // The first filter opens the WHERE. The code opens it only when the group is blank after
        // trimming; otherwise the group does.
        if (!code.trimmed().isEmpty() && group.trimmed().isEmpty())
            EXPECT_TRUE(sql.contains("A.NUMSUB) WHERE DESPES.VINCODIGO LIKE ")) << sql.toStdString();
        if (!group.trimmed().isEmpty())
            EXPECT_TRUE(sql.contains("A.NUMSUB) WHERE DESPES.VINGRUPO LIKE ")) << sql.toStdString();
        // A typed text containing a quote never appears in the command text as typed.
        for (const QString &typed : {group, code})
            if (typed.contains(u'\''))
                EXPECT_FALSE(sql.contains(typed)) << sql.toStdString();
    }
}

// The expected sums take their period from periodOfMonth with JanuaryStart::SecondDay, count only
// non-zero payments, and match group and code by prefix with STARTING WITH.
TEST(Anexo17, SummarySumsMatchTheirDefinitionOverTheBaseTables)
{
    // The same sums written over the commitment tables, for every month and a few filters.
    auto expectedSum = [](int month, const QString &condition, const QString &group, const QString &code) {
        const frame::Period p = frame::periodOfMonth(month, 2008, frame::JanuaryStart::SecondDay);
        db::Query q(PaymentsDatabase::shared().connection());
        q.prepare("SELECT COALESCE(SUM(S.VAPAG), 0) FROM DESSUB S JOIN DESPES E ON E.PKEMP = S.PKEMP "
                  "JOIN DESDIS D ON D.FICHA = E.FICHA WHERE S.VAPAG <> 0 AND S.DTPAG BETWEEN :INI AND :FIM AND "
                  + condition + " AND E.VINGRUPO STARTING WITH :G AND E.VINCODIGO STARTING WITH :C");
        q.bind("INI", p.inicio);
        q.bind("FIM", p.fim);
        q.bind("G", group);
        q.bind("C", code);
        q.exec();
        q.next();
        // The sum is formatted with the same pattern the report prints, so the strings compare
        // directly.
        return report::DisplayFormat::formatNumber(q.value(0).toDouble(), "#,##0.00");
    };
    // The three conditions line up with PPOR, PPEX and PPRP, which is why the totals are taken
    // from index 1 on.
    const QStringList conditions{"D.EXTRA = 'N'", "D.EXTRA = 'S' AND D.BALCO NOT LIKE '3211%'",
                                 "D.EXTRA = 'S' AND D.BALCO LIKE '3211%'"};
    // The filters are none, group only, code only, and both. Five months times four filters times
    // three sums gives 60 comparisons.
    const QList<QPair<QString, QString>> filters{{"", ""}, {"001", ""}, {"", "02"}, {"002", "010"}};
    for (int month = 1; month <= 5; ++month)
        for (const auto &[group, code] : filters) {
            auto form = run17(PaymentsDatabase::shared().context(group, code), month);
            const QStringList got = totals(form->lastDocument()).mid(1);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(got[i], expectedSum(month, conditions[i], group, code))
                    << "month " << month << " " << group.toStdString() << "/" << code.toStdString() << " sum " << i;
        }
}

// context.observation points at this local pipeline, so the pipeline must outlive run17. The memo
// keeps its line break and prints below CARGO1 on the last page.
TEST(Anexo17, ObservationPrintsUnderTheSignatures)
{
    report::MemoryPipeline observation(frame::kObservationPipeline, {"OBS"});
    observation.addRow({QStringLiteral("Restos a pagar conferidos.\nSem pendências.")});
    auto context = PaymentsDatabase::shared().context();
    context.observation = &observation;
    auto form = run17(context, 3);
    const report::Document &doc = form->lastDocument();
    const int last = doc.pageCount() - 1;
    EXPECT_EQ(textOf(doc, last, "MemoObs"), "Restos a pagar conferidos.\nSem pendências.");
    EXPECT_GT(doc.findBySource(last, "MemoObs")->y, doc.findBySource(last, "CARGO1")->y);
}
