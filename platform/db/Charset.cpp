/*
 * Picks one of three encodings and a Firebird character set id from a connection's character set
 * name, then converts text to bytes and back with it. UTF8 goes through Qt's own codec. The
 * single-byte kinds map each UTF-16 unit to one byte and each byte to one QChar, and Windows-1252
 * remaps the 0x80..0x9F range through the table. Encoding does not throw: a unit the set cannot
 * hold becomes '?'.
 */
#include "Charset.h"

namespace tcecv::db {

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252; 0 marks the five unassigned bytes.
constexpr char16_t kWin1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

Charset::Charset(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("UTF8") || n == QLatin1String("UNICODE_FSS")) {
        m_kind = Kind::Utf8;
        m_id = n == QLatin1String("UTF8") ? 4 : 3;
    } else if (n == QLatin1String("ISO8859_1")) {
        m_kind = Kind::Latin1;
        m_id = 21;
    } else {
        m_kind = Kind::Win1252;
        // NONE and an empty name give id 0. Any other name reaching this branch, known or not,
        // gives 53 while still encoding as Windows-1252; "  win1252 " is trimmed and upper-cased
        // to WIN1252, id 53.
        m_id = n == QLatin1String("NONE") || n.isEmpty() ? 0 : 53;
    }
}

QByteArray Charset::encode(const QString &text) const
{
    if (m_kind == Kind::Utf8)
        return text.toUtf8();
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Units below 0x80 and in 0xA0..0xFF are their own byte in both single-byte sets. Latin-1
        // also passes 0x80..0x9F through, while Windows-1252 searches the table for every other
        // unit.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF) || (m_kind == Kind::Latin1 && u <= 0xFF)) {
            out.append(char(u));
            continue;
        }
        char byte = '?';
        if (m_kind == Kind::Win1252) {
            for (int i = 0; i < 32; ++i)
                if (kWin1252High[i] == u && u != 0) {
                    byte = char(0x80 + i);
                    break;
                }
        }
        out.append(byte);
    }
    return out;
}

QString Charset::decode(const char *data, int size) const
{
    if (m_kind == Kind::Utf8)
        return QString::fromUtf8(data, size);
    // One QChar per byte, so the result has exactly `size` characters.
    QString out(size, Qt::Uninitialized);
    QChar *dst = out.data();
    for (int i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(data[i]);
        char16_t u = b;
        // A byte whose table entry is 0 keeps its own value as code point.
        if (m_kind == Kind::Win1252 && b >= 0x80 && b <= 0x9F && kWin1252High[b - 0x80] != 0)
            u = kWin1252High[b - 0x80];
        dst[i] = QChar(u);
    }
    return out;
}

QString Charset::decode(const QByteArray &bytes) const
{
    return decode(bytes.constData(), int(bytes.size()));
}

} // namespace tcecv::db
