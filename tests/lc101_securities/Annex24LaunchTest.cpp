/*
 * Checks the batch launch of annex 24 against a generated demo directory. The first BatchReport
 * run creates the annex store and prints it to PDF. A value typed into the store shows in the next
 * print. A store overwritten with junk makes the window's open routine return false, show a single
 * dialog naming the file, and leave the file as it was. The PDF text is read back through the
 * pdftotext tool.
 */
#include "annexes/lc101/CvIn13Tc24Layout.h"
#include "app/config/DirectoryResolver.h"
#include "app/data/Tdm.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/launch/BatchReport.h"
#include "app/manualentry/Annex24ManualEntry.h"
#include "app/shell/AppDialogs.h"
#include "db/demo/DemoGenerator.h"
#include "platform/dataset/ClientDataset.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;

namespace {

QString pdfText(const QString &path)
{
    QProcess p;
    // -layout keeps columns on their lines, and "-" sends the text to standard output. If the tool
    // is missing or takes longer than 30 s, the output is empty and the following contains checks
    // fail.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// The command prepares the store as a launch from the window does (made and filled from the
// ledger while empty) and prints it; what was typed in the store since prints as typed; a damaged
// store stops the window's launch with the reason shown.
TEST(Annex24Launch, CommandPreparesThenPrintsTheStoreAndADamagedStoreStopsTheWindowsLaunch)
{
    QTemporaryDir dir;
    demo::DemoGenerator(dir.path()).run();
    // VORP_DIR is set before the module and the store path are built, and cleared at the end of
    // the test.
    qputenv("VORP_DIR", dir.path().toUtf8());
    Tdm module;
    const QString store = RETORNA_DIRETORIO(QStringLiteral("D")) + annexes::CvIn13Tc24Layout::FileName;
    // The store must not exist yet, so that the run below shows it being created.
    ASSERT_FALSE(QFile::exists(store));

    QTemporaryDir out;
    BatchReport::Options options;
    options.annexId = QStringLiteral("LC101/24");
    options.month = 12;
    options.out = QDir(out.path()).filePath(QStringLiteral("a24.pdf"));
    // The command run must yield exactly one entry, and afterwards the store file must exist.
    ASSERT_EQ(BatchReport::run(options, module.Exercicio.toInt()).size(), 1);
    ASSERT_TRUE(QFile::exists(store));
    QString text = pdfText(options.out);
    EXPECT_TRUE(text.contains(QStringLiteral("333101 - Participações Societárias"))) << text.left(800).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TOTAL GERAL")));

    {
        // The store is opened as a dataset, NRTITULO of its first record is changed, and the
        // result is written back to the same file.
        dataset::ClientDataset ds;
        annexes::CvIn13Tc24Layout::load(ds, RETORNA_DIRETORIO(QStringLiteral("D")));
        ds.first();
        ds.edit();
        ds.fieldByName(QStringLiteral("NRTITULO")).setAsString(QStringLiteral("TIT-0042"));
        ds.post();
        ds.saveToFile(store);
    }
    ASSERT_EQ(BatchReport::run(options, module.Exercicio.toInt()).size(), 1);
    EXPECT_TRUE(pdfText(options.out).contains(QStringLiteral("TIT-0042")));

    {
        // Plain bytes replace the dataset file, so the next load cannot read it.
        QFile f(store);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("danificado");
    }
    RecordingDialogs dialogs;
    // Recording dialogs capture the message instead of showing it. They are removed again right
    // after the call.
    setAppDialogs(&dialogs);
    const bool prepared = openAnnex24ManualEntry(false, QString(), QString(), QStringLiteral("24"), QStringLiteral("2007"),
                                                 QStringLiteral("12"), nullptr);
    setAppDialogs(nullptr);
    EXPECT_FALSE(prepared);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.contains(store)) << dialogs.shown().first().text.toStdString();
    QFile f(store);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The failed open must leave the damaged bytes untouched.
    EXPECT_EQ(f.readAll(), QByteArray("danificado"));
    qunsetenv("VORP_DIR");
}
