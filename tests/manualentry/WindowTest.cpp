/*
 * Drives the TFrmDigitacaoIN14 entry window through its grid model and buttons. It covers the
 * window's layout and typing, saving when a row is left or the window is closed, restarting a
 * month from the previous one, and importing a CSV. It also covers the handling of a damaged or
 * locked store. The helpers read and write cells as Brazilian-formatted text, and fileMonth shows
 * what reached the store. Dialog answers are queued on dialogs before the click that asks, and
 * dialogs.shown() lists every message in order.
 */
#include "Fixture.h"
#include "app/data/Tdm.h"
#include "app/manualentry/EducationManualEntry.h"
#include "app/manualentry/TFrmDigitacaoIN14.h"
#include "app/manualentry/ValueGrid.h"
#include "platform/dataset/DatasetTableModel.h"
#include "platform/dataset/DatasetFileLock.h"
#include <QFile>
#include <QLockFile>
#include <QHeaderView>
#include <QTemporaryDir>

using namespace tcecv::app;
using namespace tcecv::app::testing;
using tcecv::dataset::ClientDataset;

namespace {

// Grid columns typed into: the headers run Item, Especificação, Empenhado, Liquidado, Pago, so
// Empenhado is 2 and Pago is 4.
constexpr int ColEmpenhado = 2;
constexpr int ColPago = 4;

class WindowTest : public ManualEntryTest {
protected:
    std::unique_ptr<TFrmDigitacaoIN14> open(const char *anexo, int month)
    {
        auto w = std::make_unique<TFrmDigitacaoIN14>(*store);
        w->anexo = QString::fromLatin1(anexo);
        w->ano = QStringLiteral("2007");
        w->mes = QString::number(month);
        w->prepare();
        w->show();
        return w;
    }
    // Display text of a cell, with a comma decimal and two places, e.g. 0,00 or 10,50.
    QString cell(TFrmDigitacaoIN14 &w, int row, int column)
    {
        return w.gridModel()->data(w.gridModel()->index(row, column)).toString();
    }
    // Edits the cell as the grid would; returns false when the text is refused.
    bool typeCell(TFrmDigitacaoIN14 &w, int row, int column, const QString &text)
    {
        return w.gridModel()->setData(w.gridModel()->index(row, column), text);
    }
    // Writes the content to the same file name each time, overwriting the last one, and returns
    // the path for chooseImportFile.
    QString csv(const QByteArray &content)
    {
        const QString path = csvDir.filePath(QStringLiteral("valores.csv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QTemporaryDir csvDir;
};

} // namespace

TEST_F(WindowTest, ShowsTheMonthWithOnlyTheAmountsEditable)
{
    auto w = open("8", 1);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Digitação de Valores"));
    EXPECT_EQ(w->Panel1->text(), QStringLiteral("Digitação de Valores (Instrução Normativa 14/2005 - TCECV)"));
    QStringList titles;
    for (int c = 0; c < w->gridModel()->columnCount(); ++c)
        titles << w->gridModel()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Item", "Especificação", "Empenhado", "Liquidado", "Pago"}));
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("Fechar"));
    EXPECT_EQ(w->btnImportacao->text(), QStringLiteral("Importação"));
    EXPECT_EQ(w->btnReiniciar->text(), QStringLiteral("Iniciar/Reiniciar Mês"));
    EXPECT_EQ(w->gridModel()->rowCount(), 3);
    EXPECT_EQ(cell(*w, 1, 1), QStringLiteral("Substituições"));
    // Item and Especificação (columns 0 and 1) are read-only; the three amount columns are
    // editable.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(bool(w->gridModel()->flags(w->gridModel()->index(0, c)) & Qt::ItemIsEditable), c >= 2) << c;
    // With no close button in the title bar, the window is left through its buttons.
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(WindowTest, ATypedValueSurvivesCloseAndReopen)
{
    {
        auto w = open("8", 1);
        ASSERT_TRUE(typeCell(*w, 0, ColEmpenhado, QStringLiteral("1.234,56")));
        ASSERT_TRUE(typeCell(*w, 0, ColPago, QStringLiteral("10,5")));
        // Fechar saves the month and ends the dialog as Accepted.
        w->btnFechar->click();
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
    auto again = open("8", 1);
    // The stored 1234.56 comes back with its thousands dot, and 10,5 gains a second decimal.
    EXPECT_EQ(cell(*again, 0, ColEmpenhado), QStringLiteral("1.234,56"));
    EXPECT_EQ(cell(*again, 0, ColPago), QStringLiteral("10,50"));
    // The first and third '|' groups are Empenhado and Pago; each reads 0, the month's value and
    // their sum.
    EXPECT_EQ(fileMonth(key("8", 1)).first(), QStringLiteral("1:0/1234.56/1234.56|0/0/0|0/10.5/10.5"));
}

TEST_F(WindowTest, LeavingARowSavesIt)
{
    auto w = open("9", 1);
    // Makes row 0 current so that moving to row 1 afterwards counts as leaving it.
    w->DBGrid1->setCurrentIndex(w->gridModel()->index(0, ColEmpenhado));
    ASSERT_TRUE(typeCell(*w, 0, ColEmpenhado, QStringLiteral("77")));
    EXPECT_EQ(fileMonth(key("9", 1)).first(), QStringLiteral("1:0/0/0|0/0/0|0/0/0")) << "not yet: still on the row";
    w->DBGrid1->setCurrentIndex(w->gridModel()->index(1, ColEmpenhado));
    EXPECT_EQ(fileMonth(key("9", 1)).first(), QStringLiteral("1:0/77/77|0/0/0|0/0/0"));
}

TEST_F(WindowTest, TypingANonNumberShowsAConversionError)
{
    auto w = open("8", 1);
    EXPECT_FALSE(typeCell(*w, 0, ColEmpenhado, QStringLiteral("doze")));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("doze"))) << dialogs.shown().at(0).text.toStdString();
    // The refused edit leaves the cell at zero.
    EXPECT_EQ(cell(*w, 0, ColEmpenhado), QStringLiteral("0,00"));
    w->btnFechar->click();
}

TEST_F(WindowTest, RestartAsksAndRebuildsTheMonthFromThePreviousOne)
{
    // January gets 100 Empenhado for item 1, so that February has a previous month to rebuild
    // from.
    ClientDataset jan;
    store->prepareMonth(jan, key("8", 1));
    type(jan, key("8", 1), 1, 100, 0, 0);
    auto w = open("8", 2);
    ASSERT_TRUE(typeCell(*w, 0, ColEmpenhado, QStringLiteral("5")));

    // Answering No to the restart question keeps February's typed 5.
    dialogs.enqueue(Dialogs::Answer::No);
    w->btnReiniciar->click();
    EXPECT_EQ(cell(*w, 0, ColEmpenhado), QStringLiteral("5,00"));

    // Yes discards the typed 5: the cell shows 0,00 and the stored group carries January's 100,
    // reading 100/0/100.
    dialogs.enqueue(Dialogs::Answer::Yes);
    w->btnReiniciar->click();
    EXPECT_EQ(cell(*w, 0, ColEmpenhado), QStringLiteral("0,00"));
    EXPECT_EQ(fileMonth(key("8", 2)).first(), QStringLiteral("1:100/0/100|0/0/0|0/0/0"));
    // Each click asks once, so there are two messages, and the second again mentions the previous
    // month.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(1).text.contains(QStringLiteral("do mês anterior")));
    w->btnFechar->click();
}

TEST_F(WindowTest, ImportWithABadNumberImportsNothing)
{
    auto w = open("8", 1);
    const QString file = csv("Item;Empenhado;Liquidado;Pago\r\n1;1.000,00;900,00;800,00\r\n2;12,5;abc;0\r\n");
    w->chooseImportFile = [&] { return file; };
    w->btnImportacao->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(QStringLiteral("Nada foi importado")));
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("linha 3: \"abc\" não é um número")))
        << dialogs.shown().at(0).text.toStdString();
    // Neither the grid nor the store received item 1's 1.000,00.
    EXPECT_EQ(cell(*w, 0, ColEmpenhado), QStringLiteral("0,00"));
    EXPECT_EQ(fileMonth(key("8", 1)).first(), QStringLiteral("1:0/0/0|0/0/0|0/0/0"));
    w->btnFechar->click();
}

