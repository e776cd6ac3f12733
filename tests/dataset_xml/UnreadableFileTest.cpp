/*
 * Checks that loadFromFile rejects damaged or foreign files with a message naming the file and the
 * kind of damage, and leaves the dataset inactive. It also checks that the same dataset then
 * refuses to save over the file it could not read until a later load succeeds. Each Damage case
 * starts from the bytes of a freshly saved three-row file and returns the altered bytes that are
 * written back before reading.
 */
#include "Support.h"
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using namespace tcecv::dataset::xmltest;

namespace {

// One damage scenario: a name for the failure trace, a function that turns good file bytes into
// bad ones, and text the error must contain.
struct Damage {
    const char *name;
    std::function<QByteArray(const QByteArray &)> apply;
    const char *expected; ///< a piece of the message
};

// Declares the same three fields as fillSmall, without a display format, dataset creation or rows,
// so the reader has field definitions before it loads.
void defineSmall(ClientDataset &ds)
{
    ds.addField(FieldDef::integer(QStringLiteral("MES")));
    ds.addField(FieldDef::string(QStringLiteral("NOME"), 60));
    ds.addField(FieldDef::currency(QStringLiteral("VALOR")));
}

} // namespace

TEST(UnreadableFile, IsReportedByNameAndNeverOverwritten)
{
    // "newer version" relies on the saved root carrying version="1", "money not a number" on 2.50
    // being written as 2.5000, and "row lost" on the row count attribute being 3 while only three
    // rows exist.
    const Damage cases[] = {
        {"truncated", [](const QByteArray &b) { return b.left(b.size() * 2 / 3); }, "danificado ou incompleto"},
        {"cut before the root closes", [](const QByteArray &b) { return b.left(b.lastIndexOf("</DATAPACKET>")); }, "danificado"},
        {"empty", [](const QByteArray &) { return QByteArray(); }, "danificado"},
        {"binary", [](const QByteArray &) { return QByteArray("TCDS\0\0\0\1\x7f\x01", 10); }, "não é um arquivo de dados"},
        {"other XML", [](const QByteArray &) { return QByteArray("<?xml version=\"1.0\"?><planilha/>"); }, "não é um arquivo de dados"},
        {"newer version", [](const QByteArray &b) { return QByteArray(b).replace("version=\"1\"", "version=\"7\""); }, "versão mais nova"},
        {"money not a number", [](const QByteArray &b) { return QByteArray(b).replace(">2.5000<", ">2,5x<"); }, "danificado"},
        {"row lost", [](const QByteArray &b) { return QByteArray(b).replace("count=\"3\"", "count=\"4\""); }, "danificado"},
    };
    for (const Damage &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh directory per case keeps one case's damaged file from affecting the next.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("CVIN14.XML"));
        ClientDataset writer;
        fillSmall(writer);
        writer.saveToFile(path);
        const QByteArray damaged = c.apply(bytesOf(path));
        writeBytes(path, damaged);

        ClientDataset reader(QStringLiteral("ClientDataset1"));
        defineSmall(reader);
        const QString message = errorOf([&] { reader.loadFromFile(path); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
        // A failed load leaves no data set open.
        EXPECT_FALSE(reader.isActive());

        // The same dataset, made empty, must not write over what it could not read.
        reader.createDataSet();
        // Adding a row makes the dataset active with content, so the refusal below comes from the
        // earlier failed read and not from an empty dataset.
        reader.append();
        reader.fieldByName(QStringLiteral("MES")).setAsInteger(9);
        reader.post();
        EXPECT_FALSE(errorOf([&] { reader.saveToFile(path); }).isEmpty());
        // The damaged bytes stay on disk exactly as they were.
        EXPECT_EQ(bytesOf(path), damaged);
    }
}

TEST(UnreadableFile, ReadingItAgainAfterRepairAllowsSaving)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("CVIN14.XML"));
    ClientDataset writer;
    fillSmall(writer);
    writer.saveToFile(path);
    const QByteArray good = bytesOf(path);
    // Writing half of the good bytes makes the first load fail.
    writeBytes(path, good.left(good.size() / 2));

    ClientDataset reader;
    defineSmall(reader);
    EXPECT_FALSE(errorOf([&] { reader.loadFromFile(path); }).isEmpty());
    writeBytes(path, good); // restored from a backup
    // A successful load of the restored file lifts the refusal, so the save below goes through.
    reader.loadFromFile(path);
    EXPECT_EQ(reader.recordCount(), 3);
    EXPECT_TRUE(errorOf([&] { reader.saveToFile(path); }).isEmpty());
}
