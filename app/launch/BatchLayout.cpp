/*
 * Writes and deletes the template files of annexes for the batch command. Both operations resolve
 * the typed id through BatchReport::entry, which throws a UsageError for an unknown id, and both
 * refuse an annex whose dispatch row names no template file. The path is that file name inside the
 * template directory. Exporting creates the form without running it and saves the layout its
 * report holds; restoring deletes the file.
 */
#include "BatchLayout.h"
#include "BatchArguments.h"
#include "BatchReport.h"
#include "TemplateDirectory.h"
#include "annex_frame/AnnexForm.h"
#include "annex_frame/HeaderTexts.h"
#include "app/data/Tdm.h"
#include "platform/report/template/TemplateError.h"
#include "platform/report/template/TemplateFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {

BatchReport::Entry entryWithTemplate(const QString &id, int fiscalYear)
{
    const BatchReport::Entry e = BatchReport::entry(id, fiscalYear);
    // An empty template file name means the annex has no template step.
    if (e.row.templateFile.isEmpty())
        throw UsageError(u"o anexo %1 não tem modelo de layout"_s.arg(e.id));
    return e;
}

QString templatePath(const BatchReport::Entry &entry)
{
    return QDir(templateDirectory()).filePath(entry.row.templateFile);
}

} // namespace

QString BatchLayout::exportLayout(const QString &id, int fiscalYear)
{
    const BatchReport::Entry entry = entryWithTemplate(id, fiscalYear);
    const QString path = templatePath(entry);
    // A saved template is the user's work: never overwritten from here.
    if (QFileInfo::exists(path))
        throw tcecv::report::TemplateError(
            path, u"O modelo de relatório \"%1\" já existe; restaure o layout inicial (--restore-layout) antes de "
                  u"exportá-lo."_s.arg(QDir::toNativeSeparators(path)));
    // mkpath also succeeds when the directory is already there.
    const QString directory = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(directory))
        throw tcecv::report::TemplateError(directory, u"Não é possível criar o diretório: "_s + directory);
    // The built-in layout is the one the form sets up when created; nothing runs.
    tcecv::frame::AnnexContext context;
    context.connection = &dm().Conexao();
    context.meses = tcecv::frame::MESES();
    context.output = tcecv::frame::AnnexContext::Output::Capture;
    // The form is created with no owner and held by unique_ptr, so it is deleted on return, also
    // when save throws.
    std::unique_ptr<tcecv::frame::AnnexForm> form(entry.row.run.create(context, nullptr));
    tcecv::report::TemplateFile::save(path, form->relatorio.layout());
    return path;
}

QString BatchLayout::restoreLayout(const QString &id, int fiscalYear)
{
    const QString path = templatePath(entryWithTemplate(id, fiscalYear));
    // A missing file is not an error: the initial layout is already the one printed, and the
    // caller gets an empty path.
    if (!QFileInfo::exists(path))
        return {};
    if (!QFile::remove(path))
        throw tcecv::report::TemplateError(
            path, u"Não foi possível apagar o modelo de relatório \"%1\"; o layout inicial não foi restaurado."_s.arg(
                      QDir::toNativeSeparators(path)));
    return path;
}

} // namespace tcecv::app
