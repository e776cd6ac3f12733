#include "ManualEntryDialog.h"
#include "ValueGrid.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QGuiApplication>
#include <QScreen>

namespace tcecv::app {

using namespace Qt::StringLiterals;
using tcecv::dataset::DatasetTableModel;

ManualEntryDialog::ManualEntryDialog(const QString &unsavedQuestion, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_unsavedQuestion(unsavedQuestion)
{
}

void ManualEntryDialog::watchGrid(ValueGrid *grid, DatasetTableModel *model)
{
    m_grid = grid;
    connect(model, &DatasetTableModel::rowEdited, this, [this] { m_dirty = true; });
    connect(model, &DatasetTableModel::editFailed, this, [](const QString &message) { ErrorHandler::handleMessage(message); });
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_dirty)
            save();
    });
}

bool ManualEntryDialog::save()
{
    try {
        writeStore();
        m_dirty = false;
        return true;
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
        return false;
    }
}

void ManualEntryDialog::showError(const std::exception &e)
{
    ErrorHandler::handle(e);
}

void ManualEntryDialog::done(int result)
{
    if (m_grid)
        m_grid->commitPendingEdit();
    if (m_dirty && !save()
        && appDialogs().question(u"Atenção"_s, m_unsavedQuestion, Dialogs::Answer::No) != Dialogs::Answer::Yes)
        return;
    QDialog::done(result);
}

void ManualEntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (windowState() & Qt::WindowMaximized)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace tcecv::app
