#pragma once
#include <QString>
#include <stdexcept>

namespace tcecv::app {

/// A directory the program needs could not be created; what() is the message shown to the user.
class DirectoryError : public std::runtime_error {
public:
    explicit DirectoryError(const QString &directory);

    QString directory() const { return m_directory; }
    QString message() const;

private:
    QString m_directory;
};

} // namespace tcecv::app
