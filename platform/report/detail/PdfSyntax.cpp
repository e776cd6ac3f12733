#include "PdfSyntax.h"
#include <QColor>
#include <algorithm>
#include <charconv>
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

QByteArray pdfString(const QString& text, const std::array<quint16, 256>& widths, int& advance)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out.append('(');
    advance = 0;
    for (QChar c : text) {
        char b = toWinAnsi(c);
        if (b == '\r' || b == '\n') b = ' ';
        advance += widths[quint8(b)];
        if (b == '(' || b == ')' || b == '\\') out.append('\\');
        out.append(b);
    }
    out.append(')');
    return out;
}

QByteArray deflate(const QByteArray& data, int level)
{
    QByteArray z = qCompress(data, level);
    return z.mid(4); // qCompress prefixes the length; the rest is a zlib stream
}

QByteArray utf16Text(const QString& text)
{
    QByteArray out("<FEFF");
    for (QChar c : text) out.append(QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper());
    out.append('>');
    return out;
}

} // namespace tcecv::report::pdf
