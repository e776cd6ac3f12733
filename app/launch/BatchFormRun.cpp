#include "BatchReport.h"
#include "TemplateDirectory.h"
#include "annex_frame/AnnexForm.h"
#include "annex_frame/AnnexRunner.h"
#include <QCoreApplication>
#include <QPointer>

namespace tcecv::app {

void BatchReport::runForm(const DispatchRow &row, const tcecv::frame::AnnexContext &context, int month, Result &result)
{
    // The window's runner, template step included; the form is watched to read what it wrote.
    QPointer<tcecv::frame::AnnexForm> form;
    tcecv::frame::AnnexRun run = tcecv::frame::AnnexRunner::withTemplate(row.run, templateDirectory, row.templateFile);
    run.create = [create = run.create, &form, &result](const tcecv::frame::AnnexContext &c, QWidget *owner) {
        tcecv::frame::AnnexForm *made = create(c, owner);
        form = made;
        QObject::connect(made, &tcecv::frame::AnnexForm::runFinished, made, [made, &result] {
            result.files = made->exportedFiles();
            result.pages = made->lastDocument().pageCount();
        });
        return made;
    };
    try {
        tcecv::frame::AnnexRunner::run(run, context, month, nullptr);
    } catch (...) {
        delete form.data(); // the runner keeps a failed form open for a window; here nobody looks at it
        throw;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace tcecv::app
