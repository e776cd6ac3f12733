#pragma once
#include <QString>

namespace tcecv::app {

/// Writes one key of a Windows profile file in place, keeping every other line, the file's
/// line endings, byte-order mark and encoding; creates the file or section when absent.
class IniWriter {
public:
    /// Sets section/key to value (first matching section and key, case-insensitive).
    /// Line breaks in the value become blanks so that a value cannot add lines.
    /// Throws std::runtime_error when the file cannot be written.
    static void writeValue(const QString &path, const QString &section, const QString &key,
                           const QString &value);

    /// The same edit on text in memory; `newline` is used for lines added to the text.
    static QString setValue(const QString &text, const QString &section, const QString &key,
                            const QString &value, const QString &newline = QStringLiteral("\r\n"));
};

} // namespace tcecv::app
