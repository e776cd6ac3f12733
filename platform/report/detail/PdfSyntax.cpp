#include "PdfSyntax.h"
#include <QColor>
#include <algorithm>
#include <charconv>
#include <zlib.h>
#include <cmath>

namespace tcecv::report::pdf {

namespace {

// Unicode of WinAnsi codes 0x80-0x9F; 0 where the encoding defines none.
constexpr char16_t kWinAnsiHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                       0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013,
                                       0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// WIN1252 for the simple fonts' WinAnsiEncoding; anything outside it prints as "?".
char toWinAnsi(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return char(u);
    for (int i = 0; i < 32; ++i)
        if (kWinAnsiHigh[i] == u && u != 0) return char(0x80 + i);
    return '?';
}

} // namespace

void ContentStream::num(double v)
{
    char buf[32];
    if (std::abs(v) < 0.005) v = 0;
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    char* e = end;
    if (std::find(buf, e, '.') != e) {
        while (e[-1] == '0') --e;
        if (e[-1] == '.') --e;
    }
    m_out.append(buf, int(e - buf));
    m_out.append(' ');
}

void ContentStream::color(quint32 rgba, bool stroke)
{
    num(qRed(rgba) / 255.0);
    num(qGreen(rgba) / 255.0);
    num(qBlue(rgba) / 255.0);
    op(stroke ? "RG" : "rg");
}

QChar winAnsiChar(int code)
{
    if (code >= 0x80 && code < 0xA0) return QChar(kWinAnsiHigh[code - 0x80] ? kWinAnsiHigh[code - 0x80] : u' ');
    return QChar(char16_t(code));
}

namespace {

// The byte a character prints as in a text line: WinAnsi, line breaks as blanks.
char shownByte(QChar c)
{
    const char b = toWinAnsi(c);
    return b == '\r' || b == '\n' ? ' ' : b;
}

} // namespace

void ContentStream::string(const QString& text)
{
    // Every page's texts go through here: no string of their own, no byte appended one by one.
    const qsizetype at = m_out.size();
    m_out.resize(at + 2 * text.size() + 2);
    char* out = m_out.data() + at;
    *out++ = '(';
    for (QChar c : text) {
        const char b = shownByte(c);
        if (b == '(' || b == ')' || b == '\\') *out++ = '\\';
        *out++ = b;
    }
    *out++ = ')';
    m_out.truncate(out - m_out.constData());
}

int textAdvance(const QString& text, const std::array<quint16, 256>& widths)
{
    int advance = 0;
    for (QChar c : text) advance += widths[quint8(shownByte(c))];
    return advance;
}

QByteArray deflate(const QByteArray& data, int level)
{
    // Straight into the result: no length prefix to cut off, no second copy.
    uLongf size = compressBound(uLong(data.size()));
    QByteArray z(qsizetype(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(z.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                  uLong(data.size()), level) != Z_OK)
        return qCompress(data, level).mid(4);
    z.truncate(qsizetype(size));
    return z;
}

QByteArray utf16Text(const QString& text)
{
    QByteArray out("<FEFF");
    for (QChar c : text) out.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    out.append('>');
    return out;
}

} // namespace tcecv::report::pdf
