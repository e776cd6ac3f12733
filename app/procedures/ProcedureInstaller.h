#pragma once
#include <QString>

class QWidget;

namespace tcecv::app {

class Tdm;

/// Installs the program's stored procedures when the database lacks this version of them.
class ProcedureInstaller {
public:
    /// The version text kept in the description of every SPX_CV procedure.
    static QString marker();
    /// Where the second failure message sends the user for a newer server.
    static QString downloadAddress();

    /// `script` is the installation script; it is cleared once run, so it runs once per program run.
    ProcedureInstaller(Tdm &module, QString &script);

    /// The version check: true when no SPX_CV procedure carries the marker.
    bool installationNeeded();
    /// Check and, when needed, installation through a second attachment; script or marker
    /// failures show the two messages and keep what was created. Returns true when it ran.
    bool run();
    /// The same on a worker thread, while `window`'s thread keeps painting and, after a moment,
    /// shows a progress window (without "Cancelar": the script runs whole or not at all).
    bool runInBackground(QWidget *window);

private:
    void install();

    Tdm &m_module;
    QString &m_script;
};

} // namespace tcecv::app
