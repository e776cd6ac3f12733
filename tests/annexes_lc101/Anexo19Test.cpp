/*
 * Tests the monthly payments annex form TFrmAnexo19. Each test runs the form for one month through
 * runAnnex, either on the shared PaymentsDatabase fixture or on a fresh TestDatabase filled by
 * paymentsOnOneDay, and reads the captured document back as text with detailRows and textOf.
 * Expected rows run by date, then cheque number. A cheque prints once per commitment of its order,
 * while the grand total counts it once. Other tests check the header and closing texts, the period
 * and vínculo filter written into the QREMPENHOS command text, page breaks, and that a failing
 * layout stops the streaming query.
 */
#include "DocumentRows.h"
#include "PaymentsDatabase.h"
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/ReportConventions.h"
#include "annexes/lc101/Anexo19.h"
#include "db/HostSchema.h"
#include "platform/db/Query.h"
#include "platform/report/MemoryPipeline.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo19;
using tcecv::testing::PaymentsDatabase;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Components of one detail row, in the order the helpers index them: 0 day, 1 process, 2 order, 3
// account, 4 cheque, 5 object memo, 6 creditor, 7 amount. ppDBText1 also serves as the anchor
// whose print marks where a row starts.
const QStringList kColumns{QStringLiteral("ppDBText1"), QStringLiteral("ppDBText2"), QStringLiteral("ppDBText3"),
                           QStringLiteral("ppDBText4"), QStringLiteral("ppDBText5"), QStringLiteral("ppDBMemo1"),
                           QStringLiteral("ppDBText6"), QStringLiteral("ppDBText7")};

// Called as run19(context, month); the returned handle exposes the form, its annex and
// lastDocument(), the layout captured by the run.
const auto run19 = &tcecv::testing::runAnnex<TFrmAnexo19>;

// Date, order, account, cheque and amount of each row, in print order.
QList<QStringList> cheques(const report::Document &doc)
{
    QList<QStringList> out;
    // Anchoring on kColumns[0] makes every row begin at the y where its day prints, so the memo's
    // extra lines stay in the same row.
    for (const QStringList &row : detailRows(doc, kColumns[0], kColumns))
        out << QStringList{row[0], row[2], row[3], row[4], row[7]};
    return out;
}

QStringList chequeNumbers(const report::Document &doc)
{
    QStringList out;
    // Index 3 of a cheques() row is the cheque number from ppDBText5.
    for (const QStringList &row : cheques(doc))
        out << row[3];
    return out;
}

// One order per cheque number, all paid on 10 June 2008 from one account: order n pays n reais.
void paymentsOnOneDay(tcecv::testing::TestDatabase &database, const QStringList &chequeNumbers)
{
    auto &c = database.connection();
    // The schema is created here because the database starts empty, unlike the shared fixture.
    hostdb::createHostSchema(c);
    c.executeImmediate("INSERT INTO CADCLI (MEXER, CLNT1, CID) VALUES ('2008', 'PREFEITURA', 'Vila Nova')");
    c.executeImmediate("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ACME LTDA')");
    // The one allotment is budget proper (EXTRA 'N'), and every DESSUB row written below belongs
    // to commitment 1.
    c.executeImmediate("INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (10, 'N', '333903')");
    c.executeImmediate("INSERT INTO DESPES (PKEMP, TPEM, FICHA, NEMPG, CODIF, PROC) VALUES (1, 'GL', 10, 1, 1, 'P-1')");
    db::Query sub(c), cheque(c);
    sub.prepare("INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, :N, :V, :V, DATE '2008-06-10', :N)");
    cheque.prepare("INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (:N, '11111-1', :C, :V)");
    // n starts at 1, so installment, order number and amount all equal n, while chequeNumbers[n -
    // 1] supplies the cheque. For example, a list of four gives amounts 1 + 2 + 3 + 4 = 10,00.
    for (int n = 1; n <= chequeNumbers.size(); ++n) {
        sub.bind("N", n);
        sub.bind("V", double(n));
        sub.exec();
        cheque.bind("N", n);
        cheque.bind("C", chequeNumbers[n - 1]);
        cheque.bind("V", double(n));
        cheque.exec();
    }
    // Committing before returning means the report's queries see every inserted row.
    c.commit();
}

} // namespace

