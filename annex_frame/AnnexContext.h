#pragma once
#include "platform/report/FileExport.h"
#include <QString>
#include <QStringList>
#include <functional>

namespace tcecv::db {
class Connection;
}
namespace tcecv::report {
class Pipeline;
}

namespace tcecv::frame {

/// What an annex run reads from the program around it: the shared connection, the main
/// window's vínculo and reserve choices, the month names and the month's observation.
struct AnnexContext {
    tcecv::db::Connection *connection = nullptr;
    QString vinGrupo;          ///< edVingrupo as typed
    QString vinCodigo;         ///< edVinCodigo as typed
    QString groupName;         ///< LGRUPO: the name of the group found for vinGrupo
    bool reserveEnters = true; ///< che: reserve commitments enter the annexes
    QStringList meses;         ///< month names, index 0 = January
    /// Asks the user a Yes/No question during the run (caption, text; No is the default and
    /// closing the box answers No) and says whether Yes was pressed. Unset: every question is
    /// answered No, as nobody is there to press a button.
    std::function<bool(const QString &caption, const QString &text)> askYesNo;
    /// Asks the user to press one of `buttons` ("&" marks the accelerator) during the run; returns
    /// its index, or -1 when the box is closed without one. Unset: the first button, the box's
    /// default, as nobody is there to press another.
    std::function<int(const QString &caption, const QString &text, const QStringList &buttons)> choose;
    /// The year's data directory (kind "D"), ending with a separator: where the working files of
    /// typed values live. Empty when the run has none.
    QString dataDirectory;
    /// The observation record of the launch (field OBS), or null when the launch has none.
    tcecv::report::Pipeline *observation = nullptr;

    /// What the run does with its report: preview it, write it to exportPath, or only keep the
    /// laid-out document (tests, and callers that render it themselves).
    enum class Output { Preview, File, Capture };
    /// The statements, computation and layout run off the window's thread with a progress window
    /// and "Cancelar" (the main window's launches); else all on the caller's thread.
    bool background = false;
    Output output = Output::Preview;
    /// Called once the run has read all it needs from the database, before its file is written
    /// or its preview shown: a caller with nothing else to read may detach meanwhile.
    std::function<void()> databaseDone;
    QString exportPath;
    tcecv::report::FileFormat exportFormat = tcecv::report::FileFormat::Pdf;
};

} // namespace tcecv::frame
