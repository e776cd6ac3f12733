#pragma once
#include "AnnexContext.h"
#include "DatasetPipeline.h"
#include "HeaderTexts.h"
#include "Period.h"
#include "ReportConventions.h"
#include "VinculoFilter.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include <QHash>
#include <QStringList>
#include <functional>

class QWidget;

namespace tcecv::frame {

/// What an annex states about its run besides its statement and layout.
struct AnnexTraits {
    QString caption;                                  ///< window caption, e.g. "TCE-CV Anexo 19"
    QString dataset = QStringLiteral("QREMPENHOS");   ///< the main dataset's name
    JanuaryStart january = JanuaryStart::FirstDay;
    PlaceDateForm placeDate = PlaceDateForm::Dated;
    bool showsGroupName = false;                      ///< a typed vínculo group's name replaces the entity's
    HeaderLabels labels;
    QStringList periodParameters;                     ///< e.g. {"INICIO", "FIM"}: bound to the period's days
    QString sortFields;                               ///< e.g. "DTPAG;CHEQN": the main dataset's index "INDICE"
    /// The list is laid out while its rows still arrive (a long list's fetch and layout overlap).
    /// For annexes whose hooks read the main rows only through the report; with sortFields the
    /// statement should already send them in that order (if not, they are sorted and laid out again).
    bool streamsRows = false;
    /// The run still reads the database while the report is laid out (e.g. sums on a worker);
    /// otherwise the database may go as soon as the statements are read.
    bool readsWhileLaidOut = false;
    bool dateLabelIsPeriodEnd = false;                ///< the date label shows the period's last day, not today
};

/// What the run reads once at its start: the month, the CADCLI row and the period.
struct RunFacts {
    int month = 0;
    QString fiscalYear;               ///< CADCLI.MEXER, trimmed
    Period period;
    QHash<QString, QString> cliente;  ///< CADCLI columns by upper-case name

    QString CAMPO_CLIENTE(const QString &column) const { return cliente.value(column.toUpper()); }
};

/// Where a run shows its progress; the window's bar, or nothing.
class AnnexProgress {
public:
    virtual ~AnnexProgress() = default;
    virtual void start(int steps) = 0; ///< reset to 0 with `steps` as maximum
    virtual void step() = 0;
    virtual void complete() = 0;       ///< the bar full
    virtual void busy() = 0;           ///< a moving bar for work of unknown length
    virtual void pulse() = 0;          ///< lets the window repaint during such work
    virtual void stage(const QString &text) { Q_UNUSED(text); } ///< names the step now running, e.g. "Somando os saldos"
};

/// What a window adds to a run: its preview and its work off the window's thread. The annex
/// form installs them; a program without windows has neither (it only writes files).
struct WindowServices {
    std::function<void(const tcecv::report::Document &document, QWidget *parent)> preview;
    std::function<void(QWidget *parent, tcecv::db::Connection *connection, const QString &title,
                       const std::function<void(AnnexProgress &)> &work)>
        background;
};

/// One annex's report and computation, apart from any window: the window, the batch command and
/// the tests drive the same object. The annex states its traits, layout, statement (or its
/// computation) and hooks; the run's plumbing is here.
class Annex {
public:
    Annex(const AnnexContext &context, AnnexTraits traits, tcecv::report::ReportLayout layout);
    virtual ~Annex();
    Annex(const Annex &) = delete;
    Annex &operator=(const Annex &) = delete;

    /// The run for a reference month 1..12: CADCLI and the period once, the header, the
    /// computation, the report (previewed, written or kept as the context says), the dataset closed.
    /// When the context asks for it (the window), everything up to the laid-out report runs off
    /// the window's thread (BackgroundWork) and can be cancelled: RunCancelled, nothing printed.
    void run(int month);

    tcecv::report::Report relatorio;
    /// The main dataset (named as the traits say) and its pipeline `ppDBPipeline1`.
    tcecv::dataset::ClientDataset &dataset() { return m_dataset; }
    DatasetPipeline ppDBPipeline1;

    const AnnexTraits &traits() const { return m_traits; }
    const AnnexContext &context() const { return m_context; }
    tcecv::db::Connection &connection() const { return *m_context.connection; }

    /// Facts of the current (or last) run.
    const RunFacts &facts() const { return m_facts; }
    int month() const { return m_facts.month; }
    const Period &periodo() const { return m_facts.period; }

    /// The vínculo filter on `table` in either joining form; its parameters are bound to the
    /// main dataset's statement by the run.
    VinculoFilter RETORNA_FILTRO(const QString &table, FilterForm form = FilterForm::And) const;

    /// Files written by the last run in file mode; the document it laid out.
    QStringList exportedFiles() const { return m_exported; }
    const tcecv::report::Document &lastDocument() const { return m_document; }
    /// Whether the last run's computation chose to print nothing (printNothing()).
    bool printedNothing() const { return m_printNothing; }

    /// The window that parents the preview and shows progress (none: no preview parent, no bar).
    void attachWindow(QWidget *window, AnnexProgress *progress);
    AnnexProgress &progress();

    /// Installs the window's services for every run (the annex form does, once).
    static void setWindowServices(WindowServices services);

protected:
    /// The main dataset's statement for this run; the default computation opens it.
    virtual QString statement() const { return m_dataset.commandText(); }
    /// Fills the main dataset; the default opens the statement with the period and vínculo
    /// parameters and the sort index.
    virtual void compute();
    /// At the end of every run, after an error too (wait for helpers, release resources).
    virtual void finished() noexcept {}

    /// Opens the main dataset on `sql` with the run's parameters and sort index.
    void openStatement(const QString &sql);
    /// Called by compute(): this run ends without a report and without a message.
    void printNothing() { m_printNothing = true; }

private:
    void readFacts(int month);
    /// Tells the context, once per run, that the run reads nothing more from the database.
    void databaseDone();
    void fillHeader();
    /// Everything before the preview: facts, header, computation, layout.
    void prepare(int month);
    /// The laid-out report previewed, written or kept.
    void present();

    AnnexContext m_context;
    AnnexTraits m_traits;
    tcecv::dataset::ClientDataset m_dataset;
    RunFacts m_facts;
    QWidget *m_window = nullptr;
    AnnexProgress *m_progress = nullptr;
    QStringList m_exported;
    std::unique_ptr<tcecv::report::PageObserver> m_early;
    tcecv::report::Document m_document;
    bool m_printNothing = false;
    bool m_databaseDone = false;
};

} // namespace tcecv::frame
