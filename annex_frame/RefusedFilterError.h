#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::frame {

/// A line condition read from the database that the annex will not run: outside its literals
/// and comments it advances a sequence or sets a context variable, which no read-only
/// transaction prevents.
class RefusedFilterError : public std::runtime_error {
public:
    RefusedFilterError(const QString &lineName, const QString &filter, const QString &reason);

    /// Raises the error when the condition of the named line must not reach the server.
    static void throwIfUnsafe(const QString &lineName, const QString &filter);

    QString lineName() const { return m_lineName; }
    QString filter() const { return m_filter; }

private:
    QString m_lineName;
    QString m_filter;
};

} // namespace tcecv::frame
