#pragma once
#include "annex_frame/AnnexContext.h"
#include "app/mainwindow/DispatchRow.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tcecv::app {

/// The batch export of annexes without a window: the catalog, configuration, connection, annex
/// runner and report engine of the program.
class BatchReport {
public:
    /// An annex that has a form, as the list shows it.
    struct Entry {
        QString id;      ///< the catalog's id: "LC101/19", "IN14-SAUDE/13A"
        QString caption; ///< the check box's caption
        DispatchRow row;
    };

    struct Options {
        QString annexId;
        int month = 0;
        QString format = QStringLiteral("pdf"); ///< pdf, png, html, xlsx, txt, archive
        QString out;                            ///< empty: a name from the id and the month
        QByteArray outRaw;                      ///< the bytes of `out` when they are not UTF-8
        QString vinculoGrupo;
        QString vinculoCodigo;
        bool semReserva = false;
        /// Called once the annex has read all it needs from the database (see AnnexContext).
        std::function<void()> databaseDone;
    };

    /// What one run wrote.
    struct Result {
        QString id;
        QStringList files;
        int pages = 0;
        double seconds = 0;
    };

    /// The annexes with a form for the fiscal year, in page order.
    static QList<Entry> list(int fiscalYear);
    /// The id of a dispatch row: the catalog's, or for a row made without one, the page and the
    /// annex number of its caption; empty when its caption names no annex.
    static QString idOf(const DispatchRow &row);
    /// An id as typed, in any case, with or without accents, in the catalog's spelling.
    static QString normalizedId(const QString &typed);
    /// The entry of an id as typed. Throws UsageError naming the closest ids of the list.
    static Entry entry(const QString &typed, int fiscalYear);
    /// Ids of the list nearest to a typed one, nearest first.
    static QStringList closestIds(const QString &typed, int fiscalYear, int count = 3);

    /// Refuses, as usage errors, a month or format out of range.
    static void checkOptions(const Options &options);
    /// Refuses, as a usage error, a vínculo group or code that exists nowhere in the database
    /// (the command asks this; a run on its own prints the empty annex the filter gives).
    static void checkVinculo(const Options &options);
    /// Runs one annex for a month and writes its file; returns the files written. An annex whose
    /// form only runs it runs alone; any other through its form and the annex runner. Throws UsageError for a bad option, and whatever the run raises.
    static QStringList run(const Options &options, int fiscalYear);
    /// The same run, with pages and seconds.
    static Result execute(const Options &options, int fiscalYear);
    /// The default file name: the id with "/" as "_", the month with two digits, the extension.
    static QString defaultFileName(const QString &id, int month, const QString &format);

    /// Whether a typed id names an annex that runs only through its form, in some fiscal year
    /// (known from the catalog alone, before any database is open).
    static bool runsOnlyThroughItsForm(const QString &typed);

    /// The run of an annex through its form and the annex runner (BatchFormRun.cpp); the program
    /// without windows has its own, which throws WindowRequired.
    static void runForm(const DispatchRow &row, const tcecv::frame::AnnexContext &context, int month, Result &result);
};

} // namespace tcecv::app
