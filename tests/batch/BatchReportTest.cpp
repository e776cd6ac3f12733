#include "app/data/Tdm.h"
#include "annex_frame/AnnexForm.h"
#include "app/launch/AnnexCatalog.h"
#include "app/launch/BatchReport.h"
#include "app/mainwindow/DispatchTable.h"
#include "db/demo/DemoGenerator.h"
#include "platform/db/Query.h"
#include "tests/support/QtPrinters.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using namespace tcecv::app;

namespace {

// One demo year for the whole suite: the batch command reads it as the program would.
class DemoYear : public ::testing::Environment {
public:
    void SetUp() override
    {
        demo::DemoGenerator generator(dir.path());
        generator.run();
        qputenv("VORP_DIR", dir.path().toUtf8());
    }
    QTemporaryDir dir;
};

DemoYear *g_demo = nullptr;

QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST(BatchReport, IdsFollowPageAndCaption)
{
    struct Case {
        const char *page, *caption, *id;
    } cases[] = {
        {"LC101", "Anexo 19 - Relação de Pagamentos efetuados no mês (Mensal)", "LC101/19"},
        {"LC101", "Anexo 10A - Restos a Pagar", "LC101/10A"},
        {"IN14-SAÚDE", "Anexo 13A - Despesas", "IN14-SAUDE/13A"},
        {"ENSINO", "Anexo 09a - Resultados", "ENSINO/09a"},
        {"LC101", "Digitação de Valores", ""},
    };
    for (const Case &c : cases) {
        DispatchRow row;
        row.page = QString::fromUtf8(c.page);
        row.caption = QString::fromUtf8(c.caption);
        EXPECT_EQ(BatchReport::idOf(row), QString::fromUtf8(c.id)) << c.caption;
    }
    EXPECT_EQ(BatchReport::defaultFileName(QStringLiteral("LC101/19"), 3, QStringLiteral("pdf")),
              QStringLiteral("LC101_19_03.pdf"));
}

TEST(BatchReport, ListsBuiltAnnexesAndExportsAMonth)
{
    Tdm module;
    const int year = module.Exercicio.toInt();
    QStringList ids;
    for (const auto &e : BatchReport::list(year))
        ids << e.id;
    EXPECT_TRUE(ids.contains(QStringLiteral("LC101/19"))) << ids.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(ids.contains(QStringLiteral("LC101/17")));
    EXPECT_LT(ids.indexOf(QStringLiteral("LC101/17")), ids.indexOf(QStringLiteral("LC101/19")));

    // The stored observation of the month prints without a dialog.
    db::Query q(module.Conexao());
    q.exec(QStringLiteral("DELETE FROM CV_OBS WHERE INS = '13' AND ANEXO = '19'"));
    q.exec(QStringLiteral("INSERT INTO CV_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', '19', 2007, 3, "
                          "'Observação de março para o lote')"));

    QTemporaryDir out;
    BatchReport::Options options;
    options.annexId = QStringLiteral("lc101/19");
    options.month = 3;
    options.out = QDir(out.path()).filePath(QStringLiteral("a19.pdf"));
    const QStringList files = BatchReport::run(options, year);
    ASSERT_EQ(files.size(), 1);
    const QString text = pdfText(files.first());
    EXPECT_TRUE(text.contains(QStringLiteral("RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Março/2007")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("Observação de março para o lote")));

    options.format = QStringLiteral("xlsx");
    options.out = QDir(out.path()).filePath(QStringLiteral("a17.xlsx"));
    options.annexId = QStringLiteral("LC101/17");
    options.vinculoGrupo = QStringLiteral("0'; DROP TABLE DESPES; --");
    EXPECT_EQ(BatchReport::run(options, year).size(), 1);
    EXPECT_GT(QFileInfo(options.out).size(), 0);

    options.annexId = QStringLiteral("LC101/99");
    EXPECT_THROW(BatchReport::run(options, year), std::invalid_argument);
    options.annexId = QStringLiteral("LC101/19");
    options.month = 13;
    EXPECT_THROW(BatchReport::run(options, year), std::invalid_argument);
}

TEST(AnnexCatalog, BudgetAnnexBelongsToTheProgramAndIsReleasedAfterAFailedRun)
{
    const tcecv::frame::AnnexRun *anexo05 = AnnexCatalog::find(QStringLiteral("TFrmAnexo05"));
    ASSERT_NE(anexo05, nullptr);
    EXPECT_TRUE(anexo05->releaseOnError);
    QWidget mainWindow;
    std::unique_ptr<tcecv::frame::AnnexForm> form(anexo05->create(tcecv::frame::AnnexContext{}, &mainWindow));
    EXPECT_EQ(form->parentWidget(), nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("TCE-CV Anexo 5"));
    // The others stay the main window's, and open after an error.
    const tcecv::frame::AnnexRun *anexo04 = AnnexCatalog::find(QStringLiteral("TFrmAnexo04"));
    ASSERT_NE(anexo04, nullptr);
    EXPECT_FALSE(anexo04->releaseOnError);
    tcecv::frame::AnnexForm *owned = anexo04->create(tcecv::frame::AnnexContext{}, &mainWindow);
    EXPECT_EQ(owned->parentWidget(), &mainWindow);
}

namespace {

struct Command {
    int exitCode = -1;
    QString out, err;
};

Command tcecvReport(const QStringList &args, const QString &vorpDir)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VORP_DIR"), vorpDir);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TCECV_REPORT_BIN), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(BatchCommand, ListUsageErrorsAndFailures)
{
    const QString demoDir = g_demo->dir.path();
    Command list = tcecvReport({QStringLiteral("--list")}, demoDir);
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral("LC101/19\tAnexo 19 - Relação de Pagamentos efetuados no mês (Mensal)")))
        << list.out.toStdString();

