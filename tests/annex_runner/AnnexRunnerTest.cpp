#include "annex_frame/AnnexForm.h"
#include "annex_frame/AnnexRunner.h"
#include "annex_frame/DatasetPipeline.h"
#include "annex_frame/ReportConventions.h"
#include "db/HostSchema.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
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
class SampleAnnex : public AnnexForm {
public:
    SampleAnnex(const AnnexContext &context, QWidget *owner) : AnnexForm(context, owner), pipeline(QStringLiteral("ppDBPipeline1"), data)
    {
        rp::ReportLayout &layout = relatorio.layout();
        setupPage(layout, rp::Orientation::Landscape, QStringLiteral("ppDBPipeline1"));
        layout.noData = rp::NoDataBehaviour::BandsOnly;
        const double width = bodyWidth(layout);
        rp::Band header = rp::make::band(QStringLiteral("ppHeaderBand1"), rp::BandKind::PageHeader, 0);
        const double y = addCommonHeader(header, width, {QStringLiteral("ANEXO TC-99"), QStringLiteral("AMOSTRA"), true});
        addColumnHeadings(header, y + 1, 6, {0, 40, 100}, {QStringLiteral("Empenho"), QStringLiteral("Valor")});
        layout.pageHeader = header;
        layout.detail = rp::make::band(QStringLiteral("ppDetailBand1"), rp::BandKind::Detail, 5,
                                       {rp::make::dataText(QStringLiteral("Empenho"), 1, 0.5, 38, 4,
                                                           QStringLiteral("ppDBPipeline1"), QStringLiteral("PKEMP")),
                                        rp::make::dataText(QStringLiteral("Valor"), 41, 0.5, 58, 4,
                                                           QStringLiteral("ppDBPipeline1"), QStringLiteral("VAPAG"),
                                                           kAmountFormat, rp::HAlign::Right)});
        rp::Band summary = rp::make::band(QStringLiteral("ppSummaryBand1"), rp::BandKind::Summary, 6,
                                          {rp::make::label(QStringLiteral("LabelTotal"), 1, 0.5, 38, 4,
                                                           QStringLiteral("TOTAL GERAL")),
                                           rp::make::sum(QStringLiteral("SomaValor"), 41, 0.5, 58, 4,
                                                         QStringLiteral("ppDBPipeline1"), QStringLiteral("VAPAG"),
                                                         kAmountFormat)});
        addClosingBlock(summary, 6, width, PlaceDateForm::DateLabel);
        layout.summary = summary;
        relatorio.addPipeline(&pipeline);
        if (context.observation)
            relatorio.addPipeline(context.observation);
    }

    void SpeedButton1Click() override
    {
        ++runs;
        if (failWith)
            throw db::DbError(QStringLiteral("Column unknown"));
        const Period p = period(JanuaryStart::SecondDay);
        fillHeader(PlaceDateForm::DateLabel, true, p);
        data.close();
        data.setConnection(context().connection);
        data.setCommandText(QStringLiteral("SELECT PKEMP, VAPAG FROM DESSUB WHERE DTPAG BETWEEN :INICIO AND :FIM ORDER BY PKEMP"));
        data.setParam(QStringLiteral("INICIO"), p.inicio);
        data.setParam(QStringLiteral("FIM"), p.fim);
        data.open();
        printReport();
        data.close();
    }

    dataset::ClientDataset data;
    DatasetPipeline pipeline;
    int runs = 0;
    bool failWith = false;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostdb::createHostSchema(db.connection());
        db::Query q(db.connection());
        q.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE) VALUES ('2007', "
                              "'Prefeitura Municipal de São Tomé', 'São Tomé', 'Ana', 'Prefeita', 'João', 'Contador')"));
        q.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (7, 0, '2007-03-10', 1234.5)"));
        q.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (3, 0, '2007-03-31', -0.05)"));
        q.exec(QStringLiteral("INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (9, 0, '2007-04-01', 99)"));
        observation.addRow({QStringLiteral("primeira linha\nsegunda linha")});
        context.connection = &db.connection();
        context.meses = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março")};
        context.observation = &observation;
        context.output = AnnexContext::Output::Capture;
    }

    tcecv::testing::TestDatabase db;
    rp::MemoryPipeline observation{kObservationPipeline, {QStringLiteral("OBS")}};
    AnnexContext context;
    SampleAnnex *created = nullptr;
    bool fail = false;

    AnnexRun sample()
    {
        AnnexRun run;
        run.create = [this](const AnnexContext &c, QWidget *owner) {
            created = new SampleAnnex(c, owner);
            created->failWith = fail;
            return created;
        };
        return run;
    }
};

} // namespace

TEST_F(RunnerTest, RunsTheMonthAndReleasesTheForm)
{
    EXPECT_EQ(AnnexRunner::run(sample(), context, 3, nullptr), nullptr);
    ASSERT_NE(created, nullptr);
    QPointer<SampleAnnex> form(created);
    EXPECT_EQ(form->Tag, 3);
    EXPECT_EQ(form->runs, 1);
    const rp::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pageTexts(0);
    for (const QString &expected :
         {QStringLiteral("TRIBUNAL DE CONTAS"), QStringLiteral("ESTADO DE CORVÁLIA"),
          QStringLiteral("Prefeitura Municipal de São Tomé"), QStringLiteral("Março/2007"), QStringLiteral("1.234,50"),
          QStringLiteral("-0,05"), QStringLiteral("1.234,45"), QStringLiteral("São Tomé"), QStringLiteral("Ana"),
          QStringLiteral("Contador"), QStringLiteral("primeira linha")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " not in " << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(texts.contains(QStringLiteral("99,00")));
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "the form is released after the run";
}

TEST_F(RunnerTest, AnErrorLeavesTheWindowOpenUnlessTheAnnexReleasesIt)
{
    fail = true;
    for (bool release : {false, true}) {
        AnnexRun run = sample();
        run.releaseOnError = release;
        EXPECT_THROW(AnnexRunner::run(run, context, 3, nullptr), db::DbError);
        QPointer<SampleAnnex> form(created);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(form.isNull(), release);
        delete form.data();
    }
}

TEST_F(RunnerTest, AVinculoGroupNameReplacesTheEntityName)
{
    context.vinGrupo = QStringLiteral(" 01 ");
    context.groupName = QStringLiteral("RECURSOS PRÓPRIOS");
    AnnexRunner::run(sample(), context, 1, nullptr);
    const QStringList texts = created->lastDocument().pageTexts(0);
    EXPECT_TRUE(texts.contains(QStringLiteral("RECURSOS PRÓPRIOS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Janeiro/2007")));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
