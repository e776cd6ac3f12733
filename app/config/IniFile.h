#pragma once
#include <QList>
#include <QString>

namespace tcecv::app {

/// Read-only view of a Windows profile (.ini) file with the profile API's lookup rules:
/// section and key names case-insensitive, the first section and the first key of a name win,
/// values raw (backslashes and other characters are not escapes), surrounding blanks trimmed
/// and one pair of enclosing quotes dropped, absent keys empty.
class IniFile {
public:
    IniFile() = default;

    /// Reads a file; a missing or unreadable file gives an empty profile (exists() false).
    static IniFile load(const QString &path);
    /// Parses profile text already in memory.
    static IniFile parse(const QString &text);
    /// Decodes file bytes: UTF-8 or UTF-16 by BOM, else UTF-8 when valid, else Latin-1.
    static QString decode(const QByteArray &bytes);
    /// Trims blanks and tabs only, as the profile API does (other white space is kept).
    static QString trimBlanks(const QString &text);

    bool exists() const { return m_exists; }
    bool hasSection(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    /// The key's value, or an empty text when the section or key is absent.
    QString value(const QString &section, const QString &key) const;
    /// The key's value, or `fallback` when the key is absent (a present empty key stays empty).
    QString value(const QString &section, const QString &key, const QString &fallback) const;
    /// Key/value pairs of the first section of that name, in file order, duplicates included.
    QList<QPair<QString, QString>> entries(const QString &section) const;

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> entries;
    };
    const Section *findSection(const QString &name) const;

    QList<Section> m_sections;
    bool m_exists = false;
};

} // namespace tcecv::app
