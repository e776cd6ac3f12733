/*
 * Creates the template directory when it is missing, loads the saved layout into the report when
 * its file exists, and returns the file's path either way.
 */
#include "CarregaLayout.h"
#include "platform/report/Report.h"
#include "platform/report/template/TemplateError.h"
#include "platform/report/template/TemplateFile.h"
#include <QDir>
#include <QFileInfo>

namespace tcecv::frame {

QString CARREGA_LAYOUT(tcecv::report::Report &report, const QString &directory, const QString &fileName)
{
    if (!QFileInfo(directory).isDir() && !QDir().mkpath(directory))
        throw tcecv::report::TemplateError(directory, QStringLiteral("Não é possível criar o diretório: ") + directory);
    const QString path = QDir(directory).filePath(fileName);
    // A missing file leaves the report's built-in layout as it is.
    if (QFileInfo::exists(path))
        report.setLayout(tcecv::report::TemplateFile::load(path));
    return path;
}

} // namespace tcecv::frame
