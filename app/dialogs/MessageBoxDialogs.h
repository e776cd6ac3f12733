/*
 * Declares the QMessageBox-backed Dialogs, whose boxes are all modal and are children of an
 * optional parent widget given at construction.
 */
#pragma once
#include "Dialogs.h"

class QWidget;

namespace tcecv::app {

/// Modal QMessageBox dialogs with Portuguese button texts ("Sim", "Não", "Cancelar", "OK").
class MessageBoxDialogs : public Dialogs {
public:
    explicit MessageBoxDialogs(QWidget *parent = nullptr) : m_parent(parent) {}

protected:
    void showMessage(Icon icon, const QString &caption, const QString &text) override;
    Answer askYesNo(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) override;
    Answer askYesNoCancel(const QString &caption, const QString &text, Answer defaultAnswer, Icon icon) override;
    int askChoice(const QString &caption, const QString &text, const QStringList &buttons, int defaultIndex,
                  Icon icon) override;

private:
    // Used as the parent of every box; null shows the boxes top-level.
    QWidget *m_parent;
};

} // namespace tcecv::app
