/*
 * Implements the Education9Test fixture on top of one shared database that holds the fiscal-year
 * 2004 rows from kFixture. SetUp points the application's dialogs at the recording member and
 * zeroes both variants' line counters, and TearDown detaches the dialogs again. context() takes an
 * AnnexContext from the shared connection, sends the working files to the test's own temporary
 * directory and answers yes/no questions from `answers`, logging each one in `asked`. monthRows
 * and typeValue read and edit that working file through a ClientDataset, so they only see what an
 * annex form has already written there.
 */
#include "Education9Fixture.h"
#include "app/shell/AppDialogs.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/TypedAmount.h"
#include "platform/report/DisplayFormat.h"
#include "tests/support/AnnexFixture.h"
#include "tests/support/SharedFixture.h"

namespace tcecv::testing {

namespace {

// Fiscal year 2004. Items: 1 teachers' pay ('FM'); 2 and 4 other FUNDEF expenses ('FO'); 3 an
// extra-budget 'FO' item of unit 0201; 5 outside FUNDEF. Commitments by DATAE (09(a)) and
// payments by DTPAG (09(b)); FUNDEF revenue 1724 and 1325/'FU', and a 1325 of other resources.
//
// March, reserve entering: line 1 = 1000; line 17 (4._.__.52%) = 200 + 1000 (reserve 7) and the
// same on the item's own line; line 26 (3.3.90.32%) = 300, with no line of its own; the unit's
// line 50; the item with an apostrophe in its element's name 0 (it spends in May). A = 10.100,00,
// B = 15.100,00. Payments in March: 800 on item 1, 150 on item 2's equipment.
const char *const kFixture = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE)
  VALUES ('2004', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'Vila Nova', 'JOÃO DA SILVA', 'CONTADOR',
          'MARIA SOUZA', 'PREFEITA');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('4.4.90.52.00', 'EQUIPAMENTOS E MATERIAL PERMANENTE');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.32.01', 'MATERIAL DIDÁTICO');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.01', 'MATERIAL D''ÁGUA');
INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.39.01', 'OUTROS SERVIÇOS');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '005', '03', '0200503', 'FUNDO DO ENSINO FUNDAMENTAL');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO) VALUES (1, 'N', 'FM');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO) VALUES (2, 'N', 'FO');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO, CODLO) VALUES (3, 'S', 'FO', '0200503');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO) VALUES (4, 'N', 'FO');
INSERT INTO DESDIS (FICHA, EXTRA, TIPO) VALUES (5, 'N', 'PR');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 0, 'OR', 1, 1, DATE '2004-03-10', 1000.00, '3.1.90.11.01');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 0, 'OR', 1, 2, DATE '2004-04-05', 500.00, '3.1.90.11.01');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 0, 'OR', 2, 3, DATE '2004-03-15', 200.00, '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 0, 'OR', 2, 4, DATE '2004-03-16', 300.00, '3.3.90.32.01');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 0, 'EX', 3, 5, DATE '2004-03-20', 50.00, '3.3.90.39.01');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 0, 'OR', 4, 6, DATE '2004-05-02', 70.00, '3.3.90.30.01');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 0, 'RD', 2, 7, DATE '2004-03-18', 1000.00, '4.4.90.52.00');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 0, 'OR', 5, 8, DATE '2004-03-18', 9999.00, '3.3.90.39.01');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG) VALUES (1, 1, DATE '2004-03-20', 800.00, 800.00, DATE '2004-03-25');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG) VALUES (3, 1, DATE '2004-03-20', 150.00, 150.00, DATE '2004-03-28');
INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG) VALUES (2, 1, DATE '2004-04-20', 500.00, 500.00, DATE '2004-04-25');
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (1, '1724.01.00.00', 'FU');
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (2, '1325.01.02.00', 'FU');
INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (3, '1325.01.01.00', 'PR');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 10000.00, DATE '2004-03-05');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 100.00, DATE '2004-03-31');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 999.00, DATE '2004-03-10');
INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 5000.00, DATE '2004-02-10');
)sql";

// The constructor inserts every kFixture row, so any Year2004 handed out already holds the whole
// year.
struct Year2004 {
    Year2004() { loadHostFixture(db, kFixture); }
    TestDatabase db;
};

} // namespace

