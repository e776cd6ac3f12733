#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::app {

/// A configuration that cannot be used; the message (Portuguese) names the file and the key.
class ConfigError : public std::runtime_error {
public:
    ConfigError(const QString &message, const QString &file, const QString &key = QString());

    QString message() const { return m_message; }
    QString file() const { return m_file; }
    QString key() const { return m_key; }

private:
    QString m_message;
    QString m_file;
    QString m_key;
};

} // namespace tcecv::app
