/*
 * Checks start-up of the data module and the main window against a throwaway installation. It
 * covers the year read from the ini file and the caption and status panels that FormCreate builds.
 * It also covers the errors raised when the entity table has no row or the ini file is missing or
 * malformed. The last test checks that FormCreate installs the handler that turns an unhandled
 * exception into a single dialog. main selects the offscreen platform and builds the application
 * object before any test runs, because windows and timers need it.
 */
#include "app/config/ConfigError.h"
#include "app/data/AccountingDataError.h"
#include "app/data/Tdm.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/mainwindow/FrmPrincipalCV.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/TcecvApplication.h"
#include "db/HostSchema.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "tests/support/Installation.h"
#include "tests/support/QtPrinters.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;

using tcecv::testing::Installation;

TEST(Startup, OpensTheYearOfVorpIniAndFillsCaptionAndStatusBar)
{
    // The Installation must outlive the Tdm: its constructor sets the environment variable the
    // data module reads, and its destructor unsets it.
    Installation inst;
    Tdm dataModule;
    EXPECT_EQ(dataModule.Exercicio, QStringLiteral("2007"));
    EXPECT_TRUE(dataModule.isConnected());

    // Three users are tried: a named one, an empty one, and one run with a program file present;
    // the window title is checked against whether that file exists.
    struct Case {
        QString user;
        bool programFile;
    } cases[] = {{QStringLiteral("maria"), false}, {QString(), false}, {QStringLiteral("design"), true}};
    for (const Case &c : cases) {
        if (c.programFile) {
            // An empty file of that name is enough to give the versioned caption. It stays in the
            // directory for the rest of the loop, so the program-file case has to come last.
            QFile f(inst.path(QStringLiteral("tcecv8_2007.exe")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        FrmPrincipalCV window(c.user);
        window.FormCreate();
        EXPECT_EQ(window.statusPanel(0), QStringLiteral("Exercício: 2007"));
        EXPECT_EQ(window.statusPanel(2), QStringLiteral("Usuário: ") + c.user);
        // Panel 1 is only checked for the " - " separator, not for an exact text.
        EXPECT_TRUE(window.statusPanel(1).contains(QStringLiteral(" - "))) << window.statusPanel(1).toStdString();
        EXPECT_TRUE(window.Timer1->isActive());
        EXPECT_EQ(window.AnoExercicio, 2007);
        EXPECT_EQ(window.AnoExercicioTexto, QStringLiteral("2007"));
        // MESES is zero-based, so index 2 is the third month.
        EXPECT_EQ(window.MESES.value(2), QStringLiteral("Março"));
        if (c.programFile) {
            EXPECT_TRUE(window.windowTitle().startsWith(QStringLiteral("VORP 8.0 - MODULO TCE-CV - Atualizado dia ")));
            EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (Versão 8.0.0.11)")));
        } else {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Tribunal de Contas do Estado de Corvália"));
        }
    }
}

TEST(Startup, EmptyEntityTableIsNamedNotACrash)
{
    // Passing false leaves CADCLI without its row, so the Tdm constructor must throw an
    // AccountingDataError whose message names the table.
    Installation inst(false);
    try {
        Tdm dataModule;
        FAIL() << "an empty CADCLI was accepted";
    } catch (const AccountingDataError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("CADCLI"))) << e.message().toStdString();
    }
}

TEST(Startup, MissingOrBadVorpIniNamesFileAndKey)
{
    // An empty temporary directory has no ini file at all; the error must name the file and report
    // Ano as the failing key.
    QTemporaryDir empty;
    qputenv("VORP_DIR", empty.path().toUtf8());
    try {
        Tdm dataModule;
        FAIL();
    } catch (const ConfigError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Vorp.ini"))) << e.message().toStdString();
        EXPECT_EQ(e.key(), QStringLiteral("Ano"));
    }
    QFile ini(QDir(empty.path()).filePath(QStringLiteral("Vorp.ini")));
    ini.open(QIODevice::WriteOnly);
    // A two-digit year is the malformed case, and the message must still name the key.
    ini.write("[VORP]\nAno=07\n");
    ini.close();
    try {
        Tdm dataModule;
        FAIL();
    } catch (const ConfigError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Ano"))) << e.message().toStdString();
    }
    // Reset by hand, because no Installation exists here to unset it.
    qunsetenv("VORP_DIR");
}

TEST(Startup, UnhandledErrorsAreTranslatedOnceTheWindowIsCreated)
{
    Installation inst;
    Tdm dataModule;
    RecordingDialogs dialogs;
    // Dialogs are recorded instead of shown; the pointer is cleared at the end so that later tests
    // do not reach the destroyed recorder.
    setAppDialogs(&dialogs);
    FrmPrincipalCV window(QStringLiteral("maria"));
    window.FormCreate();
    EXPECT_TRUE(ErrorHandler::isInstalled());
    // runGuarded returns false when the call throws and true when it completes.
    EXPECT_FALSE(runGuarded([] { throw db::DbError(QStringLiteral("Cannot perform this operation on a closed dataset")); }));
    EXPECT_TRUE(runGuarded([] {}));
    // Abort counts as a failure but adds no dialog, so only the database error accounts for the
    // single recorded dialog.
    EXPECT_FALSE(runGuarded([] { throw Abort{}; }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    // The closed-dataset database error is translated into the program's own message.
    EXPECT_EQ(dialogs.shown().at(0).text, QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    setAppDialogs(nullptr);
}

int main(int argc, char **argv)
{
    // Set before the application object exists, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TcecvApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