TEST(Anexo19, MarchListsEachChequeByDateThenNumberWithTheCommitmentsOfItsOrder)
{
    // Month 3 selects March 2008, the fixture's year in CADCLI.
    auto form = run19(PaymentsDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pageWidth, doc.pageHeight); // landscape Letter
    // 279.4 is eleven inches in millimetres, so page sizes are in millimetres.
    EXPECT_NEAR(doc.pageWidth, 279.4, 0.1);

    // Cheque 000110 of order 1002 comes before 000120 of order 1001 on the same day; order 1003
    // pays two commitments, so each of its cheques prints twice with its full amount.
    const QList<QStringList> expected{
        {"05/03/2008", "1002", "11111-1", "000110", "50,50"},   {"05/03/2008", "1001", "11111-1", "000120", "100,00"},
        {"10/03/2008", "1003", "22222-2", "000299", "534,56"},  {"10/03/2008", "1003", "22222-2", "000299", "534,56"},
        {"10/03/2008", "1003", "22222-2", "000300", "1.000,00"}, {"10/03/2008", "1003", "22222-2", "000300", "1.000,00"},
        {"31/03/2008", "1005", "22222-2", "000400", "10,00"},
    };
    // The fixture's March orders 1004, which has no CHEQORD row, and 1007, whose commitment names
    // creditor code 99 with no DESFOR row, do not appear among these rows.
    EXPECT_EQ(cheques(doc), expected);

    // Process, object and creditor of each row (rows of one cheque tie, in the server's order).
    QList<QStringList> commitments;
    for (const QStringList &row : detailRows(doc, kColumns[0], kColumns))
        commitments << QStringList{row[4], row[1], row[5], row[6]};
    // Sorting by cheque then process removes the dependence on the server's order for rows that
    // tie on one cheque.
    std::sort(commitments.begin(), commitments.end());
    const QList<QStringList> expectedCommitments{
        {"000110", "P-001", "Material de escritório", "ACME LTDA"},
        {"000120", "P-001", "Material de escritório", "ACME LTDA"},
        {"000299", "P-002", "Serviços de limpeza", "BETA SERVIÇOS"},
        {"000299", "P-003", "Consignação em folha", "GAMA CONSIGNAÇÕES"},
        {"000300", "P-002", "Serviços de limpeza", "BETA SERVIÇOS"},
        {"000300", "P-003", "Consignação em folha", "GAMA CONSIGNAÇÕES"},
        {"000400", "P-002", "Serviços de limpeza", "BETA SERVIÇOS"},
    };
    EXPECT_EQ(commitments, expectedCommitments);

    // The total counts each cheque once: 50,50 + 100,00 + 534,56 + 1.000,00 + 10,00, the two
    // cheques of order 1003 once each although each prints twice.
    EXPECT_EQ(textOf(doc, 0, "ppLabelTotal"), "TOTAL GERAL");
    // Amounts print with a comma for decimals and a dot for thousands.
    EXPECT_EQ(textOf(doc, 0, "ppDBCalc1"), "1.695,06");
    EXPECT_EQ(form->annex().QREMPENHOS.indexName(), "INDICE");
    // The period reaches the view as the first and last day of March, written as dd.mm.yyyy
    // literals.
    EXPECT_TRUE(form->annex().QREMPENHOS.commandText().contains("VIEWVAPAG_ORDPG('01.03.2008','31.03.2008') A ON "));
}

