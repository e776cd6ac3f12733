/*
 * Tests IniFile::load on three inputs: one file full of awkward lines, the same key under several
 * line endings and encodings, and a missing file. Each case writes its bytes to Vorp.ini in a
 * temporary directory and checks value and hasKey lookups. An absent key or section reads as an
 * empty string.
 */
#include "app/config/IniFile.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using tcecv::app::IniFile;

namespace {

// This helper returns a value, which rules out ASSERT_TRUE, so EXPECT_TRUE is used. A failed open
// still returns the path.
QString writeFile(const QTemporaryDir &dir, const QByteArray &bytes)
{
    const QString path = dir.filePath(QStringLiteral("Vorp.ini"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

} // namespace

TEST(IniFile, ReadsRawValuesFromAnAwkwardFile)
{
    QTemporaryDir dir;
    // The bytes start with a UTF-8 byte order mark and use CRLF endings. They also hold a key
    // before any section, a commented key, duplicate keys in different case, a second VORP header
    // with inner blanks, and a last line with no line break.
    const QByteArray bytes =
        "\xEF\xBB\xBF"
        "orphan=before any section\r\n"
        "; Ano=1999\r\n"
        "[vorp]\r\n"
        "  ano = 2007  \r\n"
        "ANO=2008\r\n"
        "Caminho_Base_Dados=C:\\VORP_8\\\r\n"
        "Servidor=\t\r\n"
        "Quoted=\"C:\\Program Files\\\"\r\n"
        "Inner=a \"b\" c ;not a comment\r\n"
        "Equals=a=b\r\n"
        "no equals sign here\r\n"
        "[ VORP ]\r\n"
        "Extra=second section is ignored\r\n"
        "[Other]\r\n"
        "Ano=1990";
    const IniFile ini = IniFile::load(writeFile(dir, bytes));
    ASSERT_TRUE(ini.exists());

    struct Case {
        const char *section, *key, *expected;
    } cases[] = {
        {"VORP", "Ano", "2007"},                         // trimmed; the first duplicate wins
        {"Vorp", "ANO", "2007"},                         // names case-insensitive
        {"VORP", "Caminho_Base_Dados", "C:\\VORP_8\\"},  // backslashes kept
        {"VORP", "Servidor", ""},                        // blanks only
        {"VORP", "Quoted", "C:\\Program Files\\"},       // one pair of enclosing quotes dropped
        {"VORP", "Inner", "a \"b\" c ;not a comment"},   // inner quotes and ';' kept
        {"VORP", "Equals", "a=b"},
        {"VORP", "Extra", ""},                           // a repeated section is not read
        {"VORP", "Missing", ""},
        {"Other", "Ano", "1990"},                        // last line without a line break
        {"Nowhere", "Ano", ""},
        {"", "orphan", ""},                              // keys before any section are unreachable
    };
    for (const Case &c : cases)
        EXPECT_EQ(ini.value(QString::fromUtf8(c.section), QString::fromUtf8(c.key)), QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;

    // hasKey tells a present empty value from an absent key. Servidor exists with blanks only and
    // SO_Servidor does not, so only the absent key falls back to the default given.
    EXPECT_TRUE(ini.hasKey(QStringLiteral("vorp"), QStringLiteral("servidor")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("vorp"), QStringLiteral("SO_Servidor")));
    EXPECT_EQ(ini.value(QStringLiteral("VORP"), QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")),
              QStringLiteral("WINDOWS"));
    EXPECT_EQ(ini.value(QStringLiteral("VORP"), QStringLiteral("Servidor"), QStringLiteral("x")), QString());
}

TEST(IniFile, LineEndingsAndEncodings)
{
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"LF", "[S]\nK=Março\n"},
        {"CR", "[S]\rK=Março\r"},
        {"Latin-1", "[S]\r\nK=Mar\xE7o\r\n"},
        {"UTF-16LE", QByteArray("\xFF\xFE[\0S\0]\0\n\0K\0=\0M\0a\0r\0\xE7\0o\0", 24)},
    };
    // Every form of the file must give Março for lowercase section and key names. The UTF-16 bytes
    // contain zeros, so their length of 24 is passed explicitly.
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const IniFile ini = IniFile::load(writeFile(dir, c.bytes));
        EXPECT_EQ(ini.value(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("Março")) << c.name;
    }
}

TEST(IniFile, MissingFileIsEmpty)
{
    // A missing file loads without an error into an empty IniFile.
    const IniFile ini = IniFile::load(QStringLiteral("/nonexistent/Vorp.ini"));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.value(QStringLiteral("VORP"), QStringLiteral("Ano")), QString());
}
