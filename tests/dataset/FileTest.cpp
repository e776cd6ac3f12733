/*
 * Tests saving to and loading from XML files. The Files fixture builds a twelve-field dataset with
 * three rows that cover every field type, null values, a quote, non-ASCII text and binary data
 * with zero bytes. The tests check the round trip, loading into a dataset with an index and filter
 * already set, independent copies loaded from one file, fields declared before a load that are
 * filled by name, and errors for missing or damaged files.
 */
#include "Rows.h"
#include "platform/dataset/DatasetError.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::column;
using tcecv::dataset::testing::errorOf;

namespace {

class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("CVX9.XML"));
        ds.addField(FieldDef::integer(QStringLiteral("MES")).withRequired());
        ds.addField(FieldDef::integer(QStringLiteral("LINHA")));
        ds.addField(FieldDef::string(QStringLiteral("NOME"), 70));
        ds.addField(FieldDef::floating(QStringLiteral("EMPMES")).withDisplayFormat(QStringLiteral("#,0.00;-#,0.00")));
        ds.addField(FieldDef::currency(QStringLiteral("VALOR")));
        ds.addField(FieldDef::bcd(QStringLiteral("SALDO"), 15, 2));
        ds.addField(FieldDef::date(QStringLiteral("DATAE")));
        ds.addField(FieldDef::timestamp(QStringLiteral("MOMENTO")));
        ds.addField(FieldDef::memo(QStringLiteral("OBS")));
        ds.addField(FieldDef::blob(QStringLiteral("BYTES")));
        ds.addField(FieldDef::boolean(QStringLiteral("ATIVO")));
        ds.addField(FieldDef::largeInt(QStringLiteral("GRANDE")));
        ds.createDataSet();
        // Values follow the field order. VALOR is given as text, BYTES holds zero bytes, and
        // GRANDE is 2^40, which needs more than 32 bits.
        add({3, 2, "ESCOLAS REFORMADAS", 1.5, "1234.5678", "-0.05", QDate(2007, 3, 31), QDateTime(QDate(2007, 3, 31), QTime(23, 59, 58)),
             "linha 1\nlinha 2 çãé", QByteArray("\0\1\2", 3), true, qlonglong(1) << 40});
        // Only the required MES, LINHA and NOME get values. The empty QVariants leave every other
        // field null.
        add({1, 1, "a)DOCENTES HABILITADOS", {}, {}, {}, {}, {}, {}, {}, {}, {}});
        add({3, 1, "O'BRIEN", -2.25, "0.0001", "99.99", QDate(2000, 1, 1), {}, "x", {}, false, -1});
    }
    void add(const QVariantList &values)
    {
        ds.append();
        for (int i = 0; i < values.size(); ++i)
            ds.field(i).setValue(values[i]);
        ds.post();
    }
    QStringList rowsAsText(ClientDataset &d)
    {
        QStringList out;
        for (d.first(); !d.eof(); d.next()) {
            QStringList row;
            for (int i = 0; i < d.fieldCount(); ++i)
                row << d.field(i).asString() + (d.field(i).isNull() ? QStringLiteral("∅") : QString());
            out << row.join(u'|');
        }
        return out;
    }
    QTemporaryDir dir;
    QString path;
    ClientDataset ds;
};

} // namespace

TEST_F(Files, RoundTripKeepsFieldsRowsAndInsertionOrder)
{
    ds.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("MES;LINHA"));
    ds.setIndexName(QStringLiteral("INDICE"));
    ds.setFilter(QStringLiteral("MES = 3"));
    ds.setFiltered(true);
    // The index and filter are active during the save, but the file is expected to hold every row
    // in insertion order.
    ds.saveToFile(path);
    ds.setFiltered(false);
    // Both are cleared so that expected lists all rows in insertion order.
    ds.setIndexName(QString());
    const QStringList expected = rowsAsText(ds);

    ClientDataset loaded;
    loaded.loadFromFile(path);
    EXPECT_EQ(rowsAsText(loaded), expected) << "every row, in insertion order, filter and index not applied";
    ASSERT_EQ(loaded.fieldCount(), ds.fieldCount());
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const FieldDef &a = ds.fieldDef(i);
        const FieldDef &b = loaded.fieldDef(i);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.type, b.type) << a.name.toStdString();
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.precision, b.precision);
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.required, b.required);
        EXPECT_EQ(a.displayFormat, b.displayFormat);
    }
    loaded.first();
    // The VALOR text "1234.5678" was stored exactly as 12345678 scaled.
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("VALOR")).asCurrency(), Currency::fromScaled(12345678));
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("BYTES")).asBytes(), QByteArray("\0\1\2", 3));
    // The display format comes back from the file, and 1.5 prints as "1,50".
    EXPECT_EQ(loaded.fieldByName(QStringLiteral("EMPMES")).displayText(), QStringLiteral("1,50"));
}

