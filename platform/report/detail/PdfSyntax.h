#pragma once
#include <QByteArray>
#include <QString>
#include <array>

namespace tcecv::report::pdf {

constexpr double kPtPerMm = 72.0 / 25.4;

/// Bytes of a content stream, numbers written with at most two decimals.
class ContentStream {
public:
    void num(double v);
    void op(const char* text)
    {
        m_out.append(text);
        m_out.append('\n');
    }
    void raw(const QByteArray& bytes) { m_out.append(bytes); }
    void raw(const char* text) { m_out.append(text); }
    /// The text as a PDF string in WinAnsi ("?" outside it, line breaks as blanks).
    void string(const QString& text);
    void reserve(qsizetype bytes) { m_out.reserve(bytes); }
    void color(quint32 rgba, bool stroke);
    QByteArray& bytes() { return m_out; }

private:
    QByteArray m_out;
};

/// The character a WinAnsi code prints (a blank for the codes it leaves undefined).
QChar winAnsiChar(int code);
/// The text's advance in thousandths of an em, as ContentStream::string shows it.
int textAdvance(const QString& text, const std::array<quint16, 256>& widths);
/// A zlib stream of `data` for /FlateDecode.
QByteArray deflate(const QByteArray& data, int level);
/// A PDF text string in UTF-16.
QByteArray utf16Text(const QString& text);

} // namespace tcecv::report::pdf
