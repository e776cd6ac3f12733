/*
 * Drives the manual-entry window TFrmDigitacaoXML over the securities store as a user would, with
 * a fresh file directory for each test. SetUp installs RecordingDialogs so that questions take
 * answers queued by the test instead of blocking, and TearDown removes it and checks that no
 * queued answer went unused. open() sets annex, year and month, then calls prepare(), which fills
 * the store on first use, then show(). The grid model is read through cell(), and fileColumn()
 * reloads the file to show what actually reached disk.
 */
#include "SecuritiesDatabase.h"
#include "annexes/lc101/CvIn13Tc24Layout.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/manualentry/TFrmDigitacaoXML.h"
#include "app/manualentry/ValueGrid.h"
#include "app/shell/AppDialogs.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv;
using app::CvIn13Tc24Store;
using app::TFrmDigitacaoXML;
using dataset::ClientDataset;
using tcecv::testing::SecuritiesDatabase;

namespace {

// Indices into the grid's header order checked in the first test: NRTITULO 2, VLBAIXA 8,
// VLSALDOATUAL 9.
constexpr int ColTitulo = 2;
constexpr int ColBaixa = 8;
constexpr int ColAtual = 9;

class SecuritiesWindow : public ::testing::Test {
protected:
    void SetUp() override { app::setAppDialogs(&dialogs); }
    void TearDown() override
    {
        // Cleared before the fixture and its dialogs member are destroyed, so no later code can
        // reach the destroyed recorder.
        app::setAppDialogs(nullptr);
        // A leftover answer means a question the test expected was never asked.
        EXPECT_FALSE(dialogs.hasPendingAnswers());
    }
    QString directory() const { return dir.path() + QDir::separator(); }
    std::unique_ptr<TFrmDigitacaoXML> open()
    {
        auto w = std::make_unique<TFrmDigitacaoXML>(CvIn13Tc24Store(directory(), SecuritiesDatabase::shared().connection()));
        // These fields must be set before prepare(), which runs with them.
        w->anexo = QStringLiteral("24");
        w->ano = QStringLiteral("2007");
        w->mes = QStringLiteral("12");
        w->prepare();
        w->show();
        return w;
    }
    static QString cell(TFrmDigitacaoXML &w, int row, int column)
    {
        // The model's display text, formatted as the grid shows it, for example "640,00".
        return w.DtsXML()->data(w.DtsXML()->index(row, column)).toString();
    }
    /// A field of the file's records, in the store's order.
    QStringList fileColumn(const char *field)
    {
        ClientDataset ds;
        annexes::CvIn13Tc24Layout::load(ds, directory());
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QString::fromLatin1(field)).asString();
        return out;
    }
    QString csv(const QByteArray &content)
    {
        // The CSV goes inside the temporary directory, so it is removed with it; the path is what
        // chooseImportFile returns.
        const QString path = dir.filePath(QStringLiteral("titulos.csv"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }
    QTemporaryDir dir;
    app::RecordingDialogs dialogs;
};

} // namespace

// Every field of the store under its name, the closing balance kept by the program.
TEST_F(SecuritiesWindow, ShowsEveryFieldOfTheStore)
{
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Digitação de Informações"));
    EXPECT_EQ(w->Panel1->text(), QStringLiteral("Digitação de Informações (TCE-CV)"));
    QStringList titles;
    for (int c = 0; c < w->DtsXML()->columnCount(); ++c)
        titles << w->DtsXML()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, QStringList({"VINGRUPO", "VINCODIGO", "NRTITULO", "NMEMPRESA", "QTACOES", "VLNOMINAL",
                                   "VLSALDOANTERIOR", "VLINSCRICAO", "VLBAIXA", "VLSALDOATUAL"}));
    // The closing balance is computed, so its cell refuses edits.
    EXPECT_FALSE(w->DtsXML()->flags(w->DtsXML()->index(0, ColAtual)) & Qt::ItemIsEditable);
    EXPECT_EQ(w->btnImportacao->text(), QStringLiteral("Importação"));
    EXPECT_EQ(w->btnIniciar->text(), QStringLiteral("Iniciar/Reiniciar"));
    EXPECT_EQ(w->btnFechar->text(), QStringLiteral("Fechar"));
}