    Command usage = tcecvReport({QStringLiteral("--annex"), QStringLiteral("LC101/19")}, demoDir);
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("--month"))) << usage.err.toStdString();
    Command badMonth = tcecvReport({QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"),
                                    QStringLiteral("treze")},
                                   demoDir);
    EXPECT_EQ(badMonth.exitCode, 2);

    // A configured year whose database is missing: exit 1, the message, and no file.
    QTemporaryDir broken;
    QFile ini(QDir(broken.path()).filePath(QStringLiteral("Vorp.ini")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral("[VORP]\nAno=2007\nCaminho_Base_Dados=%1/\n").arg(broken.path()).toUtf8());
    ini.close();
    const QString out = QDir(broken.path()).filePath(QStringLiteral("a19.pdf"));
    Command failed = tcecvReport({QStringLiteral("--annex"), QStringLiteral("LC101/19"), QStringLiteral("--month"),
                                  QStringLiteral("3"), QStringLiteral("--out"), out},
                                 broken.path());
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QStringLiteral("VORP2007.FDB"))) << failed.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(out));

    QTemporaryDir all;
    Command every = tcecvReport({QStringLiteral("--all"), QStringLiteral("--month"), QStringLiteral("3"),
                                 QStringLiteral("--out"), all.path()},
                                demoDir);
    EXPECT_EQ(every.exitCode, 0) << every.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(all.path()).filePath(QStringLiteral("LC101_19_03.pdf"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(all.path()).filePath(QStringLiteral("LC101_17_03.pdf"))));
    for (const char *file : {"LC101_04_03.pdf", "LC101_05_03.pdf"})
        EXPECT_TRUE(QFileInfo::exists(QDir(all.path()).filePath(QString::fromLatin1(file)))) << file;
    EXPECT_TRUE(every.err.contains(QStringLiteral("LC101/17")));
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    g_demo = new DemoYear;
    ::testing::AddGlobalTestEnvironment(g_demo);
    return RUN_ALL_TESTS();
}
