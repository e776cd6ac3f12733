#include "AnnexRunner.h"
#include "AnnexForm.h"

namespace tcecv::frame {

AnnexForm *AnnexRunner::run(const AnnexRun &annex, const AnnexContext &context, int month, QWidget *owner)
{
    AnnexForm *form = annex.create(context, owner);
    try {
        if (annex.loadTemplate)
            annex.loadTemplate(*form);
        form->Tag = month;
        if (context.output == AnnexContext::Output::Preview) {
            form->show();
            form->repaint();
        }
        form->SpeedButton1Click();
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
    return nullptr;
}

} // namespace tcecv::frame
