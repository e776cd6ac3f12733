/*
 * Checks that a typed amount is read the same way whether it is typed into a grid cell or arrives
 * in an imported spreadsheet line. For each entry of kCases the test opens the anexo 8 window for
 * January 2007 and types the text into the Empenhado cell. It then writes the same text into a
 * CSV, parses it with AmountsCsv and imports it through the window, resetting the month before the
 * next case. Two further tests give the store file damaged or foreign contents. Each expects a
 * Portuguese message that names the file and leaves the file as it was.
 */
#include "Fixture.h"
#include "app/manualentry/AmountsCsv.h"
#include "app/manualentry/EducationManualEntry.h"
#include "app/manualentry/TFrmDigitacaoIN14.h"
#include "app/data/Tdm.h"
#include "app/shell/ErrorHandler.h"
#include "platform/dataset/DatasetError.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QFile>
#include <QTemporaryDir>

using namespace tcecv::app;
using namespace tcecv::app::testing;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;

namespace {

// Grid column of Empenhado; columns 0 and 1 hold Item and Especificação.
constexpr int ColEmpenhado = 2;

/// A typed text and what is stored for it (Currency::toString), or null when it is refused.
struct TypedCase {
    // The text exactly as it reaches setData and the CSV field.
    const char *typed;
    // Expected Currency::toString() of the stored value; null means both readers refuse the text
    // and nothing is stored.
    const char *stored;
};

// Read as a Brazilian accountant types: "." groups thousands, "," starts at most two decimals.
const TypedCase kCases[] = {
    {"1.234", "1234"},
    {"1.234,5", "1234.5"},
    {"1.234,56", "1234.56"},
    {"1234", "1234"},
    {"1.234.567,89", "1234567.89"},
    {"0,12345", nullptr},
    {"1.23", nullptr},
    {"1234.56", nullptr},
    {"1,234.5", nullptr},
    {"12.34.5", nullptr},
    {"12,3,4", nullptr},
    {"-1.234,56", "-1234.56"},
    {"(1.234,56)", "-1234.56"},
    {"", "0"},
    {" 7,5 ", "7.5"},
};

class TypedAmountTest : public ManualEntryTest {
protected:
    // Returns a window on anexo 8, 2007, month 1 that the caller owns and closes; anexo, ano and
    // mes are filled before prepare() and show().
    std::unique_ptr<TFrmDigitacaoIN14> open()
    {
        auto w = std::make_unique<TFrmDigitacaoIN14>(*store);
        w->anexo = QStringLiteral("8");
        w->ano = QStringLiteral("2007");
        w->mes = QStringLiteral("1");
        w->prepare();
        w->show();
        return w;
    }
    // Holds the CSV written for each case; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir csvDir;
};

} // namespace

