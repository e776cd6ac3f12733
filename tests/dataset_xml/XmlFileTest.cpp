/*
 * Checks the XML that saveToFile writes and a full round trip through loadFromFile. The first test
 * parses the saved file with QXmlStreamReader, checking the UTF-8 declaration, the DATAPACKET root
 * and its version attribute, counting FIELD and ROW start elements, and looking for money written
 * as exact decimal text. The second builds ten fields of different types, one row with a value in
 * every field and one with only the required text. It saves them with an index definition, loads
 * them into a dataset with no fields declared, and compares definitions, values and nulls.
 */
#include "Support.h"
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using namespace tcecv::dataset::xmltest;

TEST(XmlFile, IsUtf8XmlWithVersionFieldsAndRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CVIN14.XML"));
    ClientDataset ds;
    fillSmall(ds);
    ds.saveToFile(path);

    const QByteArray bytes = bytesOf(path);
    // The declaration must be exactly this text at the very start of the file.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << bytes.left(60).toStdString();
    EXPECT_TRUE(bytes.contains(QStringLiteral("Março").toUtf8()));
    QXmlStreamReader xml(bytes);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("DATAPACKET"));
    EXPECT_EQ(xml.attributes().value(QStringLiteral("version")), QLatin1String("1"));
    int fields = 0, rows = 0;
    // Counts every FIELD and ROW start element wherever it is nested, reading to the end so parse
    // errors anywhere are caught.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("FIELD"))
            ++fields;
        if (xml.isStartElement() && xml.name() == QLatin1String("ROW"))
            ++rows;
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(fields, 3);
    EXPECT_EQ(rows, 3);
    EXPECT_TRUE(bytes.contains("type=\"currency\""));
    // Março's -1 scaled value must appear as -0.0001 with all four decimals.
    EXPECT_TRUE(bytes.contains(">-0.0001<")) << "money as exact decimal text";
}

TEST(XmlFile, RoundTripKeepsTypesNullsAndAwkwardText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("T.XML"));
    ClientDataset ds;
    ds.addField(FieldDef::string(QStringLiteral("TEXTO"), 80).withRequired());
    ds.addField(FieldDef::memo(QStringLiteral("OBS")));
    ds.addField(FieldDef::currency(QStringLiteral("VALOR")));
    ds.addField(FieldDef::bcd(QStringLiteral("SALDO"), 18, 6));
    ds.addField(FieldDef::floating(QStringLiteral("TAXA")));
    ds.addField(FieldDef::date(QStringLiteral("DATAE")));
    ds.addField(FieldDef::timestamp(QStringLiteral("MOMENTO")));
    ds.addField(FieldDef::largeInt(QStringLiteral("GRANDE")));
    ds.addField(FieldDef::boolean(QStringLiteral("ATIVO")));
    ds.addField(FieldDef::blob(QStringLiteral("BYTES")));
    ds.createDataSet();
    // Leading and trailing spaces, XML markup characters, CR LF, a tab and a control character
    // that XML 1.0 cannot carry literally must all come back unchanged.
    const QString awkward = QStringLiteral("  espaços <&> \"aspas\" \r\n linha\ttab \x01 fim  ");
    // The values follow the field order because they are assigned by index below;
    // -9000000000000000000 is beyond the range a double holds exactly, so the large integer must
    // not pass through floating point.
    const QVariantList full{awkward,
                            QStringLiteral("linha 1\nlinha 2 çãé 😀"),
                            QVariant::fromValue(Currency::fromScaled(-922337203685477580LL)),
                            QStringLiteral("123456789012.123456"),
                            0.1 + 0.2,
                            QDate(1999, 12, 31),
                            QDateTime(QDate(2007, 3, 31), QTime(23, 59, 58, 123)),
                            qlonglong(-9000000000000000000LL),
                            false,
                            QByteArray("\0\xff<", 3)};
    ds.append();
    for (int i = 0; i < full.size(); ++i)
        ds.field(i).setValue(full[i]);
    ds.post();
    ds.append();
    // Only the required TEXTO field is set, leaving every other field of the second row null.
    ds.field(0).setValue(QStringLiteral("só nulos"));
    ds.post();
    // The index is defined after the rows are posted and must still be saved with the file.
    ds.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("TEXTO;DATAE"));
    ds.saveToFile(path);

    ClientDataset back;
    back.loadFromFile(path);
    // back had no fields declared, so every definition here comes from the file.
    ASSERT_EQ(back.fieldCount(), ds.fieldCount());
    EXPECT_TRUE(back.fieldDef(0).required);
    EXPECT_EQ(back.fieldDef(0).size, 80);
    // Scale 6 comes from bcd(SALDO, 18, 6).
    EXPECT_EQ(back.fieldDef(3).scale, 6);
    ASSERT_EQ(back.recordCount(), 2);
    back.first();
    EXPECT_EQ(back.field(0).asString(), awkward);
    EXPECT_EQ(back.field(1).asString(), full[1].toString());
    EXPECT_EQ(back.field(2).asCurrency(), Currency::fromScaled(-922337203685477580LL));
    ds.first();
    // Compares the raw scaled integers of both datasets, so any rounding of the BCD value would
    // show.
    EXPECT_EQ(back.storedValue(3).toLongLong(), ds.storedValue(3).toLongLong()) << "NUMERIC kept exact, scaled";
    // 0.1 + 0.2 is not exactly 0.3, so equality proves the double was written without loss.
    EXPECT_EQ(back.field(4).asFloat(), 0.1 + 0.2) << "doubles round-trip bit for bit";
    EXPECT_EQ(back.field(5).asDate(), QDate(1999, 12, 31));
    EXPECT_EQ(back.field(6).asDateTime(), QDateTime(QDate(2007, 3, 31), QTime(23, 59, 58, 123)));
    EXPECT_EQ(back.field(7).asLargeInt(), -9000000000000000000LL);
    // A false boolean must come back as false, not as null.
    EXPECT_FALSE(back.field(8).isNull());
    EXPECT_FALSE(back.field(8).asBoolean());
    EXPECT_EQ(back.field(9).asBytes(), QByteArray("\0\xff<", 3));
    back.next();
    // Starts at 1 because field 0 holds "só nulos".
    for (int i = 1; i < back.fieldCount(); ++i)
        EXPECT_TRUE(back.field(i).isNull()) << back.fieldDef(i).name.toStdString();

    // The index travels with the file and can be made current after loading.
    EXPECT_NO_THROW(back.setIndexName(QStringLiteral("INDICE")));
    EXPECT_EQ(back.recordCount(), 2);
}
