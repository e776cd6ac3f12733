/*
 * Shows a laid-out Document in a modal dialog, with a tool bar above a scrolling PageView, and
 * sends printing, saving and errors through process-wide hooks. The static setters keep the error
 * handler, the path check and the Report preview callback in function-local statics, so they apply
 * to every dialog opened after they are set. The constructor builds the bar and wires buttons,
 * shortcuts and the zoom box. It then picks the first zoom and maximises the window. Navigation
 * always passes through goToPage, which moves the view, scrolls to the top and refreshes the label
 * and buttons. Zoom passes through setZoomMode and applyZoom, and viewport resizes repeat
 * applyZoom for the fitting modes.
 */
#include "PreviewDialog.h"
#include "DocumentPrinter.h"
#include "PageView.h"
#include "ReportArchive.h"
#include "Report.h"
#include "ReportError.h"
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

namespace tcecv::report {

namespace {

// Stays empty until setErrorHandler stores a handler; while it is empty, reportError falls back to
// a message box.
std::function<void(const std::exception&)>& errorHandler()
{
    static std::function<void(const std::exception&)> handler;
    return handler;
}

// Stays empty until setPathCheck stores a check; while it is empty, saveTo writes without asking.
std::function<void(const QString&)>& pathCheck()
{
    static std::function<void(const QString&)> check;
    return check;
}

// Makes a text-only button parented to the dialog, so Qt deletes it along with the dialog.
QToolButton* button(const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

void PreviewDialog::setErrorHandler(std::function<void(const std::exception&)> handler)
{
    errorHandler() = std::move(handler);
}

void PreviewDialog::install()
{
    // The dialog lives on the stack and exec() blocks until it closes, so the document the
    // callback receives outlives the dialog's reference to it.
    Report::setPreview([](const Document& doc, QWidget* parent) {
        PreviewDialog dialog(doc, parent);
        dialog.exec();
    });
}

void PreviewDialog::setPathCheck(std::function<void(const QString&)> check)
{
    pathCheck() = std::move(check);
}

void PreviewDialog::installPortugueseTranslations()
{
    // The flag is set only once a QApplication exists, so a call made before that still lets a
    // later call load. The translator is parented to qApp and is deleted straight away when
    // loading fails.
    static bool done = false;
    if (done || !qApp) return;
    done = true;
    auto* t = new QTranslator(qApp);
    if (t->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(t);
    else
        delete t;
}

void PreviewDialog::showArchive(const QString& path, QWidget* parent)
{
    // The loaded document is a local that outlives exec(), as the dialog's reference member needs.
    const Document doc = ReportArchive::load(path);
    PreviewDialog dialog(doc, parent);
    dialog.exec();
}

// m_doc is a reference, so the caller must keep doc alive for as long as the dialog exists.
PreviewDialog::PreviewDialog(const Document& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    installPortugueseTranslations();
    setWindowTitle(doc.title.isEmpty() ? QStringLiteral("Visualização do relatório") : doc.title);
    setModal(true);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* bar = new QHBoxLayout;
    auto* printBtn = button(QStringLiteral("Imprimir"), QStringLiteral("Imprimir o relatório"), this);
    printBtn->setObjectName(QStringLiteral("imprimir"));
    auto* saveBtn = button(QStringLiteral("Salvar em arquivo"), QStringLiteral("Salvar o relatório em um arquivo"), this);
    saveBtn->setObjectName(QStringLiteral("salvar"));
    m_first = button(QStringLiteral("|<"), QStringLiteral("Primeira página"), this);
    m_prev = button(QStringLiteral("<"), QStringLiteral("Página anterior"), this);
    m_next = button(QStringLiteral(">"), QStringLiteral("Próxima página"), this);
    m_last = button(QStringLiteral(">|"), QStringLiteral("Última página"), this);
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("pagina"));
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setObjectName(QStringLiteral("zoom"));
    m_zoomBox->setToolTip(QStringLiteral("Zoom"));
    m_zoomBox->addItem(QStringLiteral("Largura da página"));
    m_zoomBox->addItem(QStringLiteral("Página inteira"));
    // Only the percent entries carry item data, an int, which setZoomMode looks up with
    // findData(int(percent)).
    for (int pct : {50, 75, 100, 150, 200}) m_zoomBox->addItem(QStringLiteral("%1%").arg(pct), pct);
    auto* closeBtn = button(QStringLiteral("Fechar"), QStringLiteral("Fechar a visualização"), this);
    closeBtn->setObjectName(QStringLiteral("fechar"));
    bar->addWidget(printBtn);
    bar->addWidget(saveBtn);
    bar->addSpacing(12);
    bar->addWidget(m_first);
    bar->addWidget(m_prev);
    bar->addWidget(m_pageLabel);
    bar->addWidget(m_next);
    bar->addWidget(m_last);
    bar->addSpacing(12);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    bar->addWidget(closeBtn);

    // Created without a parent; setWidget makes it a child of the scroll area, which then owns it.
    m_view = new PageView(doc);
    m_scroll = new QScrollArea(this);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setWidget(m_view);
    // The filter goes on the viewport so that eventFilter sees the viewport's resizes.
    m_scroll->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(printBtn, &QToolButton::clicked, this, &PreviewDialog::print);
    connect(saveBtn, &QToolButton::clicked, this, &PreviewDialog::saveToFile);
    connect(m_first, &QToolButton::clicked, this, &PreviewDialog::firstPage);
    connect(m_prev, &QToolButton::clicked, this, &PreviewDialog::previousPage);
    connect(m_next, &QToolButton::clicked, this, &PreviewDialog::nextPage);
    connect(m_last, &QToolButton::clicked, this, &PreviewDialog::lastPage);
    connect(closeBtn, &QToolButton::clicked, this, &QDialog::accept);
    // Paging and printing from the keyboard, whichever control has the focus.
    const std::pair<QKeySequence, void (PreviewDialog::*)()> keys[] = {
        {QKeySequence(Qt::Key_PageDown), &PreviewDialog::nextPage},
        {QKeySequence(Qt::Key_PageUp), &PreviewDialog::previousPage},
        {QKeySequence(Qt::Key_Home), &PreviewDialog::firstPage},
        {QKeySequence(Qt::Key_End), &PreviewDialog::lastPage},
        {QKeySequence::Print, &PreviewDialog::print},
    };
    // Each shortcut is parented to the dialog, so it fires whichever child has the focus.
    for (const auto& [key, slot] : keys)
        connect(new QShortcut(key, this), &QShortcut::activated, this, slot);
    printBtn->setToolTip(QStringLiteral("Imprimir o relatório (Ctrl+P)"));
    // Entries 0 and 1 are the fitting modes. Any other entry takes its percent from the item data,
    // for example index 4 gives 100.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        if (index == 0) setZoomMode(PageWidth);
        else if (index == 1) setZoomMode(WholePage);
        else setZoomMode(Percent, m_zoomBox->itemData(index).toDouble());
    });

