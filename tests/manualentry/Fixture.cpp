/*
 * Sets up each manual-entry test. SetUp writes line definitions into CVE1 for annexes 8, 9 and 1,
 * commits them, builds the CvIn14Store over the ARQ2007 data directory and installs recorded
 * dialogs. The helpers type one line's month amounts and save them, and they format a month as
 * text from a dataset or from the file itself. Each test therefore compares text lines.
 */
#include "Fixture.h"
#include "app/manualentry/CvIn14Layout.h"
#include "app/manualentry/YearToDate.h"
#include "app/shell/AppDialogs.h"
#include "platform/db/Query.h"
#include <QDir>

namespace tcecv::app::testing {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;

void ManualEntryTest::SetUp()
{
    connection.open(inst.params());
    tcecv::db::Query q(connection);
    q.prepare(QStringLiteral("INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO, GRUPO) VALUES (:A, :O, :N, '', :G)"));
    // Annex 1 holds one line too, so tests on annexes 8 and 9 also show that other annexes'
    // definitions are left out.
    const struct { const char *anexo; int ordem; const char *nome; int grupo; } lines[] = {
        {"8", 1, "Salário ou Vencimento Bruto", 1}, {"8", 2, "Substituições", 1}, {"8", 3, "Encargos Patronais", 2},
        {"9", 1, "Capacitação de RH", 1}, {"9", 2, "Transporte Escolar", 2}, {"1", 1, "Receita", 1}};
    for (const auto &l : lines) {
        q.bind(QStringLiteral("A"), QString::fromLatin1(l.anexo));
        q.bind(QStringLiteral("O"), l.ordem);
        q.bind(QStringLiteral("N"), QString::fromUtf8(l.nome));
        q.bind(QStringLiteral("G"), l.grupo);
        q.exec();
    }
    // The definitions are committed before the store is built on this connection.
    connection.commit();
    store = std::make_unique<CvIn14Store>(dataDirectory(), connection);
    setAppDialogs(&dialogs);
}

void ManualEntryTest::TearDown()
{
    setAppDialogs(nullptr);
    // Every queued dialog answer must be used. A leftover answer fails the test.
    EXPECT_FALSE(dialogs.hasPendingAnswers());
}

QString ManualEntryTest::dataDirectory() const
{
    // The path ends with a separator.
    return inst.path(QStringLiteral("ARQ2007")) + QDir::separator();
}

void ManualEntryTest::type(ClientDataset &ds, const MonthKey &k, int item, qint64 emp, qint64 liq, qint64 pag)
{
    // The row must exist. The ASSERT returns from this helper only, not from the calling test.
    ASSERT_TRUE(ds.locate(QStringLiteral("ITEM"), item));
    ds.edit();
    // Amounts are whole reais scaled to Currency units: 100 becomes 100 * Currency::Scale.
    ds.fieldByName(QStringLiteral("EMPMES")).setAsCurrency(Currency::fromScaled(emp * Currency::Scale));
    ds.fieldByName(QStringLiteral("LIQMES")).setAsCurrency(Currency::fromScaled(liq * Currency::Scale));
    ds.fieldByName(QStringLiteral("PAGMES")).setAsCurrency(Currency::fromScaled(pag * Currency::Scale));
    // The year-to-date fields are recalculated from the new month amounts before the row is posted
    // and the month is saved.
    YearToDate::updateRow(ds);
    ds.post();
    store->saveMonth(ds, k);
}

QStringList ManualEntryTest::monthOf(ClientDataset &ds)
{
    QStringList out;
    // For each row, each measure is written as ANT/MES/ANO, the measures are joined with "|", and
    // the item comes first.
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList parts;
        for (const auto &m : CvIn14Layout::measures())
            parts << ds.fieldByName(m.ant).asCurrency().toString() + u'/' + ds.fieldByName(m.mes).asCurrency().toString()
                    + u'/' + ds.fieldByName(m.ano).asCurrency().toString();
        out << ds.fieldByName(QStringLiteral("ITEM")).asString() + u':' + parts.join(u'|');
    }
    return out;
}

QStringList ManualEntryTest::fileMonth(const MonthKey &k)
{
    // Read as the report reads it: the file's own fields, the index, the filter.
    ClientDataset ds(QStringLiteral("leitura"));
    // A new dataset, with the same index and month filter the report uses, reads the file, so the
    // result shows what was saved and not what is in memory.
    ds.addIndexDef(CvIn14Layout::IndexName, CvIn14Layout::IndexFields);
    ds.setIndexName(CvIn14Layout::IndexName);
    ds.setFilter(CvIn14Layout::monthFilter(k));
    ds.setFiltered(true);
    ds.loadFromFile(storePath());
    return monthOf(ds);
}

} // namespace tcecv::app::testing