TEST(Anexo19, HeaderHeadingsAndClosingBlock)
{
    auto form = run19(PaymentsDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 19");
    const struct {
        const char *source, *text;
    } expected[] = {
        {"LabelTribunal", "TRIBUNAL DE CONTAS"},
        {"LabelEstado", "ESTADO DE CORVÁLIA"},
        {"NOME", "PREFEITURA MUNICIPAL DE VILA NOVA"},
        {"LabelAnexo", "ANEXO TC-19"},
        {"Pagina", "Página 1"},
        {"LabelTitulo", "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"},
        {"MesRef", "Março/2008"},
        {"Titulo1", "DIA"},
        {"Titulo2", "No. Processo/ Ordem Pg\nConta / Cheque"},
        {"Titulo3", "O B J E T O"},
        {"Titulo4", "CREDOR"},
        {"Titulo5", "VALOR (R$)"},
        {"Cidade", "Vila Nova"},
        {"Linha2", "__________________________________"},
        {"NOME2", "MARIA SOUZA"},
        {"CARGO2", "CONTADORA"},
        {"Nome1", "JOÃO DA SILVA"},
        {"CARGO1", "PREFEITO"},
    };
    // Every text is read from page 0; streaming e.source names the component that failed.
    for (const auto &e : expected)
        EXPECT_EQ(textOf(doc, 0, e.source), QString::fromUtf8(e.text)) << e.source;
    // The date line follows the day the test runs, so it is compared with longDateText of today
    // rather than a fixed text.
    EXPECT_EQ(textOf(doc, 0, "NomeData"), frame::longDateText(QDate::currentDate()));
    // Right-aligned amounts; the signatures sit left (second signatory) and right (first).
    EXPECT_EQ(doc.findBySource(0, "ppDBText7")->align, report::HAlign::Right);
    EXPECT_LT(doc.findBySource(0, "NOME2")->x, doc.findBySource(0, "Nome1")->x);
    // y grows down the page, so the closing block starts below the total line.
    EXPECT_GT(doc.findBySource(0, "Cidade")->y, doc.findBySource(0, "ppDBCalc1")->y);
}

TEST(Anexo19, PeriodOfTheMonth)
{
    // January starts on the 2nd (the 1st holds the opening entries); February 2008 ends on the 29th.
    const struct {
        int month;
        const char *dates;
        QList<QStringList> rows;
        const char *total;
    } cases[] = {
        {1, "('02.01.2008','31.01.2008')", {{"02/01/2008", "902", "11111-1", "000002", "22,22"}}, "22,22"},
        {2, "('01.02.2008','29.02.2008')", {{"29/02/2008", "950", "33333-3", "000950", "5,00"}}, "5,00"},
        {4, "('01.04.2008','30.04.2008')", {{"01/04/2008", "1006", "22222-2", "000500", "99,00"}}, "99,00"},
    };
    // Each month gets its own form; January also leaves out order 901, paid on the 1st, so its
    // 111,11 is neither listed nor totalled.
    for (const auto &c : cases) {
        auto form = run19(PaymentsDatabase::shared().context(), c.month);
        EXPECT_EQ(cheques(form->lastDocument()), c.rows) << c.month;
        EXPECT_EQ(textOf(form->lastDocument(), 0, "ppDBCalc1"), c.total) << c.month;
        EXPECT_TRUE(form->annex().QREMPENHOS.commandText().contains(QString::fromLatin1(c.dates))) << c.month;
    }
}

TEST(Anexo19, MonthWithoutPaymentsPrintsTheEmptyGridAndClosingBlockOnOnePage)
{
    // No DESSUB payment in the fixture falls in May 2008.
    auto form = run19(PaymentsDatabase::shared().context(), 5);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    // No ppDBText1 primitive means no detail row printed, yet the headings, a zero total and the
    // closing block still appear.
    EXPECT_EQ(doc.findBySource(0, "ppDBText1"), nullptr);
    EXPECT_EQ(doc.findBySource(0, "NoDataMessage"), nullptr);
    EXPECT_EQ(textOf(doc, 0, "MesRef"), "Maio/2008");
    EXPECT_EQ(textOf(doc, 0, "Titulo5"), "VALOR (R$)");
    EXPECT_EQ(textOf(doc, 0, "ppLabelTotal"), "TOTAL GERAL");
    EXPECT_EQ(textOf(doc, 0, "ppDBCalc1"), "0,00");
    for (const char *closing : {"Cidade", "NomeData", "NOME2", "CARGO2", "Nome1", "CARGO1"})
        EXPECT_NE(doc.findBySource(0, closing), nullptr) << closing;
}

TEST(Anexo19, VinculoFilterAddsParametersAfterTheLastJoin)
{
    // All seven March rows, with order 1003's two cheques twice each.
    const QStringList all{"000110", "000120", "000299", "000299", "000300", "000300", "000400"};
    const struct {
        const char *group, *code;
        QStringList cheques;
        const char *total;
    } cases[] = {
        {"001", "", {"000110", "000120", "000299", "000300"}, "1.685,06"},
        {"", "02", {"000299", "000300"}, "1.534,56"},           // code alone, still after " AND "
        {" 002 ", "01", {"000299", "000300", "000400"}, "1.544,56"}, // blanks dropped
        {"   ", "", all, "1.695,06"},                            // blank edits: no filter
        {"999", "", {}, "0,00"},                                 // matches nothing: an empty report
        {"0'1", "", {}, "0,00"},                                 // a quote is just a character
        {"' OR '1'='1", "", {}, "0,00"},
        {"", "1' OR ''='", {}, "0,00"},
        {"0%", "", all, "1.695,06"},                             // typed wildcards stay wildcards
        {"0_2", "", {"000299", "000300", "000400"}, "1.544,56"},
    };
    // Traces: "001" keeps commitments 1 and 3, so 1003's cheques print once each: 50,50 + 100,00 +
    // 534,56 + 1.000,00 = 1.685,06. Code "02" keeps commitments 3 and 4, and only 3 pays a March
    // cheque. " 002 " with "01" keeps only commitment 2, orders 1003 and 1005: 1.534,56 + 10,00 =
    // 1.544,56.
    for (const auto &c : cases) {
        const QString group = QString::fromUtf8(c.group), code = QString::fromUtf8(c.code);
        auto form = run19(PaymentsDatabase::shared().context(group, code), 3);
        EXPECT_EQ(chequeNumbers(form->lastDocument()), c.cheques) << c.group << "/" << c.code;
        EXPECT_EQ(textOf(form->lastDocument(), 0, "ppDBCalc1"), c.total) << c.group << "/" << c.code;
        const QString sql = form->annex().QREMPENHOS.commandText();
        // Any typed text that holds a quote must not appear anywhere in the SQL.
        for (const QString &typed : {group, code})
            if (typed.contains(u'\''))
                EXPECT_FALSE(sql.contains(typed)) << sql.toStdString(); // bound, never spliced
        // Only a non-blank group or code adds the filter, and its conditions must follow the
        // CODIF=DESPES.CODIF join with exactly the spacing shown.
        const bool filtered = !group.trimmed().isEmpty() || !code.trimmed().isEmpty();
        EXPECT_EQ(sql.contains("CODIF=DESPES.CODIF  AND DESPES."), filtered) << sql.toStdString();
    }
}

TEST(Anexo19, EntityLabelShowsTheGroupNameWhenAGroupIsTyped)
{
    // NOME takes groupName only when a group is typed. With only a code typed it keeps the entity
    // name from CADCLI.
    auto context = PaymentsDatabase::shared().context("001");
    context.groupName = "RECURSOS PRÓPRIOS";
    EXPECT_EQ(textOf(run19(context, 3)->lastDocument(), 0, "NOME"), "RECURSOS PRÓPRIOS");
    context = PaymentsDatabase::shared().context("", "010");
    context.groupName = "RECURSOS PRÓPRIOS";
    EXPECT_EQ(textOf(run19(context, 3)->lastDocument(), 0, "NOME"), "PREFEITURA MUNICIPAL DE VILA NOVA");
}

TEST(Anexo19, ObservationPrintsAllItsLinesUnderTheSignatures)
{
    // One row with a single OBS field carrying a two-line text.
    report::MemoryPipeline observation(frame::kObservationPipeline, {"OBS"});
    observation.addRow({QStringLiteral("Pagamentos conferidos pela contadoria.\nCheques compensados até 04/04/2008.")});
    auto context = PaymentsDatabase::shared().context();
    // The context holds a pointer, so observation must outlive the run.
    context.observation = &observation;
    auto form = run19(context, 3);
    const report::Document &doc = form->lastDocument();
    EXPECT_EQ(textOf(doc, doc.pageCount() - 1, "MemoObs"),
              "Pagamentos conferidos pela contadoria.\nCheques compensados até 04/04/2008.");
    // The memo prints on the last page, below the first signatory's title.
    EXPECT_GT(doc.findBySource(doc.pageCount() - 1, "MemoObs")->y, doc.findBySource(doc.pageCount() - 1, "CARGO1")->y);

    // Without an observation the memo prints nothing.
    auto plain = run19(PaymentsDatabase::shared().context(), 3);
    EXPECT_EQ(plain->lastDocument().findBySource(0, "MemoObs"), nullptr);
}

TEST(Anexo19, LongMonthRunsOverPagesInChequeOrderWithTheTotalOnTheLast)
{
    // Forty orders paid on one day, cheque numbers falling as the order numbers rise.
    constexpr int kOrders = 40;
    // Order n gets cheque 1000 − n, so the numbers fall from 999 to 960.
    QStringList numbers;
    for (int n = 1; n <= kOrders; ++n)
        numbers << QString::number(1000 - n);
    tcecv::testing::TestDatabase database;
    paymentsOnOneDay(database, numbers);
    auto &c = database.connection();

    // A bare context on this test's own database, with no vínculo texts.
    frame::AnnexContext context;
    context.connection = &c;
    context.meses = frame::MESES();
    context.output = frame::AnnexContext::Output::Capture;
    auto form = run19(context, 6);
    const report::Document &doc = form->lastDocument();
    ASSERT_GT(doc.pageCount(), 1);

    QStringList expected;
    // Print order ascends by cheque, so it walks n downward and cheque 960 of order 40 comes
    // first.
    for (int n = kOrders; n >= 1; --n)
        expected << QString::number(1000 - n);
    EXPECT_EQ(chequeNumbers(doc), expected);
    for (int page = 0; page < doc.pageCount(); ++page) {
        EXPECT_EQ(textOf(doc, page, "LabelAnexo"), "ANEXO TC-19") << page;
        EXPECT_EQ(textOf(doc, page, "Pagina"), QStringLiteral("Página %1").arg(page + 1)) << page;
        EXPECT_EQ(textOf(doc, page, "Titulo3"), "O B J E T O") << page;
        // Only the last page carries the total, while every page repeats the header and headings.
        EXPECT_EQ(doc.findBySource(page, "ppDBCalc1") != nullptr, page == doc.pageCount() - 1) << page;
    }
    // 1 + 2 + … + 40 = 40 × 41 / 2 = 820.
    EXPECT_EQ(textOf(doc, doc.pageCount() - 1, "ppDBCalc1"), "820,00");
}

// The list is laid out as the rows arrive. Cheque numbers that the database orders otherwise
// than the annex (letters in both cases) still print in the annex's order, with the right total.
TEST(Anexo19, ChequesTheDatabaseOrdersOtherwisePrintInTheAnnexOrder)
{
    tcecv::testing::TestDatabase database;
    // Expecting a1, B2, c3, D4 shows the print order ignores letter case; a case-sensitive order
    // would put B2 and D4 before the lower-case numbers.
    paymentsOnOneDay(database, {QStringLiteral("c3"), QStringLiteral("B2"), QStringLiteral("D4"), QStringLiteral("a1")});
    frame::AnnexContext context;
    context.connection = &database.connection();
    context.meses = frame::MESES();
    context.output = frame::AnnexContext::Output::Capture;
    auto form = run19(context, 6);
    const report::Document &doc = form->lastDocument();
    EXPECT_EQ(chequeNumbers(doc), (QStringList{"a1", "B2", "c3", "D4"}));
    // Amounts 1 + 2 + 3 + 4 give 10,00.
    EXPECT_EQ(textOf(doc, doc.pageCount() - 1, "ppDBCalc1"), "10,00");
}

// A layout that fails part-way through a long list stops the rows still coming (and with them
// the statement on the shared connection) at once.
TEST(Anexo19, AFailedLayoutStopsTheRowsStillComing)
{
    QStringList numbers;
    // Six hundred cheques, numbered 100001 to 100600, so the failure comes well before the last
    // row.
    for (int n = 1; n <= 600; ++n)
        numbers << QString::number(100000 + n);
    tcecv::testing::TestDatabase database;
    paymentsOnOneDay(database, numbers);
    frame::AnnexContext context;
    context.connection = &database.connection();
    context.meses = frame::MESES();
    context.output = frame::AnnexContext::Output::Capture;
    TFrmAnexo19 form(context);
    int printed = 0;
    // The hook on the process column throws on its fifth call, in the middle of the list.
    form.annex().relatorio.hooks().onPrint(QStringLiteral("ppDBText2"), [&](report::HookContext &, report::Component &) {
        if (++printed == 5)
            throw std::runtime_error("falha no meio da lista");
    });
    // Tag gets 6, the June month the other tests pass to run19, before the button handler runs the
    // report directly.
    form.Tag = 6;
    EXPECT_ANY_THROW(form.SpeedButton1Click());
    EXPECT_FALSE(form.annex().QREMPENHOS.isStreaming());
    // A new query on the same connection still runs and counts all 600 cheques.
    db::Query q(database.connection());
    q.exec("SELECT COUNT(*) FROM CHEQORD");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 600);
}
