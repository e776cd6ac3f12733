#pragma once
#include "Document.h"
#include "FileExport.h"
#include <QDialog>
#include <functional>
#include <exception>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace tcecv::report {

class PageView;

/// Modal, maximised preview: page navigation (also PgUp, PgDn, Home, End), zoom, printing through
/// the print dialog (also Ctrl+P) and saving to a file. Texts in Portuguese; the window is titled
/// with the document's title.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    enum ZoomMode { PageWidth, WholePage, Percent };

    explicit PreviewDialog(const Document& doc, QWidget* parent = nullptr);

    int currentPage() const;     ///< 0-based
    double zoom() const;
    ZoomMode zoomMode() const { return m_mode; }
    QString pageLabelText() const;

    /// Receives errors raised by printing or saving: the application installs its error
    /// translator here at start-up. Without one they are shown, as raised, in a message box.
    static void setErrorHandler(std::function<void(const std::exception&)> handler);
    /// Asked before a file is saved; throws (a ReportError with the reason) to refuse the path.
    static void setPathCheck(std::function<void(const QString&)> check);
    /// Opens a saved report archive in a modal preview. Throws ReportError when it cannot be read.
    static void showArchive(const QString& path, QWidget* parent = nullptr);
    /// Makes Report::print show this dialog.
    static void install();
    /// Loads Qt's Brazilian Portuguese translations for the standard dialogs (once).
    static void installPortugueseTranslations();
    /// The size the preview keeps when it is not maximised: 90% of the available screen, centred.
    static QRect normalGeometryFor(const QWidget* parent);

public slots:
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void goToPage(int page);
    void setZoomMode(ZoomMode mode, double percent = 100);
    /// Print dialog, then print; errors go to the error handler.
    void print();
    /// Asks for a file name and type, then saves.
    void saveToFile();
    /// Saves without asking; returns the files written. Errors go to the error handler.
    QStringList saveTo(const QString& path, FileFormat format);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyZoom();
    void updateControls();
    void reportError(const std::exception& e);

    const Document& m_doc;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_pageLabel = nullptr;
    QComboBox* m_zoomBox = nullptr;
    QToolButton *m_first = nullptr, *m_prev = nullptr, *m_next = nullptr, *m_last = nullptr;
    ZoomMode m_mode = PageWidth;
    double m_percent = 100;
};

} // namespace tcecv::report