TEST_F(WindowTest, ImportFillsMatchedItemsAndReportsTheOthers)
{
    auto w = open("8", 1);
    // Items 1 and 3 match grid rows and item 99 does not; the quoted "2,25" is read as 2.25 and
    // the empty Liquidado as 0.
    const QString file = csv("\xEF\xBB\xBFItem;Empenhado;Liquidado;Pago\n1;1.000,00;900;800,5\n3;\"2,25\";;1\n99;1;1;1\n");
    w->chooseImportFile = [&] { return file; };
    w->btnImportacao->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("2 linha(s) importada(s)")));
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("linha 4 (item 99)")));
    EXPECT_EQ(fileMonth(key("8", 1)),
              (QStringList{"1:0/1000/1000|0/900/900|0/800.5/800.5", "2:0/0/0|0/0/0|0/0/0", "3:0/2.25/2.25|0/0/0|0/1/1"}));
    w->btnFechar->click();
}

TEST_F(WindowTest, TheMainWindowHookReportsADamagedStore)
{
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><DATAPACKET version=\"1\"><METADATA>");
    }
    // The same damaged file as in the typed-amount test, here opened through
    // openEducation0809ManualEntry; the message must name the file and the bytes must stay as
    // written.
    Tdm module;
    openEducation0809ManualEntry(QStringLiteral("8"), QStringLiteral("2007"), QStringLiteral("1"), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(storePath())) << dialogs.shown().at(0).text.toStdString();
    QFile f(storePath());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\"?><DATAPACKET version=\"1\"><METADATA>"));
}

TEST_F(WindowTest, ClosingWhenTheStoreCannotBeWrittenKeepsTheTypedValues)
{
    auto w = open("8", 1);
    ASSERT_TRUE(typeCell(*w, 1, ColEmpenhado, QStringLiteral("300")));
    // Holding the lock file next to the store makes the save find it taken, and a wait of 100
    // keeps the failed attempt short.
    QLockFile other(storePath() + QStringLiteral(".lock")); // another workstation saving right now
    ASSERT_TRUE(other.tryLock(0));
    tcecv::dataset::DatasetFileLock::setWaitTimeout(100);

    // The queued No answers the question that comes with the failed close; the window must stay
    // open with the typed 300.
    dialogs.enqueue(Dialogs::Answer::No);
    w->btnFechar->click();
    EXPECT_TRUE(w->isVisible()) << "the window stays with the values";
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("outra estação"))) << dialogs.shown().at(0).text.toStdString();
    EXPECT_EQ(cell(*w, 1, ColEmpenhado), QStringLiteral("300,00"));

    other.unlock();
    // The wait timeout is set on the class, not on one lock, so it is set back to 10000 before the
    // close that must succeed.
    tcecv::dataset::DatasetFileLock::setWaitTimeout(10000);
    w->btnFechar->click();
    EXPECT_FALSE(w->isVisible());
    // Row 1 is item 2, now stored as 0/300/300.
    EXPECT_EQ(fileMonth(key("8", 1))[1], QStringLiteral("2:0/300/300|0/0/0|0/0/0"));
}