TEST_F(TypedAmountTest, TheGridAndTheImportReadTheSameTexts)
{
    ErrorHandler::install();
    for (const TypedCase &c : kCases) {
        const QString typed = QString::fromUtf8(c.typed);
        // Tags every failure in this iteration with the typed text, since all cases run inside one
        // test.
        SCOPED_TRACE(c.typed);

        // Typed in the grid.
        dialogs.clear();
        {
            auto w = open();
            // setData returns false for a refused text, so acceptance must match whether a stored
            // value is expected.
            const bool accepted = w->gridModel()->setData(w->gridModel()->index(0, ColEmpenhado), typed);
            EXPECT_EQ(accepted, c.stored != nullptr);
            // Row 0 of the grid is item 1, so the dataset's first record holds the EMPMES written
            // by the edit.
            w->ClientDataset1.first();
            const Currency value = w->ClientDataset1.fieldByName(QStringLiteral("EMPMES")).asCurrency();
            if (c.stored) {
                EXPECT_EQ(value.toString(), QString::fromLatin1(c.stored));
                EXPECT_TRUE(dialogs.shown().isEmpty());
            } else {
                // A refused text leaves EMPMES at the default Currency and shows exactly one
                // dialog, which quotes the text trimmed.
                EXPECT_EQ(value, Currency()) << "nothing stored";
                ASSERT_EQ(dialogs.shown().size(), 1);
                EXPECT_EQ(dialogs.shown().at(0).text,
                          QStringLiteral("Número inválido favor redigitá-lo!\nValor digitado: \"%1\"").arg(typed.trimmed()));
            }
            w->close();
        }

        // The same text in a spreadsheet line: all lines imported or none.
        const QByteArray line = "Item;Empenhado;Liquidado;Pago\n2;5;0;0\n1;" + typed.toUtf8() + ";0;0\n";
        const AmountsCsv csv = AmountsCsv::parse(line);
        if (c.stored) {
            ASSERT_TRUE(csv.problems().isEmpty()) << csv.problems().join(u'\n').toStdString();
            // Both data lines survive, the case being the second, at index 1.
            ASSERT_EQ(csv.lines().size(), 2u);
            EXPECT_EQ(csv.lines().at(1).empenhado.toString(), QString::fromLatin1(c.stored));
        } else {
            EXPECT_EQ(csv.problems(), QStringList{QStringLiteral("linha 3: \"%1\" não é um número").arg(typed.trimmed())});
            // The parser still keeps the good line for item 2, yet the import below must drop it
            // as well.
            EXPECT_EQ(csv.lines().size(), 1u);
        }
        dialogs.clear();
        const QString path = csvDir.filePath(QStringLiteral("valores.csv"));
        {
            // The inner scope destroys the QFile, closing it so the bytes are on disk before the
            // import opens the path.
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(line);
        }
        auto w = open();
        // Replaces the file chooser so the button imports the file just written; path outlives the
        // window, which is declared after it.
        w->chooseImportFile = [&] { return path; };
        w->btnImportacao->click();
        const QStringList month = fileMonth(key("8", 1));
        if (c.stored) {
            // The first '|' group of a fileMonth line is Empenhado; with nothing carried from an
            // earlier month it reads 0, the stored value and the same value again, e.g.
            // 1:0/1234.5/1234.5.
            EXPECT_EQ(month.first(), QStringLiteral("1:0/%1/%1|0/0/0|0/0/0").arg(QString::fromLatin1(c.stored)));
        } else {
            EXPECT_EQ(month.first(), QStringLiteral("1:0/0/0|0/0/0|0/0/0"));
            EXPECT_EQ(month.at(1), QStringLiteral("2:0/0/0|0/0/0|0/0/0")) << "the good line is not imported either";
        }
        w->close();
        // prepareMonth then restartMonth on a scratch dataset rebuild January for anexo 8, so the
        // next case starts from the zeros its expectations assume.
        ClientDataset reset;
        store->prepareMonth(reset, key("8", 1));
        store->restartMonth(reset, key("8", 1));
    }
}

TEST_F(TypedAmountTest, ADamagedStoreIsAPortugueseWarningNamingTheFile)
{
    ErrorHandler::install();
    {
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?><DATAPACKET version=\"1\"><METADATA>");
    }
    Tdm module;
    openEducation0809ManualEntry(QStringLiteral("8"), QStringLiteral("2007"), QStringLiteral("1"), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto &shown = dialogs.shown().at(0);
    EXPECT_EQ(shown.icon, Dialogs::Icon::Warning);
    // Column 55 is the length of the written text (21 for the XML declaration, 24 for the
    // DATAPACKET tag, 10 for METADATA), where the content stops.
    EXPECT_EQ(shown.text, QStringLiteral("O arquivo \"%1\" está danificado ou incompleto e não pode ser lido (o conteúdo "
                                         "termina antes do fim, linha 1, coluna 55). O arquivo foi mantido como está.")
                              .arg(storePath()));
}

TEST_F(TypedAmountTest, AStoreWithOtherFieldsNamesTheFileAndTheMissingField)
{
    ErrorHandler::install();
    // Writes a valid dataset with only CODIGO and ANO to the store path and keeps its bytes, to
    // show afterwards that the failed open left the file untouched.
    const QByteArray foreign = [&] {
        ClientDataset other;
        other.addField({QStringLiteral("CODIGO"), tcecv::dataset::FieldType::Integer});
        other.addField({QStringLiteral("ANO"), tcecv::dataset::FieldType::String, 4});
        other.createDataSet();
        other.saveToFile(storePath());
        QFile f(storePath());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    ClientDataset ds;
    try {
        store->prepareMonth(ds, key("8", 1));
        // Reached only when prepareMonth returns instead of throwing.
        ADD_FAILURE() << "no error";
    } catch (const tcecv::dataset::DatasetError &e) {
        EXPECT_TRUE(e.isFileProblem());
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("O arquivo \"%1\" não é um arquivo de valores digitados dos "
                                                          "anexos 08 e 09: faltam os campos ANEXO, MES, GRUPO")
                                               .arg(storePath())))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("O arquivo foi mantido como está.")));
    }
    QFile f(storePath());
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), foreign);
}
