#pragma once
#include "app/dialogs/Dialogs.h"

namespace tcecv::app {

/// Dialogs for the batch command: messages go to standard error and questions take their
/// default answer, since nobody is there to press a button.
class ConsoleDialogs : public Dialogs {
protected:
    void showMessage(Icon icon, const QString &caption, const QString &text) override;
    Answer askYesNo(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) override;
    Answer askYesNoCancel(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) override;
    int askChoice(const QString &caption, const QString &text, const QStringList &buttons, int defaultIndex,
                  Icon icon) override;
};

} // namespace tcecv::app
