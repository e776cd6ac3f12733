#pragma once
#include <QByteArray>
#include <QString>

namespace tcecv::report {

/// Bytes that every run would compute the same way (a drawn picture, a packed font program),
/// kept between runs in the user's cache directory. Entries are checked on reading: a damaged
/// or foreign file reads as missing and is computed again.
class RenderCache {
public:
    /// The entry `name` (a plain file name), or a null array when there is none.
    static QByteArray read(const QString &name);
    /// Stores the entry; failing to (no cache directory, full disk) only costs the next run time.
    static void write(const QString &name, const QByteArray &bytes);
    /// The entry `name`, computed by `make` when missing.
    template <typename Make>
    static QByteArray get(const QString &name, Make &&make)
    {
        QByteArray bytes = read(name);
        if (bytes.isNull()) {
            bytes = make();
            write(name, bytes);
        }
        return bytes;
    }
};

} // namespace tcecv::report
