#pragma once
#include <QString>
#include <QStringList>

namespace tcecv::app {

/// Every message box and question of the program goes through this interface, so that a test
/// can answer the questions and see what was shown.
class Dialogs {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Yes, No, Cancel };

    virtual ~Dialogs();

    /// A message with an OK button.
    void message(Icon icon, const QString &caption, const QString &text) { showMessage(icon, caption, text); }
    void information(const QString &caption, const QString &text) { showMessage(Icon::Information, caption, text); }
    void warning(const QString &caption, const QString &text) { showMessage(Icon::Warning, caption, text); }
    void error(const QString &caption, const QString &text) { showMessage(Icon::Error, caption, text); }

    /// Yes/No; closing the box answers No.
    Answer question(const QString &caption, const QString &text, Answer defaultAnswer = Answer::No,
                    Icon icon = Icon::Question)
    {
        return askYesNo(caption, text, defaultAnswer, icon);
    }
    /// Yes/No/Cancel; closing the box answers Cancel.
    Answer questionWithCancel(const QString &caption, const QString &text, Answer defaultAnswer = Answer::Cancel,
                              Icon icon = Icon::Question)
    {
        return askYesNoCancel(caption, text, defaultAnswer, icon);
    }
    /// Buttons with the given texts ("&" marks the accelerator); returns the index of the button
    /// pressed, or -1 when the box is closed without one.
    int choose(const QString &caption, const QString &text, const QStringList &buttons, int defaultIndex = 0,
               Icon icon = Icon::Question)
    {
        return askChoice(caption, text, buttons, defaultIndex, icon);
    }

protected:
    virtual void showMessage(Icon icon, const QString &caption, const QString &text) = 0;
    virtual Answer askYesNo(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) = 0;
    virtual Answer askYesNoCancel(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) = 0;
    virtual int askChoice(const QString &caption, const QString &text, const QStringList &buttons, int defaultIndex,
                          Icon icon) = 0;
};

} // namespace tcecv::app
