#pragma once
#include "Document.h"

class QPrinter;
class QWidget;

namespace tcecv::report {

/// Sends documents to printers.
class DocumentPrinter {
public:
    /// Message of the error raised when the system has no printer; the error translator knows it.
    static QString noPrinterMessage();
    /// Throws ReportError when there is no default printer.
    static void ensurePrinter();
    /// Prints on a set-up printer, honouring its page range (1-based, 0 = all) and copies.
    static void print(const Document& doc, QPrinter& printer);
    /// Print dialog (default printer preselected, page range, copies), then prints.
    /// Returns false when the user cancels; throws ReportError when there is no printer.
    static bool printWithDialog(const Document& doc, QWidget* parent);
    /// Prints every page once on the default printer, without a dialog.
    static void printToDefault(const Document& doc);
};

} // namespace tcecv::report
