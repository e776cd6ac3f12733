#pragma once
#include <QString>

namespace tcecv::db {

/// The engine configuration of this program's processes. Firebird's embedded engine opens a
/// local database for one process only unless it runs as SuperClassic; the server mode is read
/// from firebird.conf in the engine's root directory (the FIREBIRD environment variable), so the
/// program keeps a root of its own: links to the installed engine's files and a copy of its
/// firebird.conf with that mode. The window and batch runs can then share a local database.
class EmbeddedEngine {
public:
    /// Sets the root up once, before the client library's first call; later calls do nothing.
    /// Leaves everything as installed when FIREBIRD is already set, when no engine files are
    /// found or when the directory cannot be written. Returns the root in use, or empty.
    static QString prepare();

    /// The engine directory installed with the client library (holding firebird.msg and
    /// plugins/), or empty.
    static QString installedRoot();
    /// Where the program keeps its own root: the user's runtime directory, else the cache.
    static QString ownRoot();
    /// The text of the program's firebird.conf made from the installed one.
    static QByteArray configuration(const QByteArray &installed);
};

} // namespace tcecv::db
