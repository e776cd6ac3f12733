#pragma once
#include <QByteArray>
#include <QString>

namespace tcecv::db {

/// Converts between Qt text and the single- or multi-byte character set of a connection.
class Charset {
public:
    /// "WIN1252", "NONE" (read as WIN1252), "ISO8859_1", "UTF8"/"UNICODE_FSS"; unknown names act as WIN1252.
    explicit Charset(const QString &name = QStringLiteral("WIN1252"));
    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &bytes) const;
    QString decode(const char *data, int size) const;
    /// Bytes a character may take on the wire.
    int maxBytesPerChar() const { return m_kind == Kind::Utf8 ? 4 : 1; }
    /// Firebird's numeric id of the character set (NONE = 0, WIN1252 = 53, ...).
    int id() const { return m_id; }

private:
    enum class Kind { Win1252, Latin1, Utf8 } m_kind;
    int m_id;
};

} // namespace tcecv::db
