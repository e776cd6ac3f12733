/*
 * Prints a laid-out document through PainterRenderer. printWithDialog and printToDefault both
 * check for a default printer, set the paper from the document's size, then call print. print
 * clamps the chosen page range, paints each page scaled from millimetres to device pixels, and
 * repeats the range for copies the printer cannot make itself.
 */
#include "DocumentPrinter.h"
#include "PainterRenderer.h"
#include "ReportError.h"
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace tcecv::report {

namespace {

void setUp(const Document& doc, QPrinter& printer)
{
    const bool landscape = doc.pageWidth > doc.pageHeight;
    // The size is given with the short side first and the orientation set apart: a 297 × 210
    // document becomes a 210 × 297 page in landscape.
    const QPageSize size(QSizeF(std::min(doc.pageWidth, doc.pageHeight), std::max(doc.pageWidth, doc.pageHeight)),
                         QPageSize::Millimeter);
    // Full-page mode with zero margins, so page coordinates start at the paper's corner.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    printer.setDocName(doc.title);
}

} // namespace

QString DocumentPrinter::noPrinterMessage()
{
    return QStringLiteral("There is no default printer currently selected");
}

void DocumentPrinter::ensurePrinter()
{
    if (QPrinterInfo::defaultPrinter().isNull()) throw ReportError(noPrinterMessage());
}

void DocumentPrinter::print(const Document& doc, QPrinter& printer)
{
    // A page number of 0 from the printer means no range: the whole document is printed, and a
    // toPage past the end is cut to the last page.
    int from = printer.fromPage(), to = printer.toPage();
    if (from <= 0) from = 1;
    if (to <= 0 || to > doc.pageCount()) to = doc.pageCount();
    QPainter painter;
    if (!painter.begin(&printer)) throw ReportError(QStringLiteral("Não foi possível iniciar a impressão."));
    PainterRenderer renderer(doc);
    // Millimetres to device pixels; at 1200 dpi k = 1200 / 25.4 ≈ 47.24.
    const double k = printer.resolution() / 25.4;
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    bool first = true;
    for (int c = 0; c < copies; ++c)
        for (int i = from; i <= to; ++i) {
            // A new page is started between pages only, never before the first one.
            if (!first) printer.newPage();
            first = false;
            renderer.render(painter, i - 1, k);
        }
    painter.end();
}

bool DocumentPrinter::printWithDialog(const Document& doc, QWidget* parent)
{
    ensurePrinter();
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUp(doc, printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // The maximum is kept at 1 or more so the dialog's range stays valid for a document with no
    // pages.
    dialog.setMinMax(1, std::max(1, doc.pageCount()));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return false;
    print(doc, printer);
    return true;
}

void DocumentPrinter::printToDefault(const Document& doc)
{
    ensurePrinter();
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    setUp(doc, printer);
    print(doc, printer);
}

} // namespace tcecv::report
