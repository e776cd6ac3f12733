#pragma once
#include <QString>

namespace tcecv::app {

/// The reserve-commitment flag kept between runs in zurozur.ini, section BALANCETE, key VINCULO.
class ReserveFlagFile {
public:
    /// True when the file is absent, the key is absent or the value is exactly "TRUE".
    static bool read(const QString &path);
    /// Writes "TRUE" or "FALSE", keeping the rest of the file; creates it when absent.
    static void write(const QString &path, bool checked);
};

} // namespace tcecv::app
