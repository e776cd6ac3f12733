/*
 * Turns a launch row into an annex run. contextOf copies what a run needs from the window and the
 * data module into an AnnexContext, including dialog callbacks that work from a background thread.
 * launch passes that context to the annex runner: modally for ModalAnnex rows, and otherwise with
 * the row's template.
 */
#include "RunnerLauncher.h"
#include <QApplication>
#include <QThread>
#include "TemplateDirectory.h"
#include "app/config/DirectoryResolver.h"
#include "app/data/Tdm.h"
#include "app/mainwindow/FrmPrincipalCV.h"
#include "app/shell/AppDialogs.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace tcecv::app {

RunnerLauncher::RunnerLauncher(FrmPrincipalCV &window) : m_window(window) {}

bool RunnerLauncher::hasForm(const DispatchRow &row) const
{
    return row.hasForm();
}

tcecv::frame::AnnexContext RunnerLauncher::contextOf(FrmPrincipalCV &window, const DispatchRow &row)
{
    tcecv::frame::AnnexContext context;
    context.connection = &dm().Conexao();
    context.vinGrupo = window.edVingrupo->text();
    context.vinCodigo = window.edVinCodigo->text();
    context.groupName = window.LGRUPO->text();
    context.reserveEnters = window.che->isChecked();
    context.meses = window.MESES;
    context.background = true;
    // Annexes ask while they compute, which a window launch does off the window's thread: the
    // question itself is always shown by the window's thread.
    context.askYesNo = [](const QString &caption, const QString &text) {
        const auto ask = [&] {
            return appDialogs().question(caption, text, Dialogs::Answer::No, Dialogs::Icon::None) == Dialogs::Answer::Yes;
        };
        // On the GUI thread the question is asked directly, since a blocking queued call to the
        // same thread would deadlock.
        if (QThread::currentThread() == qApp->thread())
            return ask();
        bool yes = false;
        // The worker waits until the GUI thread has answered, so the references captured by the
        // inner lambda stay valid during the call.
        QMetaObject::invokeMethod(qApp, [&] { yes = ask(); }, Qt::BlockingQueuedConnection);
        return yes;
    };
    context.choose = [](const QString &caption, const QString &text, const QStringList &buttons) {
        const auto ask = [&] { return appDialogs().choose(caption, text, buttons, 0, Dialogs::Icon::Question); };
        if (QThread::currentThread() == qApp->thread())
            return ask();
        // The result stays -1 only if the queued call never runs.
        int chosen = -1;
        QMetaObject::invokeMethod(qApp, [&] { chosen = ask(); }, Qt::BlockingQueuedConnection);
        return chosen;
    };
    if (row.observation)
        context.observation = &dm().Pipeline_obs;
    // An unresolved data directory arrives here as an empty string, not as an exception.
    context.dataDirectory = dataDirectory();
    return context;
}

void RunnerLauncher::launch(const DispatchRow &row, int month)
{
    if (!row.hasForm())
        return;
    if (row.action == LaunchAction::ModalAnnex) {
        tcecv::frame::AnnexRunner::runModal(row.run, contextOf(m_window, row), month, &m_window);
        return;
    }
    // templateDirectory is passed as a function, uncalled, together with the row's template file
    // name.
    tcecv::frame::AnnexRunner::run(tcecv::frame::AnnexRunner::withTemplate(row.run, templateDirectory, row.templateFile),
                                   contextOf(m_window, row), month, &m_window);
}

} // namespace tcecv::app