tcecv::db::Connection &Education9Test::connection()
{
    // All tests share this one Year2004 through SharedFixture, so the database rows must stay as
    // loaded: tests only change their own working files.
    return SharedFixture<Year2004>::get().db.connection();
}

void Education9Test::SetUp()
{
    tcecv::app::setAppDialogs(&dialogs);
    // lineCounter returns a writable reference, and both variants are zeroed so each test numbers
    // its lines from the start.
    tcecv::annexes::Ensino9::lineCounter(tcecv::annexes::Ensino9Variant::a()) = 0;
    tcecv::annexes::Ensino9::lineCounter(tcecv::annexes::Ensino9Variant::b()) = 0;
}

void Education9Test::TearDown()
{
    // `dialogs` is destroyed with the fixture, so the pointer is cleared before that can leave it
    // dangling.
    tcecv::app::setAppDialogs(nullptr);
}

tcecv::frame::AnnexContext Education9Test::context(bool reserveEnters)
{
    tcecv::frame::AnnexContext c = captureContext(connection());
    c.reserveEnters = reserveEnters;
    c.dataDirectory = dataDirectory();
    // Every question is logged as "caption|text", even one that fails the test. The lambda
    // captures `this`, so the returned context must not outlive the fixture.
    c.askYesNo = [this](const QString &caption, const QString &text) {
        asked << caption + u'|' + text;
        if (answers.isEmpty())
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
        // With no answer queued the question counts as a failure and is answered No (false);
        // otherwise the oldest queued answer is consumed.
        return answers.isEmpty() ? false : answers.takeFirst();
    };
    return c;
}

QString printed(const QVariant &amount)
{
    // A null amount prints as an empty field, which is how EMPANO and PERCE read before they are
    // calculated.
    if (amount.isNull())
        return {};
    // Positive and negative sections share the grouping and two decimals, so 10100 prints as
    // "10.100,00", the form the tests compare against.
    return tcecv::report::DisplayFormat::formatNumber(amount.value<tcecv::dataset::Currency>(),
                                                      QStringLiteral("#,0.00;-#,0.00"));
}

QStringList Education9Test::monthRows(const tcecv::annexes::Ensino9Variant &v, int month, bool totals) const
{
    tcecv::dataset::ClientDataset ds(QStringLiteral("cdsTeste"));
    // Fields and index are set up before loading, so rows come out in index order, which is the
    // report order the tests rely on.
    tcecv::annexes::Cvx9File::defineFields(ds);
    tcecv::annexes::Cvx9File::setIndex(ds);
    // Totals are group 4; the other rows are the groups below it, always limited to the given
    // month.
    ds.setFilter((totals ? QStringLiteral("GRUPO=4 AND MES=") : QStringLiteral("GRUPO<4 AND MES=")) + QString::number(month));
    ds.setFiltered(true);
    file(v).load(ds);
    QStringList out;
    for (ds.first(); !ds.eof(); ds.next()) {
        auto f = [&](const char *n) { return ds.fieldByName(QString::fromLatin1(n)); };
        // Columns follow the header's "GRUPO|LINHA|NOME|QUANT|EMPMES|EMPANO|PERCE" layout, with
        // QUANT raw and the three amounts formatted by printed().
        out << QStringList{f("GRUPO").asString(), f("LINHA").asString(), f("NOME").asString(), f("QUANT").asString(),
                           printed(f("EMPMES").value()), printed(f("EMPANO").value()), printed(f("PERCE").value())}
                   .join(u'|');
    }
    return out;
}

void Education9Test::typeValue(const tcecv::annexes::Ensino9Variant &v, int month, const QString &nome,
                               const char *amount) const
{
    // The first row whose MES and NOME both match gets a new EMPMES and is posted; for example
    // "40,00" is parsed as a typed amount and stored as currency. Later duplicates are left alone
    // because the scan returns at once.
    file(v).update([&](tcecv::dataset::ClientDataset &ds) {
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName(QStringLiteral("MES")).asInteger() == month
                && ds.fieldByName(QStringLiteral("NOME")).asString() == nome) {
                ds.edit();
                ds.fieldByName(QStringLiteral("EMPMES"))
                    .setAsCurrency(*tcecv::dataset::parseTypedAmount(QString::fromUtf8(amount)));
                ds.post();
                return;
            }
        // Reached only when no row of that month has the name, which fails the test instead of
        // passing silently.
        ADD_FAILURE() << "no line " << nome.toStdString();
    });
}

} // namespace tcecv::testing
