#pragma once
#include "Document.h"
#include "FileExport.h"
#include "Pipeline.h"
#include "ReportHooks.h"
#include "ReportModel.h"
#include <QList>
#include <functional>

class QWidget;

namespace tcecv::report {

/// A report as an annex form uses it: a layout, its pipelines and hooks, captions filled by
/// code, then `print` (modal preview) or a headless export to a file.
/// Laying out and the PDF, spreadsheet, text and archive exports need no GUI application; pages
/// as PNG or XHTML and pictures other than PNG go through Qt Gui (PNG pages: a QGuiApplication);
/// `print` needs a QApplication and runs on its GUI thread.
class Report {
public:
    /// Shows a laid-out document and returns when the user is done with it.
    using Preview = std::function<void(const Document& document, QWidget* parent)>;
    /// Installs the preview `print` shows, for every report (PreviewDialog::install installs the
    /// engine's own); an empty function removes it.
    static void setPreview(Preview preview);
    /// Opens the default report font's files, regular and bold, ahead of the first layout, which
    /// otherwise waits for them: a caller with idle time (the batch program while its database
    /// attaches) spends it here.
    static void warmUpFonts();

    Report() = default;
    explicit Report(ReportLayout layout) : m_layout(std::move(layout)) {}

    ReportLayout& layout() { return m_layout; }
    const ReportLayout& layout() const { return m_layout; }
    /// Replaces the layout; hooks stay attached by name.
    void setLayout(ReportLayout layout) { m_layout = std::move(layout); }

    ReportHooks& hooks() { return m_hooks; }

    /// What the user reads as the report's name: the preview's window title and the exported
    /// document's title. Empty: the layout's name.
    void setTitle(const QString& title) { m_title = title; }
    const QString& title() const { return m_title; }

    /// Pipelines are not owned and must outlive the report's runs.
    void addPipeline(Pipeline* pipeline);
    void clearPipelines() { m_pipelines.clear(); }
    QList<Pipeline*> pipelines() const { return m_pipelines; }

    /// Component by name, null when absent.
    Component* component(const QString& name) { return m_layout.findComponent(name); }
    /// Null-safe caption and visibility changes before printing.
    void setCaption(const QString& name, const QString& caption);
    void setVisible(const QString& name, bool visible);

    /// Lays the report out; `observer` (see FileExport::prepare) is told of each page as it completes.
    Document run(PageObserver* observer = nullptr) const;
    /// Lays out and shows the installed preview; returns when the user closes it. Throws
    /// ReportError when no preview is installed.
    void print(QWidget* parent = nullptr) const;
    /// Lays out and writes a file of the given type; returns the files written. Throws ReportError.
    QStringList exportTo(const QString& path, FileFormat format) const;
    /// Same, with the type taken from the file's extension.
    QStringList exportTo(const QString& path) const;

private:
    ReportLayout m_layout;
    ReportHooks m_hooks;
    QList<Pipeline*> m_pipelines;
    QString m_title;
};

} // namespace tcecv::report
