/*
 * Edits one key in profile text without parsing it into a model. The text is split into lines that
 * keep their own endings, and the first matching section and key are found with IniFile's trimming
 * and case rules. The lines are then joined back unchanged except for the edited or inserted one.
 * writeValue wraps this with reading the file, detecting its encoding, choosing a newline and
 * replacing the file.
 */
#include "IniWriter.h"
#include "IniFile.h"
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <stdexcept>

namespace tcecv::app {

namespace {

struct Line {
    QString text;
    QString ending; // "\r\n", "\n", "\r" or empty for a last line without one
};

QList<Line> splitLines(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\n' && c != u'\r')
            continue;
        const bool crlf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        // "a\r\nb" gives (a, \r\n) and (b, empty), and joining text and ending gives the input
        // back.
        lines.append({text.mid(start, i - start), crlf ? QStringLiteral("\r\n") : QString(c)});
        if (crlf)
            ++i;
        start = i + 1;
    }
    // Text that ends in a break adds no empty last line.
    if (start < text.size())
        lines.append({text.mid(start), QString()});
    return lines;
}

// The section name of a header line, or a null string for other lines.
QString sectionOf(const QString &raw)
{
    const QString line = IniFile::trimBlanks(raw);
    if (!line.startsWith(u'['))
        return {};
    const qsizetype close = line.indexOf(u']');
    return IniFile::trimBlanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
}

} // namespace

QString IniWriter::setValue(const QString &text, const QString &section, const QString &key,
                            const QString &value, const QString &newline)
{
    QString clean = value;
    // a\nb is stored as a b, so the value stays on one line.
    clean.replace(u'\r', u' ').replace(u'\n', u' ');
    const QString wantedSection = IniFile::trimBlanks(section);
    const QString wantedKey = IniFile::trimBlanks(key);

    QList<Line> lines = splitLines(text);
    qsizetype sectionStart = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i].text);
        if (!name.isNull() && name.compare(wantedSection, Qt::CaseInsensitive) == 0) {
            sectionStart = i;
            break;
        }
    }

    // Gives a last line without an ending the newline before anything is added after it, so the
    // new line does not join it.
    auto ensureEnding = [&](qsizetype index) {
        if (index >= 0 && lines[index].ending.isEmpty())
            lines[index].ending = newline;
    };

    if (sectionStart < 0) {
        ensureEnding(lines.size() - 1);
        lines.append({QLatin1Char('[') + wantedSection + QLatin1Char(']'), newline});
        lines.append({wantedKey + QLatin1Char('=') + clean, newline});
    } else {
        qsizetype lastEntry = sectionStart;
        bool replaced = false;
        // Scans only the section's own lines, stopping at the next header.
        for (qsizetype i = sectionStart + 1; i < lines.size(); ++i) {
            if (!sectionOf(lines[i].text).isNull())
                break;
            const QString line = IniFile::trimBlanks(lines[i].text);
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            // Tracks the last key line, so a new key goes after it and ahead of trailing blank and
            // comment lines. With no entries, the new key goes right after the header.
            lastEntry = i;
            const qsizetype eq = line.indexOf(u'=');
            if (eq >= 0 && IniFile::trimBlanks(line.left(eq)).compare(wantedKey, Qt::CaseInsensitive) == 0) {
                // Keep the key as the file spells it.
                lines[i].text = IniFile::trimBlanks(line.left(eq)) + QLatin1Char('=') + clean;
                replaced = true;
                break;
            }
        }
        if (!replaced) {
            ensureEnding(lastEntry);
            lines.insert(lastEntry + 1, {wantedKey + QLatin1Char('=') + clean, newline});
        }
    }

    QString out;
    for (const Line &line : lines)
        out += line.text + line.ending;
    return out;
}

void IniWriter::writeValue(const QString &path, const QString &section, const QString &key,
                           const QString &value)
{
    QByteArray bytes;
    {
        QFile file(path);
        if (file.exists() && file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }

    enum class Encoding { Utf8, Utf8Bom, Utf16LE, Utf16BE, Latin1 } encoding = Encoding::Utf8;
    // Uses the same BOM order as IniFile::decode, so the text decoded below and the bytes written
    // share one encoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        encoding = Encoding::Utf8Bom;
    else if (bytes.startsWith("\xFF\xFE"))
        encoding = Encoding::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        encoding = Encoding::Utf16BE;
    else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString probe = utf8.decode(bytes); // decoding runs on conversion
        // Bytes that are not valid UTF-8 were decoded as Latin-1, so they are written back as
        // Latin-1. An empty or missing file stays UTF-8 without a BOM.
        if (utf8.hasError())
            encoding = Encoding::Latin1;
    }
    const QString text = IniFile::decode(bytes);
    // A new or empty file gets CRLF. Otherwise CRLF is used if any line has it, else LF.
    const QString newline = text.contains(QLatin1String("\r\n")) || text.isEmpty()
                                ? QStringLiteral("\r\n")
                                : QStringLiteral("\n");
    const QString updated = setValue(text, section, key, value, newline);

    QByteArray out;
    switch (encoding) {
    case Encoding::Utf8:
        out = updated.toUtf8();
        break;
    case Encoding::Utf8Bom:
        out = "\xEF\xBB\xBF" + updated.toUtf8();
        break;
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = encoding == Encoding::Utf16LE;
        QStringEncoder encoder(le ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
        out = QByteArray(le ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder.encode(updated));
        break;
    }
    case Encoding::Latin1:
        out = updated.toLatin1();
        break;
    }

    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw std::runtime_error(("Não foi possível gravar o arquivo " + path).toStdString());
}

} // namespace tcecv::app
