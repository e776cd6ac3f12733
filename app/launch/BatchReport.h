#pragma once
#include "app/mainwindow/DispatchRow.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace tcecv::app {

/// The batch export of annexes without a window: the same configuration, connection, runner
/// and report engine as the program.
class BatchReport {
public:
    /// An annex that has a form, as the list shows it.
    struct Entry {
        QString id;      ///< page without accents, "/", and the annex code: "LC101/19", "IN14-SAUDE/13A"
        QString caption; ///< the check box's caption
        DispatchRow row;
    };

    struct Options {
        QString annexId;
        int month = 0;
        QString format = QStringLiteral("pdf"); ///< pdf, png, html, xlsx, txt, archive
        QString out;                            ///< empty: a name from the id and the month
        QString vinculoGrupo;
        QString vinculoCodigo;
        bool semReserva = false;
    };

    /// The annexes with a form for the fiscal year, in page order.
    static QList<Entry> list(int fiscalYear);
    /// The id of a dispatch row; empty when its caption names no annex.
    static QString idOf(const DispatchRow &row);
    /// Runs one annex for a month and writes its file; returns the files written.
    /// Throws std::invalid_argument for a bad option, and whatever the run raises.
    static QStringList run(const Options &options, int fiscalYear);
    /// The default file name: the id with "/" as "_", the month with two digits, the extension.
    static QString defaultFileName(const QString &id, int month, const QString &format);
};

} // namespace tcecv::app
