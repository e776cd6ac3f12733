/*
 * Runs a small sample annex end to end on a test database built from the host schema. The runner
 * creates the form, runs one month, renders a captured document and releases the form. SampleAnnex
 * lists a month's DESSUB payments joined to DESPES under the vínculo filter, counts its compute
 * calls and throws a DbError on request. RunnerTest fills CADCLI, DESSUB and DESPES and prepares
 * the observation pipeline and the context. sample() returns an AnnexRun whose create hook keeps
 * the new form so tests can inspect it afterwards.
 */
#include "annex_frame/AnnexForm.h"
#include "annex_frame/AnnexRunner.h"
#include "annex_frame/ColumnTable.h"
#include "annex_frame/DatasetPipeline.h"
#include "annex_frame/ReportConventions.h"
#include "db/HostSchema.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/MemoryPipeline.h"
#include "tests/support/TestDatabase.h"
#include <QApplication>
#include <QPointer>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::frame;
namespace rp = tcecv::report;

namespace {

// A small annex: the month's payments of DESSUB, with the common header and closing block.
class SampleAnnex : public Annex {
public:
    // SecondDay makes January's period start on the 2nd, and INICIO and FIM are the statement
    // parameters that receive the period's start and end.
    explicit SampleAnnex(const AnnexContext &context)
        : Annex(context,
                {.caption = QStringLiteral("TCE-CV Amostra"), .january = JanuaryStart::SecondDay,
                 .placeDate = PlaceDateForm::DateLabel, .showsGroupName = true,
                 .periodParameters = {QStringLiteral("INICIO"), QStringLiteral("FIM")}},
                layout())
    {
    }

    static rp::ReportLayout layout()
    {
        // Two columns, the key and the amount in the shared amount format, with a totals row whose
        // cell under column 1 is named SomaValor.
        rp::ReportLayout l = annexLayout(QStringLiteral("relatorio"), rp::Orientation::Landscape, rp::NoDataBehaviour::BandsOnly);
        addListBands(l, ColumnTable(100, {{.name = QStringLiteral("Empenho"), .field = QStringLiteral("PKEMP"),
                                           .caption = QStringLiteral("Empenho"), .width = 40},
                                          {.name = QStringLiteral("Valor"), .field = QStringLiteral("VAPAG"),
                                           .caption = QStringLiteral("Valor"), .align = rp::HAlign::Right,
                                           .format = kAmountFormat}}),
                     {.header = {QStringLiteral("ANEXO TC-99"), QStringLiteral("AMOSTRA")},
                      .totals = {.captionName = QStringLiteral("LabelTotal"),
                                 .cells = {{1, QStringLiteral("SomaValor")}}},
                      .closing = {.placeDate = PlaceDateForm::DateLabel}});
        return l;
    }

