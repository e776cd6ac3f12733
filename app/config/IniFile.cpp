/*
 * Decodes profile bytes, splits them into lines and keeps each section as an ordered list of
 * trimmed key/value pairs. Every lookup goes through findSection, which returns the first section
 * of a name, and then scans its pairs for the first matching key. Nothing is merged, so duplicate
 * sections and keys stay in the lists and only the first one is ever read.
 */
#include "IniFile.h"
#include <QFile>
#include <QStringDecoder>

namespace tcecv::app {

QString IniFile::trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

namespace {

QString unquote(const QString &value)
{
    // This needs two characters, so a lone quote is kept. Mismatched quotes such as "a' are kept
    // as well.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString IniFile::decode(const QByteArray &bytes)
{
    // A BOM picks the encoding and is removed before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return decoder.decode(bytes.mid(2));
    }
    // Stateless decoding reports any invalid sequence in the whole buffer through hasError.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Files written by Windows tools are in the ANSI code page; Latin-1 keeps every byte.
    return QString::fromLatin1(bytes);
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    IniFile ini = parse(decode(file.readAll()));
    // This is set only after open succeeds, so an empty but readable file exists while a missing
    // one does not.
    ini.m_exists = true;
    return ini;
}

IniFile IniFile::parse(const QString &text)
{
    IniFile ini;
    Section *current = nullptr; // keys before the first section are unreachable, as in the profile API
    QString normalised = text;
    // CRLF is replaced first and lone CR second, so each ending becomes one break and no empty
    // lines are added.
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList lines = normalised.split(u'\n');
    for (const QString &raw : lines) {
        const QString line = trimBlanks(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without ] takes the rest of the line as its name.
            const QString name = trimBlanks(close < 0 ? line.mid(1) : line.mid(1, close - 1));
            ini.m_sections.append(Section{name, {}});
            // Points at the section just appended; entries go there until the next header.
            current = &ini.m_sections.last();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0 || current == nullptr)
            continue;
        // The value is trimmed before unquoting, so "a b" with blanks around it gives a b.
        current->entries.append({trimBlanks(line.left(eq)), unquote(trimBlanks(line.mid(eq + 1)))});
    }
    return ini;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    // The wanted name is trimmed like the stored names, so [ X ] matches X in any case.
    const QString wanted = trimBlanks(name);
    for (const Section &section : m_sections)
        if (section.name.compare(wanted, Qt::CaseInsensitive) == 0)
            return &section;
    return nullptr;
}

bool IniFile::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return false;
    const QString wanted = trimBlanks(key);
    for (const auto &entry : s->entries)
        if (entry.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    return value(section, key, QString());
}

QString IniFile::value(const QString &section, const QString &key, const QString &fallback) const
{
    const Section *s = findSection(section);
    if (!s)
        return fallback;
    const QString wanted = trimBlanks(key);
    for (const auto &entry : s->entries)
        if (entry.first.compare(wanted, Qt::CaseInsensitive) == 0)
            return entry.second;
    return fallback;
}

QList<QPair<QString, QString>> IniFile::entries(const QString &section) const
{
    const Section *s = findSection(section);
    return s ? s->entries : QList<QPair<QString, QString>>{};
}

} // namespace tcecv::app