TEST_F(Files, LoadAppliesTheIndexAndFilterSetBeforehand)
{
    ds.saveToFile(path);
    ClientDataset q(QStringLiteral("QREMPENHOS"));
    q.setFilter(QStringLiteral("MES=3"));
    q.setFiltered(true);
    q.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("MES;LINHA"));
    q.setIndexName(QStringLiteral("INDICE"));
    q.loadFromFile(path);
    // Only the two MES 3 rows pass the filter, and the index orders them by LINHA: O'BRIEN (1)
    // comes before ESCOLAS REFORMADAS (2).
    EXPECT_EQ(column(q, QStringLiteral("NOME")), (QStringList{"O'BRIEN", "ESCOLAS REFORMADAS"}));
}

TEST_F(Files, IndependentLoadsOfOneFile)
{
    ds.saveToFile(path);
    ClientDataset a, b;
    a.loadFromFile(path);
    b.loadFromFile(path);
    a.first();
    // a drops ESCOLAS REFORMADAS while b edits the single MES 1 row. Neither change shows in the
    // other dataset.
    a.deleteRecord();
    b.setFilter(QStringLiteral("MES = 1"));
    b.setFiltered(true);
    b.edit();
    b.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("mudado em b"));
    b.post();
    EXPECT_EQ(a.recordCount(), 2);
    EXPECT_EQ(column(a, QStringLiteral("NOME")), (QStringList{"a)DOCENTES HABILITADOS", "O'BRIEN"}));
    b.setFiltered(false);
    EXPECT_EQ(column(b, QStringLiteral("NOME")), (QStringList{"ESCOLAS REFORMADAS", "mudado em b", "O'BRIEN"}));

    // Save after deleting matching rows, as the totals step does, and read back.
    a.saveToFile(path);
    ClientDataset c;
    c.loadFromFile(path);
    EXPECT_EQ(c.recordCount(), 2);
}

TEST_F(Files, PersistentFieldsTakeTheFileValuesByName)
{
    ds.saveToFile(path);
    ClientDataset p;
    // The declared fields decide the layout. NOME is cut to size 5, EMPMES is read as currency,
    // and file fields that are not declared are skipped, which leaves three fields.
    p.addField(FieldDef::string(QStringLiteral("NOME"), 5));
    p.addField(FieldDef::currency(QStringLiteral("EMPMES")));
    p.addField(FieldDef::floating(QStringLiteral("DOBRO")).calculated());
    p.setOnCalcFields([](ClientDataset &d) {
        d.fieldByName(QStringLiteral("DOBRO")).setAsFloat(2 * d.fieldByName(QStringLiteral("EMPMES")).asFloat());
    });
    p.loadFromFile(path);
    EXPECT_EQ(p.fieldCount(), 3);
    EXPECT_EQ(column(p, QStringLiteral("NOME")), (QStringList{"ESCOL", "a)DOC", "O'BRI"}));
    // DOBRO is twice EMPMES: 1.5 gives 3, null reads as 0, and -2.25 gives -4.5.
    EXPECT_EQ(column(p, QStringLiteral("DOBRO")), (QStringList{"3", "0", "-4.5"}));

    ClientDataset missing(QStringLiteral("qrAtualiza"));
    missing.addField(FieldDef::integer(QStringLiteral("ORDPG")));
    // A declared field that is not in the file fails the load with the dataset's name in the
    // message, and the dataset stays closed.
    EXPECT_EQ(errorOf([&] { missing.loadFromFile(path); }), QStringLiteral("qrAtualiza: Field 'ORDPG' not found"));
    EXPECT_FALSE(missing.isActive());
}

TEST_F(Files, MissingOrDamagedFilesAreReported)
{
    ClientDataset d;
    EXPECT_TRUE(errorOf([&] { d.loadFromFile(dir.filePath(QStringLiteral("NADA.XML"))); }).startsWith(QStringLiteral("Cannot open file")));
    ds.saveToFile(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray whole = f.readAll();
    // Cutting the saved file in half leaves it unreadable.
    f.resize(whole.size() / 2);
    f.close();
    EXPECT_TRUE(errorOf([&] { d.loadFromFile(path); }).contains(QStringLiteral("danificado")));
    EXPECT_FALSE(d.isActive());
    // A failed load leaves the dataset closed and without fields.
    EXPECT_EQ(d.fieldCount(), 0);
}