    // runs counts compute calls, failWith makes compute throw, and filterForm chooses where the
    // filter text attaches.
    int runs = 0;
    bool failWith = false;
    FilterForm filterForm = FilterForm::And;

protected:
    // The vínculo filter extends the join's condition (AND form) or opens the WHERE clause.
    QString statement() const override
    {
        return QStringLiteral("SELECT S.PKEMP, S.VAPAG FROM DESSUB S INNER JOIN DESPES ON DESPES.PKEMP = S.PKEMP "
                              "AND S.DTPAG BETWEEN :INICIO AND :FIM")
               + RETORNA_FILTRO(QStringLiteral("DESPES"), filterForm).sql + QStringLiteral(" ORDER BY S.PKEMP");
    }
    void compute() override
    {
        ++runs;
        // The error is thrown before the base computation, so the runner's error handling can be
        // tested without bad SQL.
        if (failWith)
            throw db::DbError(QStringLiteral("Column unknown"));
        Annex::compute();
    }
};

using SampleForm = AnnexWindow<SampleAnnex>;

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::createHostSchema(db.connection());
        db::Query q(db.connection());
        q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE) VALUES ('2007', "
                              "'Prefeitura Municipal de São Tomé', 'São Tomé', 'Ana', 'Prefeita', 'João', 'Contador')"));
        // Two March payments, one of them negative, and one on 1 April that a March report must
        // never show. Each has a DESPES row with a group and a code for the filter cases.
        q.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (7, 0, '2007-03-10', 1234.5)"));
        q.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 0, '2007-03-31', -0.05)"));
        q.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (9, 0, '2007-04-01', 99)"));
        for (const char *despes : {"(7, 'OR', 1, '001', '101')", "(3, 'OR', 2, '002', '101')", "(9, 'OR', 3, '001', '202')"})
            q.exec(QStringLiteral("INSERT INTO DESPES (PKEMP, TPEM, NEMPG, VINGRUPO, VINCODIGO) VALUES ")
                   + QLatin1String(despes));
        observation.addRow({QStringLiteral("primeira linha\nsegunda linha")});
        context.connection = &db.connection();
        context.meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};
        context.observation = &observation;
        // Capture lets the tests read the rendered document through lastDocument().
        context.output = AnnexContext::Output::Capture;
    }

    tcecv::testing::TestDatabase db;
    rp::MemoryPipeline observation{kObservationPipeline, {QStringLiteral("OBS")}};
    AnnexContext context;
    SampleForm *created = nullptr;
    bool fail = false;

    AnnexRun sample()
    {
        AnnexRun run;
        // The runner calls this hook itself, so keeping the form here is the only way the tests
        // reach it. The fail flag is copied into the annex before the run.
        run.create = [this](const AnnexContext &c, QWidget *owner) {
            created = new SampleForm(c, owner);
            created->annex().failWith = fail;
            return created;
        };
        return run;
    }
};

} // namespace

TEST_F(RunnerTest, RunsTheMonthAndReleasesTheForm)
{
    // The runner returns no form because a successful run releases it.
    EXPECT_EQ(AnnexRunner::run(sample(), context, 3, nullptr), nullptr);
    ASSERT_NE(created, nullptr);
    QPointer<SampleForm> form(created);
    EXPECT_EQ(form->Tag, 3);
    EXPECT_EQ(form->annex().runs, 1);
    const rp::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pageTexts(0);
    // The total 1.234,45 is 1.234,50 plus -0,05, written with a dot for thousands and a comma for
    // decimals.
    for (const QString &expected :
         {QStringLiteral("TRIBUNAL DE CONTAS"), QStringLiteral("ESTADO DE CORVÁLIA"),
          QStringLiteral("Prefeitura Municipal de São Tomé"), QStringLiteral("Março/2007"), QStringLiteral("1.234,50"),
          QStringLiteral("-0,05"), QStringLiteral("1.234,45"), QStringLiteral("São Tomé"), QStringLiteral("Ana"),
          QStringLiteral("Contador"), QStringLiteral("primeira linha")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " not in " << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("99,00")));
    // The form is released through a deferred delete, so it disappears only once posted deletes
    // are processed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "the form is released after the run";
}

TEST_F(RunnerTest, AnErrorLeavesTheWindowOpenUnlessTheAnnexReleasesIt)
{
    fail = true;
    // Without releaseOnError the form survives the DbError and the test deletes it itself. With
    // it, the form is gone, and deleting the null QPointer does nothing.
    for (bool release : {false, true}) {
        AnnexRun run = sample();
        run.releaseOnError = release;
        EXPECT_THROW(AnnexRunner::run(run, context, 3, nullptr), db::DbError);
        QPointer<SampleForm> form(created);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), release);
        delete form.data();
    }
}

TEST_F(RunnerTest, AVinculoGroupNameReplacesTheEntityName)
{
    // The padded group ' 01 ' counts as typed, so the group name replaces the entity name, and
    // month 1 gives 'Janeiro/2007'.
    context.vinGrupo = QStringLiteral(" 01 ");
    context.groupName = QStringLiteral("RECURSOS PRÓPRIOS");
    AnnexRunner::run(sample(), context, 1, nullptr);
    const QStringList texts = created->lastDocument().pageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("RECURSOS PRÓPRIOS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Janeiro/2007")));
}

