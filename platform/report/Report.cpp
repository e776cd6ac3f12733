/*
 * Lays out a report over its registered pipelines and hands the resulting Document to a preview
 * callback or to a file exporter. The preview is a process-wide callback set through setPreview;
 * print throws ReportError when none is set. Every run wraps the caller's observer in
 * StopBetweenPages, so cancellation is checked before layout starts and again after each closed
 * page.
 */
#include "Report.h"
#include "LayoutEngine.h"
#include "Cancellation.h"
#include "ReportError.h"
#include "TestPause.h"
#include "FontFace.h"

namespace tcecv::report {

namespace {

Report::Preview& installedPreview()
{
    static Report::Preview preview;
    return preview;
}

} // namespace

void Report::warmUpFonts()
{
    // Asks FontFace for the regular and the bold variant of a default FontSpec.
    for (const bool bold : {false, true}) {
        FontSpec spec;
        spec.bold = bold;
        FontFace::of(spec); // fontconfig's match, the file and its Latin-1 advances
    }
}

void Report::setPreview(Preview preview)
{
    installedPreview() = std::move(preview);
}

void Report::addPipeline(Pipeline* pipeline)
{
    // Null pipelines and ones already added are ignored; the rest keep the order in which they
    // were added.
    if (pipeline && !m_pipelines.contains(pipeline)) m_pipelines.append(pipeline);
}

void Report::setCaption(const QString& name, const QString& caption)
{
    // A name that matches no component is ignored, here and in setVisible.
    if (Component* c = component(name)) c->caption = caption;
}

void Report::setVisible(const QString& name, bool visible)
{
    if (Component* c = component(name)) c->visible = visible;
}

namespace {

// Where a long layout stops when the process is asked to end: after each complete page.
class StopBetweenPages final : public PageObserver {
public:
    explicit StopBetweenPages(PageObserver* next) : m_next(next) {}
    // The pause and the cancellation check run after each page is complete, before the wrapped
    // observer is told of it.
    void pageClosed(Document& doc, int page) override
    {
        testPause("layout", true);
        Cancellation::check();
        if (m_next) m_next->pageClosed(doc, page);
    }
    void layoutFinished(Document& doc) override
    {
        if (m_next) m_next->layoutFinished(doc);
    }
    void layoutAbandoned() override
    {
        if (m_next) m_next->layoutAbandoned();
    }

private:
    PageObserver* m_next;
};

} // namespace

Document Report::run(PageObserver* observer) const
{
    Cancellation::check();
    LayoutEngine engine(m_layout, m_pipelines, m_hooks);
    StopBetweenPages stop(observer);
    Document doc = engine.run(&stop);
    // A title set on the report replaces the one the layout produced; an empty one leaves it
    // alone.
    if (!m_title.isEmpty()) doc.title = m_title;
    return doc;
}

void Report::print(QWidget* parent) const
{
    const Preview& preview = installedPreview();
    if (!preview)
        throw ReportError(QStringLiteral("Nenhuma visualização de relatórios está disponível neste programa."));
    preview(run(), parent);
}

QStringList Report::exportTo(const QString& path, FileFormat format) const
{
    // The observer from prepare sees pages during layout and is then handed to write. It is owned
    // here until write returns.
    const std::unique_ptr<PageObserver> early = FileExport::prepare(format);
    return FileExport::write(run(early.get()), format, path, early.get());
}

QStringList Report::exportTo(const QString& path) const
{
    FileFormat format;
    // The format comes from the path; a path whose type is not recognised throws ReportError.
    if (!FileExport::formatFromPath(path, format))
        throw ReportError(QStringLiteral("Tipo de arquivo não suportado: \"%1\".").arg(path));
    return exportTo(path, format);
}

} // namespace tcecv::report
