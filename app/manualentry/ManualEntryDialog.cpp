/*
 * Base dialog for the typed-value windows: it tracks unsaved values, saves through the subclass's
 * writeStore and guards closing. Once watchGrid is given the grid and model, typing sets the dirty
 * flag and leaving a row saves. done commits the grid's pending edit, saves if there are unsaved
 * values, and asks before closing when that save fails. It also reads import files, lists their
 * problems and centres the window when it is shown.
 */
#include "ManualEntryDialog.h"
#include "ValueGrid.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/ErrorHandler.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace tcecv::app {

using namespace Qt::StringLiterals;
using tcecv::dataset::DatasetTableModel;

// These flags give the window only a title bar, with no window buttons.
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
    // Leaving a row saves only when something was typed. A failed save keeps the flag set, so the
    // next row change tries again.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_dirty)
            save();
    });
}

bool ManualEntryDialog::save()
{
    try {
        writeStore();
        // The flag is cleared only after writeStore returns without throwing.
        m_dirty = false;
        return true;
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
        return false;
    }
}

bool ManualEntryDialog::readImportFile(QString &fileName, QByteArray &contents)
{
    // chooseImportFile, when set, replaces the file dialog.
    fileName = chooseImportFile ? chooseImportFile()
                                : QFileDialog::getOpenFileName(this, QStringLiteral("Importação"), QString(),
                                                               QStringLiteral("Planilhas CSV (*.csv *.txt);;Todos os arquivos (*)"));
    if (fileName.isEmpty())
        return false;
    // The grid's open edit is committed before the file is read, so a value still being typed
    // reaches the dataset first.
    if (m_grid)
        m_grid->commitPendingEdit();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        appDialogs().warning(QStringLiteral("Atenção"),
                             QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(fileName, file.errorString()));
        return false;
    }
    contents = file.readAll();
    return true;
}

void ManualEntryDialog::showImportProblems(const QString &fileName, const QString &columns, const QStringList &problems)
{
    // At most 15 problems are listed: with 20 problems, the first 15 are shown followed by "... e
    // mais 5 linha(s)".
    QStringList shown = problems.mid(0, 15);
    if (problems.size() > 15)
        shown << QStringLiteral("... e mais %1 linha(s)").arg(problems.size() - 15);
    appDialogs().warning(QStringLiteral("Atenção"),
                         QStringLiteral("Nada foi importado: o arquivo \"%1\" tem linhas que não puderam ser lidas "
                                        "(colunas esperadas: %2).\n\n")
                                 .arg(QFileInfo(fileName).fileName(), columns)
                             + shown.join(u'\n'));
}

void ManualEntryDialog::showError(const std::exception &e)
{
    ErrorHandler::handle(e);
}

void ManualEntryDialog::done(int result)
{
    if (m_grid)
        m_grid->commitPendingEdit();
    // Closing goes ahead when nothing is unsaved, when the save succeeds, or when the user answers
    // Yes. The default answer is No, and any answer other than Yes keeps the window open.
    if (m_dirty && !save()
        && appDialogs().question(u"Atenção"_s, m_unsavedQuestion, Dialogs::Answer::No) != Dialogs::Answer::Yes)
        return;
    QDialog::done(result);
}

void ManualEntryDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A maximised window stays where it is. Otherwise the whole frame is centred on the primary
    // screen's available area.
    if (windowState() & Qt::WindowMaximized)
        return;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace tcecv::app