TEST_F(RunnerTest, VinculoFilterInEitherFormReachesTheStatementWithItsParameters)
{
    const struct {
        FilterForm form;
        const char *group, *code, *sql;
        QStringList amounts;
    } cases[] = {
        {FilterForm::And, "001", "", " AND DESPES.VINGRUPO LIKE ", {"1.234,50"}},
        {FilterForm::Where, " 002 ", "", " WHERE DESPES.VINGRUPO LIKE ", {"-0,05"}},
        {FilterForm::Where, "", "101", " WHERE DESPES.VINCODIGO LIKE ", {"-0,05", "1.234,50"}},
        {FilterForm::And, "001", "202", " AND DESPES.VINCODIGO LIKE ", {}}, // April's payment: not in March
        {FilterForm::Where, "", "", " ORDER BY", {"-0,05", "1.234,50"}},
    };
    // Each case runs March on a fresh annex and checks both the rendered Valor cells and the
    // statement text. Group 001 with code 202 matches only the April payment, and with nothing
    // typed ORDER BY follows the join directly.
    for (const auto &c : cases) {
        context.vinGrupo = QString::fromLatin1(c.group);
        context.vinCodigo = QString::fromLatin1(c.code);
        SampleAnnex annex(context);
        annex.filterForm = c.form;
        annex.run(3);
        QStringList amounts;
        for (const rp::Primitive *p : annex.lastDocument().allBySource(0, QStringLiteral("Valor")))
            amounts << p->text;
        EXPECT_EQ(amounts, c.amounts) << c.group << "/" << c.code;
        EXPECT_TRUE(annex.dataset().commandText().contains(QLatin1String(c.sql))) << annex.dataset().commandText().toStdString();
    }
}

// The procedure advances CADCLI_READS once per execution, not once per row, so a rise of one means
// one read of CADCLI.
TEST_F(RunnerTest, CadcliIsReadOncePerRun)
{
    // CADCLI becomes a view over a procedure that counts its reads.
    db::ScriptRunner::run(db.connection(), QStringLiteral(
        "CREATE SEQUENCE CADCLI_READS;\n"
        "CREATE TABLE CADCLI_ROW (MEXER CHAR(4), CLNT1 VARCHAR(60), CID VARCHAR(40), CONN VARCHAR(50), CON VARCHAR(40),"
        " PREN VARCHAR(50), PRE VARCHAR(40));\n"
        "INSERT INTO CADCLI_ROW SELECT * FROM CADCLI;\n"
        "DROP TABLE CADCLI;\n"
        "SET TERM ^ ;\n"
        "CREATE PROCEDURE CADCLI_COUNTED RETURNS (MEXER CHAR(4), CLNT1 VARCHAR(60), CID VARCHAR(40), CONN VARCHAR(50),"
        " CON VARCHAR(40), PREN VARCHAR(50), PRE VARCHAR(40), N BIGINT) AS BEGIN"
        " N = GEN_ID(CADCLI_READS, 1);"
        " FOR SELECT MEXER, CLNT1, CID, CONN, CON, PREN, PRE FROM CADCLI_ROW INTO MEXER, CLNT1, CID, CONN, CON, PREN, PRE"
        " DO SUSPEND; END^\n"
        "SET TERM ; ^\n"
        "CREATE VIEW CADCLI AS SELECT MEXER, CLNT1, CID, CONN, CON, PREN, PRE FROM CADCLI_COUNTED;\n"));
    // An increment of 0 reads the sequence without advancing it.
    auto reads = [&] {
        db::Query q(db.connection());
        q.exec(QStringLiteral("SELECT GEN_ID(CADCLI_READS, 0) FROM RDB$DATABASE"));
        q.next();
        return q.value(0).toLongLong();
    };
    SampleAnnex annex(context);
    // The same annex object runs March and then January, and each run is checked on its own.
    for (int month : {3, 1}) {
        const qint64 before = reads();
        annex.run(month);
        EXPECT_EQ(reads() - before, 1) << month;
    }
    // The one read served the period (January from the 2nd here), the month label and the signatures.
    EXPECT_EQ(annex.periodo().inicio, QDate(2007, 1, 2));
    const QStringList texts = annex.lastDocument().pageTexts(0);
    for (const char *text : {"Janeiro/2007", "São Tomé", "Ana", "Contador"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

int main(int argc, char **argv)
{
    // The offscreen platform lets QApplication and the forms run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
