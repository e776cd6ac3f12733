/*
 * Runs the report executable as a child process to check its layout options. Export writes an
 * annex's built-in template into the installation's template directory, and a batch run then
 * prints from that saved template. A second export is refused, restore deletes the file and stays
 * quiet when there is none, and wrong uses exit with code 2 and a message.
 */
#include "annexes/health/Saude12_2005.h"
#include "platform/report/template/TemplateFile.h"
#include "tests/mainwindow/YearInstallation.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace tcecv;

namespace {

// Holds one run's exit code and its standard output and error, decoded from UTF-8.
struct Command {
    int exitCode = -1;
    QString out, err;
};

Command tcecvReport(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(TCECV_REPORT_BIN), args);
    // Waits up to 120000 ms, two minutes, for the child to finish.
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(LayoutCommandLine, ExportAndRestoreTheTemplateOfAnAnnex)
{
    tcecv::testing::YearInstallation inst; // VORP_DIR points at it, inherited by the command
    const QString file = QDir(inst.path(QStringLiteral("RTM"))).filePath(QStringLiteral("TCE_CV_S12.RTM"));

    const Command exported = tcecvReport({QStringLiteral("--export-layout"), QStringLiteral("IN14-SAUDE/12")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_EQ(QFileInfo(exported.out.trimmed()).absoluteFilePath(), QFileInfo(file).absoluteFilePath());
    // Compared as JSON, so the saved file must match the annex's built-in layout exactly.
    EXPECT_EQ(report::TemplateFile::toJson(report::TemplateFile::load(file)),
              report::TemplateFile::toJson(annexes::Saude12_2005::layout()));

    // The batch run prints the saved layout too.
    inst.exec({"INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 1, 'IPTU', NULL)"});
    // The saved file is edited as raw bytes and the title text is replaced, so the batch output
    // shows whether the saved template or the built-in one was used.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray json = f.readAll();
    f.close();
    json.replace("DEMONSTRATIVO DAS RECEITAS DE IMPOSTOS E TRANSFER", "RECEITAS DO MODELO SALVO E TRANSFER");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(json);
    f.close();
    const QString txt = inst.path(QStringLiteral("a12.txt"));
    const Command batch = tcecvReport({QStringLiteral("--annex"), QStringLiteral("IN14-SAUDE/12"), QStringLiteral("--month"),
                                       QStringLiteral("3"), QStringLiteral("--format"), QStringLiteral("txt"),
                                       QStringLiteral("--out"), txt});
    ASSERT_EQ(batch.exitCode, 0) << batch.err.toStdString();
    QFile printed(txt);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(printed.readAll()).contains(QStringLiteral("RECEITAS DO MODELO SALVO")));

    // A saved template is never overwritten.
    const Command again = tcecvReport({QStringLiteral("--export-layout"), QStringLiteral("in14-saude/12")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("já existe"))) << again.err.toStdString();

    const Command restored = tcecvReport({QStringLiteral("--restore-layout"), QStringLiteral("IN14-SAUDE/12")});
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    // Restoring a second time still succeeds, and prints nothing when no file is left to delete.
    const Command nothing = tcecvReport({QStringLiteral("--restore-layout"), QStringLiteral("IN14-SAUDE/12")});
    EXPECT_EQ(nothing.exitCode, 0) << nothing.err.toStdString();
    EXPECT_TRUE(nothing.out.isEmpty());

    // The usage errors are an annex without a template, an unknown id, and both options given
    // together.
    const struct {
        QStringList args;
        const char *expected;
    } usage[] = {
        {{QStringLiteral("--export-layout"), QStringLiteral("LC101/19")}, "não tem modelo de layout"},
        {{QStringLiteral("--restore-layout"), QStringLiteral("LC101/99")}, "anexo desconhecido"},
        {{QStringLiteral("--export-layout"), QStringLiteral("IN14-SAUDE/12"), QStringLiteral("--restore-layout"),
          QStringLiteral("IN14-SAUDE/12")},
         "não os dois"},
    };
    for (const auto &u : usage) {
        const Command c = tcecvReport(u.args);
        EXPECT_EQ(c.exitCode, 2) << u.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(c.err.contains(QString::fromUtf8(u.expected))) << c.err.toStdString();
    }
}
