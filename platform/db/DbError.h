#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::db {

/// A database failure; what() is the server's message text, unchanged.
class DbError : public std::runtime_error {
public:
    DbError(const QString &message, long sqlCode = 0, long gdsCode = 0, const QString &statement = {});
    QString message() const { return m_message; }
    long sqlCode() const { return m_sqlCode; }
    long gdsCode() const { return m_gdsCode; }
    /// The statement was interrupted on request (Connection::cancelOperation).
    bool cancelled() const;
    /// The statement that failed, when known.
    QString statement() const { return m_statement; }

private:
    QString m_message;
    long m_sqlCode;
    long m_gdsCode;
    QString m_statement;
};

} // namespace tcecv::db
