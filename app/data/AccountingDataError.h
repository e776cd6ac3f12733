#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::app {

/// The accounting database lacks what every report relies on (for example its CADCLI row).
class AccountingDataError : public std::runtime_error {
public:
    explicit AccountingDataError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tcecv::app
