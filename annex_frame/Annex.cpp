/*
 * Runs one annex report from start to end: run() reads the CADCLI row and period once, fills the
 * header captions, opens the main dataset through compute(), lays out the report, then previews
 * it, writes it to a file or only keeps it. When the context asks for background work and a
 * background service is installed, everything up to the laid-out document runs through that
 * service, with the worker's progress swapped in for the window's. The window services are one
 * process-wide set, installed by setWindowServices. finished() runs at the end of every run, after
 * an error too, and the context's databaseDone is called at most once per run.
 */
#include "Annex.h"
#include "platform/dataset/RowsOutOfOrder.h"
#include "ReportTitle.h"
#include "platform/db/Query.h"
#include "platform/report/Cancellation.h"
#include "platform/report/FileExport.h"
#include "platform/report/ReportError.h"

namespace tcecv::frame {

namespace {

// Progress for runs without a window.
class NoProgress final : public AnnexProgress {
public:
    void start(int) override {}
    void step() override {}
    void complete() override {}
    void busy() override {}
    void pulse() override {}
};

// A function-local static shared by every Annex, built on first use whatever the order of static
// initialization.
WindowServices &windowServices()
{
    static WindowServices services;
    return services;
}

} // namespace

void Annex::setWindowServices(WindowServices services)
{
    windowServices() = std::move(services);
}

// m_dataset is named from m_traits, which is declared before it and so already holds the moved
// traits; the main pipeline is registered first, and the observation pipeline only when the
// context carries one.
Annex::Annex(const AnnexContext &context, AnnexTraits traits, tcecv::report::ReportLayout layout)
    : relatorio(std::move(layout)), ppDBPipeline1(kMainPipeline, m_dataset), m_context(context),
      m_traits(std::move(traits)), m_dataset(m_traits.dataset)
{
    m_dataset.setConnection(context.connection);
    relatorio.addPipeline(&ppDBPipeline1);
    if (context.observation)
        relatorio.addPipeline(context.observation);
}

Annex::~Annex() = default;

void Annex::attachWindow(QWidget *window, AnnexProgress *progress)
{
    m_window = window;
    m_progress = progress;
}

// With no window attached, a shared NoProgress swallows every report, so callers never test for
// null.
AnnexProgress &Annex::progress()
{
    static NoProgress none;
    return m_progress ? *m_progress : none;
}

// Binds the filter to the vínculo group and code typed in the context.
VinculoFilter Annex::RETORNA_FILTRO(const QString &table, FilterForm form) const
{
    return frame::RETORNA_FILTRO(table, m_context.vinGrupo, m_context.vinCodigo, form);
}

// Finish calls finished() on every exit from run, normal or thrown, RunCancelled included; the
// flag is reset first so this run notifies databaseDone once.
void Annex::run(int month)
{
    m_databaseDone = false;
    struct Finish {
        Annex &annex;
        ~Finish() { annex.finished(); }
    } finish{*this};
    // The background branch needs both the context's request and an installed service; otherwise
    // prepare runs on the caller's thread.
    if (m_context.background && windowServices().background) {
        try {
            windowServices().background(m_window, m_context.connection, m_traits.caption, [&](AnnexProgress &progress) {
                // The window's bar is the window thread's: the worker reports here instead.
                AnnexProgress *const windowProgress = m_progress;
                // While the worker runs, progress() returns the worker's reporter; Restore puts
                // the window's pointer back when prepare returns or throws.
                m_progress = &progress;
                struct Restore {
                    Annex &annex;
                    AnnexProgress *saved;
                    ~Restore() { annex.m_progress = saved; }
                } restore{*this, windowProgress};
                prepare(month);
            });
        } catch (const tcecv::report::RunCancelled &) {
            // A cancelled run drops the early export observer, the partial document and the open
            // dataset before RunCancelled goes on, so nothing is printed and no statement stays
            // open.
            m_early.reset();
            m_document = {};
            m_dataset.close();
            throw;
        }
    } else {
        prepare(month);
    }
    // Notifies here when prepare did not, i.e. for streaming rows or readsWhileLaidOut; the flag
    // keeps it to one call.
    databaseDone();
    present();
    // The dataset closes only after the preview is closed or the file is written.
    m_dataset.close();
}

void Annex::prepare(int month)
{
    readFacts(month);
    fillHeader();
    m_dataset.close();
    progress().stage(QStringLiteral("Consultando o banco de dados"));
    // Per-run results are reset so an earlier run's printNothing or file list does not carry over.
    m_printNothing = false;
    m_exported.clear();
    compute();
    // Rows that are all read let the database go while the report is laid out.
    if (!m_dataset.isStreaming() && !m_traits.readsWhileLaidOut)
        databaseDone();
    // compute() may have called printNothing(): the document is emptied, no layout runs and
    // present() returns at once.
    if (m_printNothing) {
        m_document = {};
        return;
    }
    progress().stage(QStringLiteral("Montando o relatório"));
    // A file export starts while the report is laid out (PDF pages are encoded as they complete).
    m_early.reset();
    if (m_context.output == AnnexContext::Output::File)
        m_early = tcecv::report::FileExport::prepare(m_context.exportFormat);
    // The preview's window and the file's properties name the annex and the month.
    relatorio.setTitle(annexReportTitle(m_traits.caption, m_facts.month, m_facts.fiscalYear));
    try {
        m_document = relatorio.run(m_early.get());
    } catch (const tcecv::dataset::RowsOutOfOrder &) {
        // The rows came in another order than the annex prints: all are read and sorted, and the
        // report is laid out again from the start.
        m_dataset.completeFetch();
        // The observer fed by the first layout is replaced, so the export sees only the second
        // layout's pages.
        m_early.reset();
        if (m_context.output == AnnexContext::Output::File)
            m_early = tcecv::report::FileExport::prepare(m_context.exportFormat);
        m_document = relatorio.run(m_early.get());
    } catch (...) {
        // A failed layout reads no more rows: the statement and its worker stop now, not when
        // the form that shows the error is closed.
        if (m_dataset.isStreaming())
            m_dataset.close();
        throw;
    }
}

void Annex::databaseDone()
{
    if (m_context.databaseDone && !m_databaseDone) {
        m_databaseDone = true;
        m_context.databaseDone();
    }
}

void Annex::readFacts(int month)
{
    // One read of CADCLI serves the period, the header and the signatures.
    m_facts = RunFacts{};
    m_facts.month = month;
    tcecv::db::Query qrCliente(connection());
    qrCliente.exec(QStringLiteral("select * from cadcli"));
    // Only the first CADCLI row is read; with no row the map stays empty and every CAMPO_CLIENTE
    // lookup yields an empty string.
    if (qrCliente.next())
        for (int i = 0; i < qrCliente.columnCount(); ++i)
            m_facts.cliente.insert(qrCliente.field(i).name.toUpper(), qrCliente.value(i).toString());
    qrCliente.close();
    // MEXER feeds both the fiscal year (trimmed) and periodOfMonth (as read).
    m_facts.fiscalYear = m_facts.CAMPO_CLIENTE(QStringLiteral("MEXER")).trimmed();
    m_facts.period = periodOfMonth(month, m_facts.CAMPO_CLIENTE(QStringLiteral("MEXER")), m_traits.january);
}

void Annex::fillHeader()
{
    const HeaderLabels &labels = m_traits.labels;
    auto column = [&](const char *name) { return m_facts.CAMPO_CLIENTE(QLatin1String(name)); };
    // Each caption is set only when the traits name a label for it; an empty label leaves the
    // layout's own text.
    if (!labels.entity.isEmpty())
        relatorio.setCaption(labels.entity, entityNameText(column("CLNT1"), m_context.vinGrupo.trimmed(),
                                                           m_context.groupName, m_traits.showsGroupName));
    if (!labels.month.isEmpty())
        relatorio.setCaption(labels.month, monthLabel(m_facts.month, m_facts.fiscalYear));
    // With dateLabelIsPeriodEnd the date shows the period's last day, otherwise today's date.
    const PlaceAndDate place = placeAndDate(m_traits.placeDate, column("CID"), m_facts.period.fim,
                                           m_traits.dateLabelIsPeriodEnd ? m_facts.period.fim : QDate::currentDate());
    if (!labels.city.isEmpty())
        relatorio.setCaption(labels.city, place.city);
    if (m_traits.placeDate == PlaceDateForm::DateLabel && !labels.date.isEmpty())
        relatorio.setCaption(labels.date, place.date);
    // Each signature label is paired with the CADCLI column that fills it.
    const std::pair<QString, const char *> signatures[] = {
        {labels.name1, "CONN"}, {labels.title1, "CON"}, {labels.name2, "PREN"}, {labels.title2, "PRE"}};
    for (const auto &[label, col] : signatures)
        if (!label.isEmpty())
            relatorio.setCaption(label, column(col));
}

void Annex::compute()
{
    openStatement(statement());
}

void Annex::openStatement(const QString &sql)
{
    // Closed first so the command text, parameters and index can change.
    m_dataset.close();
    m_dataset.setCommandText(sql);
    m_dataset.clearParams();
    // Period parameters are bound only when exactly two names are given: e.g. {"INICIO", "FIM"}
    // binds INICIO to the first day and FIM to the last.
    if (m_traits.periodParameters.size() == 2) {
        m_dataset.setParam(m_traits.periodParameters[0], m_facts.period.inicio);
        m_dataset.setParam(m_traits.periodParameters[1], m_facts.period.fim);
    }
    // The same values whichever table or form the statement used.
    for (const auto &[name, pattern] : RETORNA_FILTRO(QString()).parameters)
        m_dataset.setParam(name, pattern);
    // Without sortFields any earlier index definitions stay as they were.
    if (!m_traits.sortFields.isEmpty()) {
        m_dataset.clearIndexDefs();
        m_dataset.addIndexDef(QStringLiteral("INDICE"), m_traits.sortFields);
        m_dataset.setIndexName(QStringLiteral("INDICE"));
    }
    if (m_traits.streamsRows)
        m_dataset.openStreaming();
    else
        m_dataset.open();
}

void Annex::present()
{
    // Moving the observer into a local releases it on every exit from present, early returns and
    // throws included, so the next run starts without it.
    const std::unique_ptr<tcecv::report::PageObserver> early = std::move(m_early);
    if (m_printNothing)
        return;
    switch (m_context.output) {
    case AnnexContext::Output::Preview:
        // A program without a preview service cannot preview: the run fails with ReportError.
        if (!windowServices().preview)
            throw tcecv::report::ReportError(QStringLiteral("Este programa não mostra relatórios: escolha um arquivo de saída."));
        windowServices().preview(m_document, m_window);
        break;
    case AnnexContext::Output::File:
        // The observer that saw the pages during layout is handed to the writer.
        m_exported = tcecv::report::FileExport::write(m_document, m_context.exportFormat, m_context.exportPath, early.get());
        break;
    // Capture keeps the laid-out document for lastDocument().
    case AnnexContext::Output::Capture:
        break;
    }
}

} // namespace tcecv::frame
