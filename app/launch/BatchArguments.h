#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace tcecv::app {

/// A usage error of the batch command: its message names the problem in Portuguese (exit 2).
class UsageError : public std::invalid_argument {
public:
    explicit UsageError(const QString &message);
    QString message() const;
};

/// The command line of the batch command, read before anything is opened: unknown options,
/// missing values, a missing month and unknown formats are refused here.
struct BatchArguments {
    enum class Command { Help, List, Annex, All, ExportLayout, RestoreLayout };
    Command command = Command::Help;
    QString annexId; ///< of --annex, --export-layout or --restore-layout, as typed
    int month = 0;
    QString format = QStringLiteral("pdf");
    QString out;       ///< --out as text; empty: the default name (or the current directory)
    QByteArray outRaw; ///< --out as the bytes given, for names that are not UTF-8
    QString vinculoGrupo;
    QString vinculoCodigo;
    bool semReserva = false;

    /// Reads the arguments after the program name, as the system handed them over.
    /// Throws UsageError.
    static BatchArguments parse(const QList<QByteArray> &arguments);
    /// The Portuguese help of --help.
    static QString helpText();
    /// The file formats accepted by --format, in the order the help lists them.
    static QStringList formats();
};

} // namespace tcecv::app
