#pragma once
#include <QString>

namespace tcecv::demo {

/// The product's configuration file for a local (serverless) installation.
class VorpIni {
public:
    /// The text of Vorp.ini: section [VORP], the fiscal year and the data root (absolute,
    /// with a trailing '/'), no server.
    static QString text(const QString &dataRoot, int year);
    /// Writes dir/Vorp.ini; throws std::runtime_error when the file cannot be written.
    static void write(const QString &dir, int year);
};

} // namespace tcecv::demo
