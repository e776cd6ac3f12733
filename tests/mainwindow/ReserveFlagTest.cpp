/*
 * Tests the "che" check box, which shows and keeps the VINCULO key of the [BALANCETE] section in
 * zurozur.ini. The window reads the key on start-up and writes it back when it is destroyed. Only
 * the exact value TRUE, or a missing file or key, leaves the box checked, with a black caption.
 * Lower-case "true" counts as unchecked, shown in red, and is written back as FALSE.
 */
#include "WindowRig.h"
#include "app/config/IniFile.h"
#include "tests/support/QtPrinters.h"
#include <QCheckBox>
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using namespace tcecv::testing;
using namespace Qt::StringLiterals;

namespace {

// Reads the flag from the file after the window is gone, so the result is what its destruction
// wrote.
QString writtenFlag(const YearInstallation &inst)
{
    return IniFile::load(inst.path(u"zurozur.ini"_s)).value(u"BALANCETE"_s, u"VINCULO"_s);
}

} // namespace

// Each case gives the file content, or null for no file, with the expected box state, caption and
// written value.
TEST(ReserveFlag, ZurozurAbsentTrueAndLowerCaseTrue)
{
    struct Case {
        const char *content; // null: no file
        bool checked;
        QString caption;
        QString writtenBack;
    } cases[] = {
        {nullptr, true, u"Entra nos Anexos"_s, u"TRUE"_s},
        {"[BALANCETE]\r\nVINCULO=TRUE\r\n", true, u"Entra nos Anexos"_s, u"TRUE"_s},
        {"[BALANCETE]\r\nVINCULO=true\r\n", false, u"Não Entra nos Anexos"_s, u"FALSE"_s},
        {"[OUTRA]\r\nX=1\r\n", true, u"Entra nos Anexos"_s, u"TRUE"_s}, // key absent: TRUE
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content ? c.content : "absent");
        // Each case gets a fresh installation, so no case sees a file written by the one before.
        YearInstallation inst;
        if (c.content) {
            QFile f(inst.path(u"zurozur.ini"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        {
            Tdm dataModule;
            RecordingDialogs dialogs;
            // Dialogs are recorded so the test can show that reading the flag displays no message.
            setAppDialogs(&dialogs);
            FrmPrincipalCV window(u"maria"_s);
            window.FormCreate();
            window.FormShow();
            EXPECT_EQ(window.che->isChecked(), c.checked);
            EXPECT_EQ(window.che->text(), c.caption);
            EXPECT_EQ(window.che->palette().color(QPalette::WindowText), c.checked ? QColor(Qt::black) : QColor(Qt::red));
            EXPECT_TRUE(dialogs.shown().isEmpty());
            // The recorder is removed before the window and the dialogs go out of scope.
            setAppDialogs(nullptr);
        } // FormDestroy
        // Checked after the block closes: the value is written only when the window is destroyed.
        EXPECT_EQ(writtenFlag(inst), c.writtenBack);
    }
}

// A click toggles the flag and its caption, and the new value survives into a second window. The
// first click writes FALSE. The second window starts unchecked, and clicking it writes TRUE.
TEST(ReserveFlag, ClickingTheFlagChangesCaptionAndWhatIsKept)
{
    YearInstallation inst;
    {
        Tdm dataModule;
        FrmPrincipalCV window(u"maria"_s);
        window.FormCreate();
        window.FormShow();
        window.che->click();
        EXPECT_EQ(window.che->text(), u"Não Entra nos Anexos"_s);
    }
    EXPECT_EQ(writtenFlag(inst), u"FALSE"_s);
    {
        Tdm dataModule;
        FrmPrincipalCV window(u"maria"_s);
        window.FormCreate();
        window.FormShow();
        EXPECT_FALSE(window.che->isChecked());
        window.che->click();
        EXPECT_EQ(window.che->text(), u"Entra nos Anexos"_s);
    }
    EXPECT_EQ(writtenFlag(inst), u"TRUE"_s);
}