    // PreviewZoom::Default opens at 100%; any other value of doc.zoom fits the page width.
    if (doc.zoom == PreviewZoom::Default) setZoomMode(Percent, 100);
    else setZoomMode(PageWidth);
    // Where no window manager honours the maximised state the window keeps its normal size:
    // most of the screen rather than the few pixels the tool bar needs.
    setGeometry(normalGeometryFor(parent));
    setWindowState(windowState() | Qt::WindowMaximized);
    // No navigation has run yet, so the label and buttons are set here for the first time.
    updateControls();
}

// Falls back to 1024x768 when there is no screen. Integer arithmetic truncates: an available area
// of 1920x1040 gives 1728x936, centred on the area.
QRect PreviewDialog::normalGeometryFor(const QWidget* parent)
{
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QRect(0, 0, 1024, 768);
    const QRect area = screen->availableGeometry();
    QRect r(0, 0, area.width() * 9 / 10, area.height() * 9 / 10);
    r.moveCenter(area.center());
    return r;
}

int PreviewDialog::currentPage() const
{
    return m_view->page();
}

double PreviewDialog::zoom() const
{
    return m_view->zoom();
}

QString PreviewDialog::pageLabelText() const
{
    return m_pageLabel->text();
}

void PreviewDialog::firstPage() { goToPage(0); }
void PreviewDialog::previousPage() { goToPage(currentPage() - 1); }
void PreviewDialog::nextPage() { goToPage(currentPage() + 1); }
// The last page is pageCount() - 1.
void PreviewDialog::lastPage() { goToPage(m_doc.pageCount() - 1); }

void PreviewDialog::goToPage(int page)
{
    m_view->setPage(page);
    // Each page change starts the new page at its top.
    m_scroll->verticalScrollBar()->setValue(0);
    updateControls();
}

void PreviewDialog::setZoomMode(ZoomMode mode, double percent)
{
    m_mode = mode;
    m_percent = percent;
    // When the percent is not in the list, findData returns -1 and std::max turns it into index 2.
    // setCurrentIndex does not emit activated, so this does not call back into setZoomMode.
    m_zoomBox->setCurrentIndex(mode == PageWidth ? 0 : mode == WholePage ? 1 : std::max(2, m_zoomBox->findData(int(percent))));
    applyZoom();
}

void PreviewDialog::applyZoom()
{
    const double base = m_view->basePixelsPerMm();
    // The fitting modes measure the viewport minus a 24-pixel margin each way. For example, a
    // 1000-pixel-wide viewport, a 210 mm page and 4 px/mm give z = 976 / 840, about 1.16. Percent
    // mode just uses percent / 100.
    const QSize area = m_scroll->viewport()->size() - QSize(24, 24);
    double z = m_percent / 100.0;
    if (m_mode == PageWidth) z = area.width() / (m_doc.pageWidth * base);
    else if (m_mode == WholePage)
        z = std::min(area.width() / (m_doc.pageWidth * base), area.height() / (m_doc.pageHeight * base));
    m_view->setZoom(z);
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport, not the window: its size is final only once the layout has placed it, which
    // for a window sized before it is shown comes after the window's own resize.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize && m_mode != Percent) applyZoom();
    // Passes every event on, so the viewport still handles its own resize.
    return QDialog::eventFilter(watched, event);
}

void PreviewDialog::updateControls()
{
    // Treating an empty document as one page shows "1 de 1" and keeps next and last disabled.
    const int n = std::max(1, m_doc.pageCount());
    m_pageLabel->setText(QStringLiteral("Página %1 de %2").arg(currentPage() + 1).arg(n));
    m_first->setEnabled(currentPage() > 0);
    m_prev->setEnabled(currentPage() > 0);
    m_next->setEnabled(currentPage() + 1 < n);
    m_last->setEnabled(currentPage() + 1 < n);
}

void PreviewDialog::reportError(const std::exception& e)
{
    // An installed handler takes over completely, and no message box is shown.
    if (errorHandler()) {
        errorHandler()(e);
        return;
    }
    const auto* report = dynamic_cast<const ReportError*>(&e);
    // A ReportError shows its own message(); any other exception shows its what() read as UTF-8.
    const QString msg = report ? report->message() : QString::fromUtf8(e.what());
    QMessageBox::critical(this, QStringLiteral("Erro"), msg);
}

void PreviewDialog::print()
{
    // The catch keeps print errors from leaving the slot and sends them to the error handler.
    try {
        DocumentPrinter::printWithDialog(m_doc, this);
    } catch (const std::exception& e) {
        reportError(e);
    }
}

void PreviewDialog::saveToFile()
{
    QStringList filters;
    // The filters follow the order of FileExport::types(), and the first one is preselected.
    for (const FileType& t : FileExport::types()) filters << t.filter();
    QString selected = filters.first();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar em arquivo"), QString(),
                                                filters.join(QStringLiteral(";;")), &selected);
    // Cancelling the dialog gives an empty path, and nothing is saved.
    if (path.isEmpty()) return;
    // The chosen filter is matched back to its type, falling back to the first type.
    const FileType* type = &FileExport::types().first();
    for (const FileType& t : FileExport::types())
        if (t.filter() == selected) type = &t;
    // A name without an extension gets '.' plus the chosen type's suffix. A name that already has
    // an extension keeps it, whatever type was chosen.
    if (QFileInfo(path).suffix().isEmpty()) path += u'.' + type->suffix;
    saveTo(path, type->format);
}

QStringList PreviewDialog::saveTo(const QString& path, FileFormat format)
{
    try {
        // The path check runs before anything is written and can refuse by throwing. Any exception
        // from the check or from writing goes to reportError, and an empty list is returned.
        if (pathCheck()) pathCheck()(path);
        return FileExport::write(m_doc, format, path);
    } catch (const std::exception& e) {
        reportError(e);
    }
    return {};
}

} // namespace tcecv::report