// A value typed is in the file once the user leaves its row, the closing balance recomputed;
// one typed in the last row reaches the file on "Fechar".
TEST_F(SecuritiesWindow, TypedValuesAreSavedOnLeavingTheRowAndOnClosing)
{
    auto w = open();
    ASSERT_TRUE(w->DtsXML()->setData(w->DtsXML()->index(0, ColBaixa), QStringLiteral("60,00")));
    // Written off goes from 50 to 60: 500+200-60=640. The file still holds 650, because the row is
    // saved only when the user leaves it.
    EXPECT_EQ(cell(*w, 0, ColAtual), QStringLiteral("640,00"));
    EXPECT_EQ(fileColumn("VLSALDOATUAL").first(), QStringLiteral("650"));
    // Moving the current index to row 1 leaves row 0 and writes it, so the file now shows 640.
    w->GridXML->setCurrentIndex(w->DtsXML()->index(1, ColTitulo));
    EXPECT_EQ(fileColumn("VLSALDOATUAL").first(), QStringLiteral("640"));

    ASSERT_TRUE(w->DtsXML()->setData(w->DtsXML()->index(1, ColTitulo), QStringLiteral("T-77")));
    w->btnFecharClick();
    // Row 1 was still current when the window closed, so "Fechar" saved it; row 0's title stays
    // empty.
    EXPECT_EQ(fileColumn("NRTITULO").mid(0, 2), QStringList({"", "T-77"}));
}

// "Iniciar/Reiniciar" asks first; Yes drops what was typed and fills the store from the ledger again.
TEST_F(SecuritiesWindow, RestartAsksThenRefillsFromTheLedger)
{
    auto w = open();
    ASSERT_TRUE(w->DtsXML()->setData(w->DtsXML()->index(0, ColTitulo), QStringLiteral("T-1")));
    // Leaving the row saves T-1 first, so the checks after the two answers really test whether the
    // file was refilled.
    w->GridXML->setCurrentIndex(w->DtsXML()->index(1, ColTitulo));
    dialogs.enqueue(app::Dialogs::Answer::No);
    w->btnIniciarClick();
    EXPECT_EQ(fileColumn("NRTITULO").first(), QStringLiteral("T-1"));
    dialogs.enqueue(app::Dialogs::Answer::Yes);
    w->btnIniciarClick();
    EXPECT_EQ(fileColumn("NRTITULO").first(), QString());
    // A refill gives back the four ledger records of the first launch.
    EXPECT_EQ(fileColumn("NMEMPRESA").size(), 4);
    w->btnFecharClick();
}

// "Importação": each line replaces the security of the same vínculo and company or is added; a
// file with any unreadable value imports nothing and lists the lines.
TEST_F(SecuritiesWindow, ImportReplacesOrAddsSecurities)
{
    auto w = open();
    // A header line and then ';'-separated fields with Brazilian number formats. The first row
    // matches 005/001 and the company of 333101, so it is replaced. 007/001 is new, so it is
    // added. Empty amounts read as zero, so the closing value is 0+1.234,56-0.
    w->chooseImportFile = [&] {
        return csv("Grupo;C\xc3\xb3" "digo;T\xc3\xadtulo;Empresa;A\xc3\xa7\xc3\xb5" "es;Nominal;Anterior;Inscri\xc3\xa7\xc3\xa3o;Baixa\n"
                   "005;001;X-1;333101 - A\xc3\xa7\xc3\xb5" "es Cia Saneamento;120;1.000,00;500,00;200,00;50,00\n"
                   "007;001;Y-9;Banco Regional S.A.;10;;;1.234,56;\n");
    };
    w->btnImportacaoClick();
    EXPECT_EQ(fileColumn("NMEMPRESA"), QStringList({"333101 - Ações Cia Saneamento", "333102 - Cotas de fundo",
                                                    QStringLiteral("333103 - Participação na Companhia de Desenvolvimento Regional").left(50),
                                                    "333104 - Debêntures", "Banco Regional S.A."}));
    EXPECT_EQ(fileColumn("QTACOES").first(), QStringLiteral("120"));
    EXPECT_EQ(fileColumn("VLSALDOATUAL").last(), QStringLiteral("1234.56"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("1 título(s) substituído(s) e 1 incluído(s)")));

    // "1.23" does not parse in the expected number format, so the whole import is refused and the
    // store keeps its five records.
    w->chooseImportFile = [&] { return csv("005;001;X;Outra;1;1.23;0;0;0\n"); };
    w->btnImportacaoClick();
    EXPECT_EQ(fileColumn("NMEMPRESA").size(), 5);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(QStringLiteral("Nada foi importado")));
    EXPECT_TRUE(dialogs.shown().last().text.contains(QStringLiteral("linha 1: \"1.23\" não é um número")));
    w->btnFecharClick();
}
