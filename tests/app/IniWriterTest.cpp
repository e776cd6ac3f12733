/*
 * Tests IniWriter, which edits one key of an ini text or file in place, and ReserveFlagFile, which
 * reads and writes BALANCETE/VINCULO as a boolean. setValue works on text with a given line break.
 * writeValue works on a file and keeps its byte order mark, line endings and bytes. IniFile::parse
 * reads back what was written.
 */
#include "app/config/IniFile.h"
#include "app/config/IniWriter.h"
#include "app/config/ReserveFlagFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tcecv::app::IniFile;
using tcecv::app::IniWriter;
using tcecv::app::ReserveFlagFile;

namespace {

// A file that cannot be opened reads as empty bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(IniWriter, EditsInPlaceKeepingEverythingElse)
{
    // The rows cover replacing a value, adding a key after a section's last key, and adding a
    // section at the end or to an empty file. Names match whatever their case, and only the first
    // duplicate changes. A replaced line loses its surrounding blanks and keeps its own line
    // ending.
    const struct {
        const char *name;
        QString before, after;
    } cases[] = {
        {"replace, keeps the file's spelling of the key",
         "; note\r\n[Balancete]\r\n  vinculo = TRUE \r\nOutra=1\r\n[X]\r\nVINCULO=keep\r\n",
         "; note\r\n[Balancete]\r\nvinculo=FALSE\r\nOutra=1\r\n[X]\r\nVINCULO=keep\r\n"},
        {"add to an existing section after its last key",
         "[BALANCETE]\nOutra=1\n\n[X]\nA=1\n", "[BALANCETE]\nOutra=1\nVINCULO=FALSE\n\n[X]\nA=1\n"},
        {"add a section to a file without a final line break", "[X]\nA=1", "[X]\nA=1\n[BALANCETE]\nVINCULO=FALSE\n"},
        {"empty file", "", "[BALANCETE]\nVINCULO=FALSE\n"},
        {"only the first duplicate changes", "[BALANCETE]\nVINCULO=a\nVINCULO=b\n",
         "[BALANCETE]\nVINCULO=FALSE\nVINCULO=b\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniWriter::setValue(c.before, QStringLiteral("BALANCETE"), QStringLiteral("VINCULO"),
                                      QStringLiteral("FALSE"), QStringLiteral("\n")),
                  c.after)
            << c.name;
}

TEST(IniWriter, AValueCannotAddLines)
{
    // Line breaks inside a value become blanks, one per CR and one per LF, so the value cannot
    // start a new section. The text reads back as the single value "a  [VORP] Ano=1999".
    const QString text = IniWriter::setValue(QString(), QStringLiteral("S"), QStringLiteral("K"),
                                             QStringLiteral("a\r\n[VORP]\nAno=1999"));
    const IniFile ini = IniFile::parse(text);
    EXPECT_FALSE(ini.hasSection(QStringLiteral("VORP")));
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("a  [VORP] Ano=1999"));
}

TEST(IniWriter, FileKeepsBomLineEndingsAndLatin1)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zurozur.ini"));
    writeAll(path, "\xEF\xBB\xBF[BALANCETE]\r\nVINCULO=TRUE\r\nNome=Jo\xC3\xA3o\r\n");
    // The lowercase names still find the file's BALANCETE and VINCULO, and the file's spelling is
    // kept. The UTF-8 bytes after the BOM stay as they were.
    IniWriter::writeValue(path, QStringLiteral("balancete"), QStringLiteral("vinculo"), QStringLiteral("FALSE"));
    EXPECT_EQ(readAll(path), QByteArray("\xEF\xBB\xBF[BALANCETE]\r\nVINCULO=FALSE\r\nNome=Jo\xC3\xA3o\r\n"));

    writeAll(path, "[A]\nNome=Jo\xE3o\n");
    // Without a BOM, the Latin-1 byte is left untouched. The added section uses the file's LF
    // endings.
    IniWriter::writeValue(path, QStringLiteral("BALANCETE"), QStringLiteral("VINCULO"), QStringLiteral("TRUE"));
    EXPECT_EQ(readAll(path), QByteArray("[A]\nNome=Jo\xE3o\n[BALANCETE]\nVINCULO=TRUE\n"));
}

TEST(ReserveFlagFile, RoundTripAndDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zurozur.ini"));
    EXPECT_TRUE(ReserveFlagFile::read(path)); // absent file: checked

    ReserveFlagFile::write(path, false); // creates the file
    EXPECT_FALSE(ReserveFlagFile::read(path));
    ReserveFlagFile::write(path, true);
    EXPECT_TRUE(ReserveFlagFile::read(path));
    // A file made by write has CRLF line endings.
    EXPECT_EQ(readAll(path), QByteArray("[BALANCETE]\r\nVINCULO=TRUE\r\n"));

    const struct {
        QByteArray content;
        bool checked;
    } cases[] = {
        {"[BALANCETE]\r\nVINCULO=true\r\n", false}, // exactly "TRUE" only
        {"[BALANCETE]\r\nVINCULO=\r\n", false},
        {"[BALANCETE]\r\n", true},                   // key absent: default "TRUE"
        {"[OUTRA]\r\nVINCULO=FALSE\r\n", true},
    };
    // read is true only for exactly TRUE, or when the key or its whole section is absent. An empty
    // value reads as false.
    for (const auto &c : cases) {
        writeAll(path, c.content);
        EXPECT_EQ(ReserveFlagFile::read(path), c.checked) << c.content.constData();
    }
}
