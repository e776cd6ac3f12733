/*
 * Drives an annex form to export its report as a PDF into a temporary directory, then runs
 * pdftotext on the first exported file and returns that text. The directory and the file are
 * deleted when the function returns.
 */
#include "PdfText.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace tcecv::testing {

QString annexPdfText(tcecv::frame::AnnexContext context, int month,
                     const std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)> &create)
{
    QTemporaryDir dir;
    context.output = tcecv::frame::AnnexContext::Output::File;
    context.exportFormat = tcecv::report::FileFormat::Pdf;
    context.exportPath = QDir(dir.path()).filePath(QStringLiteral("anexo.pdf"));
    auto form = create(context);
    form->Tag = month;
    form->SpeedButton1Click();
    // If the form exported nothing, this returns the empty string the header promises, and
    // pdftotext is never started.
    if (form->exportedFiles().isEmpty())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), form->exportedFiles().first(), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace tcecv::testing
