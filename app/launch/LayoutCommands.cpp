/*
 * Carries out the two commands of a main-window template popup for the window's fiscal year. Both
 * look the popup up in LayoutPopupTable and return silently when it is not found. Alterar builds
 * the annex form without showing or running it, loads its template into the form's report and
 * opens the designer, whose save writes back to that same template path. Restaurar asks first,
 * then deletes the template file.
 */
#include "LayoutCommands.h"
#include "RunnerLauncher.h"
#include "TemplateDirectory.h"
#include "annex_frame/AnnexForm.h"
#include "annex_frame/CarregaLayout.h"
#include "app/mainwindow/FrmPrincipalCV.h"
#include "app/mainwindow/LayoutPopupTable.h"
#include "app/shell/AppDialogs.h"
#include "platform/report/template/TemplateError.h"
#include "platform/report/template/TemplateFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace Qt::StringLiterals;

namespace tcecv::app {

LayoutCommands::LayoutCommands(FrmPrincipalCV &window) : m_window(window) {}

void LayoutCommands::run(const QString &popup, bool restore)
{
    if (restore)
        restaurar(popup);
    else
        alterar(popup);
}

void LayoutCommands::alterar(const QString &popup)
{
    const std::optional<LayoutPopup> p = LayoutPopupTable::find(popup, m_window.AnoExercicio);
    if (!p)
        return;
    // A popup whose form is not built has no report to lay out, so the user is told instead.
    if (!p->run.create) {
        appDialogs().information(u"Atenção"_s, u"O layout deste anexo ainda não pode ser alterado."_s);
        return;
    }
    if (!openDesigner) {
        appDialogs().information(u"Atenção"_s, u"O editor de layout não está disponível."_s);
        return;
    }
    // The form is only a holder of the report and its pipelines: it is neither shown nor run.
    DispatchRow row;
    // An engaged observation makes contextOf give the form the data module's observation pipeline,
    // as a launch with an observation would.
    row.observation = ObservationKey{};
    // The unique_ptr deletes the form when this command returns, after the modal designer has
    // closed.
    std::unique_ptr<tcecv::frame::AnnexForm> form(p->run.create(RunnerLauncher::contextOf(m_window, row), &m_window));
    // The path returned here is captured by value, so "Salvar" writes to the file the layout was
    // loaded from, in the directory resolved once at this point.
    const QString path = tcecv::frame::CARREGA_LAYOUT(form->relatorio, templateDirectory(), p->templateFile);
    openDesigner(
        form->relatorio,
        [path](const tcecv::report::ReportLayout &layout) { tcecv::report::TemplateFile::save(path, layout); },
        &m_window);
}

void LayoutCommands::restaurar(const QString &popup)
{
    const std::optional<LayoutPopup> p = LayoutPopupTable::find(popup, m_window.AnoExercicio);
    if (!p)
        return;
    const QString path = QDir(templateDirectory()).filePath(p->templateFile);
    // Without a template file there is nothing to restore, so no question is asked.
    if (!QFileInfo::exists(path))
        return;
    // The default answer is No; any answer other than Yes leaves the file in place.
    if (appDialogs().question(u"ATENÇÃO"_s,
                              u"Todas alterações efetuadas no layout serão desfeitas!\n Deseja realmente restaurar o "
                              u"layout inicial ?"_s,
                              Dialogs::Answer::No, Dialogs::Icon::Question)
        != Dialogs::Answer::Yes)
        return;
    // A file that could not be deleted still prints: say so rather than announce the restore.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw tcecv::report::TemplateError(
            path, u"Não foi possível apagar o modelo de relatório \"%1\"; o layout inicial não foi restaurado."_s.arg(
                      QDir::toNativeSeparators(path)));
    appDialogs().information(u"ATENÇÃO"_s, u"layout inicial restaurado !"_s);
}

} // namespace tcecv::app
