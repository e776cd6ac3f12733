/*
 * Implements Dialogs with modal QMessageBox boxes built on demand. Each call sets the icon,
 * caption and plain text through one helper, adds Portuguese buttons with matching roles and picks
 * the default and escape buttons. It then runs exec and maps the clicked button back to an Answer
 * or an index.
 */
#include "MessageBoxDialogs.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

namespace tcecv::app {

namespace {

QMessageBox::Icon boxIcon(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::None:
        return QMessageBox::NoIcon;
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the enumeration, since every named icon returns above.
    return QMessageBox::NoIcon;
}

void prepare(QMessageBox &box, Dialogs::Icon icon, const QString &caption, const QString &text)
{
    box.setIcon(boxIcon(icon));
    box.setWindowTitle(caption);
    box.setTextFormat(Qt::PlainText); // messages can carry "<" and ">" (the range texts)
    box.setText(text);
}

} // namespace

void MessageBoxDialogs::showMessage(Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(m_parent);
    prepare(box, icon, caption, text);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    // Esc and the window's close button press OK as well.
    box.setEscapeButton(ok);
    box.exec();
}

Dialogs::Answer MessageBoxDialogs::askYesNo(const QString &caption, const QString &text, Answer defaultAnswer,
                                            Icon icon)
{
    QMessageBox box(m_parent);
    prepare(box, icon, caption, text);
    QPushButton *yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : no);
    // Escape maps to Não, and any result other than a click on Sim also returns No.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

Dialogs::Answer MessageBoxDialogs::askYesNoCancel(const QString &caption, const QString &text,
                                                      Answer defaultAnswer, Icon icon)
{
    QMessageBox box(m_parent);
    prepare(box, icon, caption, text);
    QPushButton *yes = box.addButton(QStringLiteral("Sim"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Não"), QMessageBox::NoRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    // Example: a default of Answer::No selects Não; any value other than Yes or No selects
    // Cancelar.
    box.setDefaultButton(defaultAnswer == Answer::Yes ? yes : defaultAnswer == Answer::No ? no : cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == yes)
        return Answer::Yes;
    if (box.clickedButton() == no)
        return Answer::No;
    // Reached for Cancelar and also for Esc or closing the box, both of which press the escape
    // button.
    return Answer::Cancel;
}

int MessageBoxDialogs::askChoice(const QString &caption, const QString &text, const QStringList &buttons,
                              int defaultIndex, Icon icon)
{
    QMessageBox box(m_parent);
    prepare(box, icon, caption, text);
    QList<QAbstractButton *> added;
    for (const QString &label : buttons)
        added << box.addButton(label, QMessageBox::ActionRole);
    // An index outside the list sets no default button.
    if (defaultIndex >= 0 && defaultIndex < added.size())
        box.setDefaultButton(static_cast<QPushButton *>(added[defaultIndex]));
    // A hidden escape button lets Esc and the window's close button answer "none of these".
    QPushButton *none = box.addButton(QMessageBox::Cancel);
    none->hide();
    box.setEscapeButton(none);
    box.exec();
    // Gives the index of the clicked label; the hidden button is not in added, so indexOf gives
    // -1.
    return int(added.indexOf(box.clickedButton()));
}

} // namespace tcecv::app
