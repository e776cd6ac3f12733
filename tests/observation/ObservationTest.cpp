/*
 * Tests PEDE_OBSERVACAO, which opens the TFRMOBS observation dialog for an INS, anexo, month and
 * year and hands it to a callback that plays the user. The callback types into DBMemo1 and then
 * clicks buttons. BitBtn3 saves, BitBtn1 accepts and BitBtn2 cancels, and the callback returns the
 * dialog's result. Results are checked in CV_OBS through the Tdm connection and in the
 * Pipeline_obs report dataset, while dialogs records every message shown.
 */
#include "app/data/Tdm.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/observation/Observation.h"
#include "app/observation/TFRMOBS.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/TcecvApplication.h"
#include "platform/db/Query.h"
#include "tests/support/Installation.h"
#include "tests/support/QtPrinters.h"
#include <gtest/gtest.h>

using namespace tcecv;
using namespace tcecv::app;
using tcecv::testing::Installation;

namespace {

// Count of matching rows and the text of the last one read, so a duplicate insert shows as more
// than one row.
struct StoredObs {
    int rows = 0;
    QString text;
};

StoredObs stored(Tdm &module, const QString &anexo, int month)
{
    db::Query q(module.Conexao());
    // INS 13 and year 2007 are fixed, matching every call below.
    q.prepare(QStringLiteral("SELECT OBS FROM CV_OBS WHERE INS = '13' AND ANEXO = :A AND ANO = 2007 AND MES = :M"));
    q.bind(QStringLiteral("A"), anexo);
    q.bind(QStringLiteral("M"), month);
    q.exec();
    StoredObs s;
    while (q.next()) {
        ++s.rows;
        s.text = q.value(0).toString();
    }
    return s;
}

// The OBS held in the report dataset's first record, which is what prints.
QString printed(Tdm &module)
{
    module.Pipeline_obs.first();
    return module.Pipeline_obs.value(QStringLiteral("OBS")).toString();
}

class ObservationTest : public ::testing::Test {
protected:
    // The recorder is installed for each test and removed in TearDown, since dialogs is destroyed
    // with the fixture.
    void SetUp() override { setAppDialogs(&dialogs); }
    void TearDown() override { setAppDialogs(nullptr); }
    // Declared before module, so the installation is built first; members are initialized in
    // declaration order.
    Installation inst;
    Tdm module;
    RecordingDialogs dialogs;
};

} // namespace

TEST_F(ObservationTest, SaveInsertsThenUpdatesOneRow)
{
    // The first call finds an empty memo, saves, then accepts.
    bool ok = PEDE_OBSERVACAO(QStringLiteral("13"), QStringLiteral("19"), 6, 2007, nullptr, [](TFRMOBS &d) {
        EXPECT_TRUE(d.DBMemo1->toPlainText().isEmpty());
        d.DBMemo1->setPlainText(QStringLiteral("Pagamentos conferidos.\nSegunda linha: São Tomé"));
        d.BitBtn3->click();
        d.BitBtn1->click();
        return d.result();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(stored(module, QStringLiteral("19"), 6).rows, 1);
    EXPECT_EQ(stored(module, QStringLiteral("19"), 6).text, QStringLiteral("Pagamentos conferidos.\nSegunda linha: São Tomé"));
    EXPECT_EQ(printed(module), QStringLiteral("Pagamentos conferidos.\nSegunda linha: São Tomé"));

    // The second call shows the saved text and overwrites it in the same row.
    ok = PEDE_OBSERVACAO(QStringLiteral("13"), QStringLiteral("19"), 6, 2007, nullptr, [](TFRMOBS &d) {
        EXPECT_EQ(d.DBMemo1->toPlainText(), QStringLiteral("Pagamentos conferidos.\nSegunda linha: São Tomé"));
        d.DBMemo1->setPlainText(QStringLiteral("Revisado"));
        d.BitBtn3->click();
        d.BitBtn1->click();
        return d.result();
    });
    EXPECT_TRUE(ok);
    const StoredObs s = stored(module, QStringLiteral("19"), 6);
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.text, QStringLiteral("Revisado"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ObservationTest, UnsavedTextPrintsOnceAndCancelWritesNothing)
{
    PEDE_OBSERVACAO(QStringLiteral("13"), QStringLiteral("17"), 3, 2007, nullptr, [](TFRMOBS &d) {
        d.DBMemo1->setPlainText(QStringLiteral("guardado"));
        d.BitBtn3->click();
        d.BitBtn1->click();
        return d.result();
    });
    // Accepting without saving sends the text to the report only; the stored "guardado" is kept.
    const bool ok = PEDE_OBSERVACAO(QStringLiteral("13"), QStringLiteral("17"), 3, 2007, nullptr, [](TFRMOBS &d) {
        d.DBMemo1->setPlainText(QStringLiteral("só neste relatório"));
        d.BitBtn1->click();
        return d.result();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(printed(module), QStringLiteral("só neste relatório"));
    EXPECT_EQ(stored(module, QStringLiteral("17"), 3).text, QStringLiteral("guardado"));

    // Cancel on month 4 returns false and writes no row.
    const bool cancelled = PEDE_OBSERVACAO(QStringLiteral("13"), QStringLiteral("17"), 4, 2007, nullptr, [](TFRMOBS &d) {
        d.DBMemo1->setPlainText(QStringLiteral("descartado"));
        d.BitBtn2->click();
        return d.result();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(stored(module, QStringLiteral("17"), 4).rows, 0);
}

TEST_F(ObservationTest, FailedSaveKeepsTheDialogAndTheText)
{
    ErrorHandler::install();
    bool stillOpen = false;
    QString kept;
    PEDE_OBSERVACAO(QStringLiteral("13"), QStringLiteral("19"), 5, 2007, nullptr, [&](TFRMOBS &d) {
        d.DBMemo1->setPlainText(QStringLiteral("texto importante"));
        // A table the host never created makes the save fail.
        module.Conexao().executeImmediate(QStringLiteral("DROP TABLE CV_OBS"));
        d.BitBtn3->click();
        // A result of 0 means the failed save did not close the dialog.
        stillOpen = d.result() == 0;
        kept = d.DBMemo1->toPlainText();
        // Cancel closes the dialog, since the failed save left it open.
        d.BitBtn2->click();
        return d.result();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(kept, QStringLiteral("texto importante"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("CV_OBS"))) << dialogs.shown().at(0).text.toStdString();
}

int main(int argc, char **argv)
{
    // Set before the application is built, so the widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TcecvApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
