/*
 * Tests the annex 24 securities store: the first preparation fills the file CVIN13TC24.XML from
 * the shared database's 333 ledger accounts, and the TFrmAnexo24 report later prints it. Each test
 * gets its own QTemporaryDir, so no file state passes from one test to the next. The shared
 * database does carry over between tests, so any row a test inserts must be deleted and committed
 * again. records() flattens a dataset into one pipe-joined string per record, which lets the
 * freshly prepared dataset and the file reloaded through the layout be checked against the same
 * list, kFilled.
 */
#include "SecuritiesDatabase.h"
#include "annexes/lc101/Anexo24.h"
#include "annexes/lc101/CvIn13Tc24Layout.h"
#include "app/manualentry/CvIn13Tc24Store.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include "platform/db/Query.h"
#include "tests/annexes_lc101/DocumentRows.h"
#include "tests/annexes_lc101/PdfText.h"
#include "tests/support/AnnexFixture.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv;
using annexes::TFrmAnexo24;
using app::CvIn13Tc24Store;
using dataset::ClientDataset;
using tcecv::testing::detailRows;
using tcecv::testing::runAnnex;
using tcecv::testing::SecuritiesDatabase;
using tcecv::testing::textOf;

namespace {

// The account code and title cut to 50 characters, the form in which the store keeps the over-long
// title of 333103; every expectation compares against this cut text.
const QString kLong = QStringLiteral("333103 - Participação na Companhia de Desenvolvimento Regional").left(50);

class SecuritiesStore : public ::testing::Test {
protected:
    QString directory() const { return dir.path() + QDir::separator(); }
    // A new store object on each call, over the same directory and the shared connection; the
    // state lives only in the file, so two calls stand for two launches of the program.
    CvIn13Tc24Store store() const { return CvIn13Tc24Store(directory(), SecuritiesDatabase::shared().connection()); }
    /// The store's records as "grupo/codigo|empresa|acoes|nominal|anterior|inscricao|baixa|atual".
    static QStringList records(ClientDataset &ds)
    {
        QStringList out;
        // Currency fields go through asCurrency().toString(), which has no thousands separator and
        // no fixed decimals; that is why kFilled reads 650 and 1000 and not 650,00 and 1.000,00.
        for (ds.first(); !ds.eof(); ds.next()) {
            QStringList cells{ds.fieldByName(QStringLiteral("VINGRUPO")).asString() + u'/'
                                  + ds.fieldByName(QStringLiteral("VINCODIGO")).asString(),
                              ds.fieldByName(QStringLiteral("NMEMPRESA")).asString(),
                              ds.fieldByName(QStringLiteral("QTACOES")).asString()};
            // The fixed order of the five amounts, nominal, previous, inscribed, written off and
            // closing, gives the layout of every string in kFilled.
            for (const char *f : {"VLNOMINAL", "VLSALDOANTERIOR", "VLINSCRICAO", "VLBAIXA", "VLSALDOATUAL"})
                cells << ds.fieldByName(QString::fromLatin1(f)).asCurrency().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList fileRecords()
    {
        ClientDataset ds;
        // Loads the file afresh through the layout, apart from any dataset that prepare filled; a
        // match here proves the records were written to disk.
        annexes::CvIn13Tc24Layout::load(ds, directory());
        return records(ds);
    }
    QTemporaryDir dir;
};

// Traced from the ledger: 333101 opens at 500, takes D 200 and C 50, so previous 500, inscribed
// 200, written off 50 and closing 500+200-50=650. 333102 has only movement, so it opens at 0 and
// closes at 80. 333103 opens at 1000 and takes C 100, so it closes at 900. 321101 is not a 333
// account and is left out.
const QStringList kFilled{
    QStringLiteral("005/001|333101 - Ações Cia Saneamento|1|200|500|200|50|650"),
    QStringLiteral("005/001|333102 - Cotas de fundo|1|80|0|80|0|80"),
    QStringLiteral("005/002|") + kLong + QStringLiteral("|1|0|1000|0|100|900"),
    QStringLiteral("006/002|333104 - Debêntures|1|300|300|0|0|300"),
};

} // namespace

// First launch: the file is made and filled, one record per vínculo pair and 333 account; the
// year's debits replace the nominal value; an account with movement only opens at 0; a title
// longer than the company field is found again as stored and does not come in twice.
TEST_F(SecuritiesStore, FirstPreparationFillsFromTheLedgerAndSaves)
{
    ClientDataset ds(QStringLiteral("dsXML"));
    // true means this call created and filled the file.
    EXPECT_TRUE(store().prepare(ds));
    EXPECT_EQ(records(ds), kFilled);
    EXPECT_EQ(fileRecords(), kFilled);
}

// Later launches keep the store as it is, whatever the ledger now holds.
TEST_F(SecuritiesStore, SecondPreparationKeepsTheStore)
{
    ClientDataset first;
    store().prepare(first);
    first.close();
    db::Query q(SecuritiesDatabase::shared().connection());
    // Adds a new 333 account after the file exists; if the store were refilled, a fifth record
    // would appear.
    q.exec(QStringLiteral("INSERT INTO CONDIA (BALCO, TITCO, DATAE, DEBIT, CREDI, VINGRUPO, VINCODIGO) "
                          "VALUES ('333105', 'Nova', DATE '2007-09-01', 10, 0, '005', '001')"));
    ClientDataset again;
    const bool made = store().prepare(again);
    // The row is removed and committed before any expectation runs, so the shared database returns
    // to its fixture state for the tests that follow.
    q.exec(QStringLiteral("DELETE FROM CONDIA WHERE BALCO = '333105'"));
    SecuritiesDatabase::shared().connection().commit();
    EXPECT_FALSE(made);
    EXPECT_EQ(records(again), kFilled);
}

// A damaged store is reported naming the file and left byte for byte; the report does not print.
TEST_F(SecuritiesStore, DamagedFileIsReportedAndKept)
{
    const QString path = directory() + QStringLiteral("CVIN13TC24.XML");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A cut-off header that no parser can read; the inner scope closes the file before prepare
        // opens it.
        f.write("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>");
    }
    ClientDataset ds;
    // A try/catch is used instead of EXPECT_THROW so the error's kind and text can be inspected.
    try {
        store().prepare(ds);
        ADD_FAILURE() << "a damaged store was read";
    } catch (const dataset::DatasetError &e) {
        EXPECT_TRUE(e.isFileProblem());
        EXPECT_TRUE(e.message().contains(path));
        EXPECT_TRUE(e.message().contains(QStringLiteral("O arquivo foi mantido como está.")));
    }
    frame::AnnexContext context = SecuritiesDatabase::shared().context();
    context.dataDirectory = directory();
    // Through its context the report reads the same directory, so it meets the damaged file and
    // throws too.
    EXPECT_THROW(runAnnex<TFrmAnexo24>(context, 12), dataset::DatasetError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exact bytes written above, which shows that neither prepare nor the report rewrote the
    // file.
    EXPECT_EQ(f.readAll(), QByteArray("<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS>"));
}

// The report prints the file by company and title; the group filter is exact, a code counts only
// with a group; totals print zeros; the PDF holds label, title, month and grand total.
TEST_F(SecuritiesStore, ReportPrintsTheStoreFiltered)
{
    ClientDataset ds;
    store().prepare(ds);
    ds.close();
    // The first column, ppDBText2, holds the company and keys the detail rows; index 2 is the
    // quantity and the amounts follow it.
    const QStringList columns{"ppDBText2", "ppDBText1", "ppDBText3", "ppDBText4", "ppDBText5", "ppDBText6", "ppDBText7", "ppDBText8"};
    // Group "" with code "002" shows that a code alone filters nothing. Group "00" shows the match
    // is exact and not a prefix. 730,00 is 650+80, the two 005/001 records.
    const struct {
        const char *group, *code;
        QStringList companies;
        const char *totalAtual;
    } cases[] = {
        {"", "", {"333101 - Ações Cia Saneamento", "333102 - Cotas de fundo", kLong, "333104 - Debêntures"}, "1.930,00"},
        {"005", "001", {"333101 - Ações Cia Saneamento", "333102 - Cotas de fundo"}, "730,00"},
        {"", "002", {"333101 - Ações Cia Saneamento", "333102 - Cotas de fundo", kLong, "333104 - Debêntures"}, "1.930,00"},
        {"00", "", {}, "0,00"},
    };
    for (const auto &c : cases) {
        frame::AnnexContext context = SecuritiesDatabase::shared().context(QString::fromUtf8(c.group), QString::fromUtf8(c.code));
        context.dataDirectory = directory();
        auto form = runAnnex<TFrmAnexo24>(context, 12);
        const report::Document &doc = form->lastDocument();
        QStringList companies;
        for (const QStringList &row : detailRows(doc, columns.first(), columns))
            companies << QString(row[0]).replace(u'\n', u' ');
        QStringList expected;
        for (const QString &e : c.companies)
            expected << e;
        EXPECT_EQ(companies, expected) << c.group << "/" << c.code;
        EXPECT_EQ(textOf(doc, doc.pageCount() - 1, "ppDBCalc6"), c.totalAtual) << c.group << "/" << c.code;
    }

    frame::AnnexContext context = SecuritiesDatabase::shared().context();
    context.dataDirectory = directory();
    auto form = runAnnex<TFrmAnexo24>(context, 12);
    const report::Document &doc = form->lastDocument();
    QStringList totals;
    for (int i = 1; i <= 6; ++i)
        totals << textOf(doc, doc.pageCount() - 1, QStringLiteral("ppDBCalc%1").arg(i));
    // Sums over the four records: count 4, nominal 200+80+0+300=580, previous 500+0+1000+300=1800,
    // inscribed 200+80=280, written off 50+100=150, closing 650+80+900+300=1930.
    EXPECT_EQ(totals, QStringList({"4", "580,00", "1.800,00", "280,00", "150,00", "1.930,00"}));
    const QList<QStringList> lines = detailRows(doc, columns.first(), columns);
    ASSERT_EQ(lines.size(), 4);
    // Row 1 is 333102 in company order; mid(2) skips the company and the column before the
    // quantity.
    EXPECT_EQ(lines[1].mid(2), QStringList({"1", "80,00", "0,00", "80,00", "0,00", "80,00"}));

    // A separate run that renders the PDF and extracts its text; the month 12 and the year 2007 of
    // the context produce "Dezembro/2007".
    const QString text = tcecv::testing::annexPdfText(context, 12, [](const frame::AnnexContext &c) {
        return std::make_unique<TFrmAnexo24>(c);
    });
    EXPECT_TRUE(text.contains(QStringLiteral("ANEXO 24")));
    EXPECT_TRUE(text.contains(QStringLiteral("DEMONSTRATIVO DA CONTA \"VALORES\" INSCRITOS NO ATIVO PERMANENTE")));
    EXPECT_TRUE(text.contains(QStringLiteral("Dezembro/2007")));
    EXPECT_TRUE(text.contains(QStringLiteral("1.930,00")));
}
