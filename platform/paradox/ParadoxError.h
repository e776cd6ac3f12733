#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::paradox {

/// A Paradox table that could not be opened, read or written; the message is Portuguese and
/// names the file.
class ParadoxError : public std::runtime_error {
public:
    explicit ParadoxError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace tcecv::paradox
