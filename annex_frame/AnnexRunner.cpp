/*
 * Creates an annex form and drives one run, then decides whether the form goes away or stays.
 * run() loads an optional template, sets the month, shows the form only for preview output and
 * runs it; on success and on cancellation the form is closed and scheduled for deletion, and on
 * other errors releaseOnError decides. runModal shows a form application-modal and waits in a
 * local event loop until it is destroyed. withTemplate wraps a run with the layout-loading step.
 */
#include "AnnexRunner.h"
#include "AnnexForm.h"
#include "CarregaLayout.h"
#include "platform/report/Cancellation.h"
#include <QEventLoop>
#include <QPointer>

namespace tcecv::frame {

AnnexForm *AnnexRunner::run(const AnnexRun &annex, const AnnexContext &context, int month, QWidget *owner)
{
    AnnexForm *form = annex.create(context, owner);
    // The template is loaded before the month is set or the form shown; a failure deletes the form
    // directly.
    if (annex.loadTemplate) {
        try {
            annex.loadTemplate(*form);
        } catch (...) {
            // The form was never shown: nothing stays open, and no report is made.
            delete form;
            throw;
        }
    }
    try {
        form->Tag = month;
        // File and Capture runs never show the form.
        if (context.output == AnnexContext::Output::Preview) {
            form->show();
            form->repaint();
        }
        form->SpeedButton1Click();
    } catch (const tcecv::report::RunCancelled &) {
        // The user stopped it: nothing was printed and nothing stays open.
        form->close();
        // deleteLater defers the deletion to the event loop.
        form->deleteLater();
        throw;
    } catch (...) {
        if (annex.releaseOnError) {
            form->close();
            form->deleteLater();
        } else {
            // Closing the window that stays only hides it until the program ends.
            form->setAttribute(Qt::WA_DeleteOnClose, false);
        }
        throw;
    }
    form->close();
    form->deleteLater();
    // A run that returns always gives null.
    return nullptr;
}

void AnnexRunner::runModal(const AnnexRun &annex, const AnnexContext &context, int month, QWidget *owner)
{
    QPointer<AnnexForm> form = annex.create(context, owner);
    form->Tag = month;
    form->setAttribute(Qt::WA_DeleteOnClose, true);
    form->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Destroying the form, which WA_DeleteOnClose does on close, is what ends the wait.
    QObject::connect(form.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
    form->show();
    // The loop starts only if the form still exists after show(); otherwise destroyed has already
    // fired and nothing would quit it.
    if (form)
        loop.exec();
}

AnnexRun AnnexRunner::withTemplate(AnnexRun annex, std::function<QString()> templateDirectory,
                                   const QString &templateFile)
{
    // No template file or no directory function leaves the run unchanged.
    if (templateFile.isEmpty() || !templateDirectory)
        return annex;
    annex.loadTemplate = [directory = std::move(templateDirectory), templateFile](AnnexForm &form) {
        // The directory function is called at each load, so the directory is resolved at launch
        // time.
        CARREGA_LAYOUT(form.relatorio, directory(), templateFile);
    };
    return annex;
}

} // namespace tcecv::frame
