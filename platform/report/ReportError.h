#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::report {

/// Error raised by the report engine (no printer, unwritable file, unreadable archive).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tcecv::report
