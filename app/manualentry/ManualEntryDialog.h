#pragma once
#include <QDialog>
#include <QString>
#include <functional>

namespace tcecv::dataset {
class DatasetTableModel;
}

namespace tcecv::app {

class ValueGrid;

/// What the windows of typed values share: the values typed in the grid are written to their
/// store when the user leaves a row and on closing; a failed write is shown and keeps the values
/// in the window, and closing then asks before dropping them.
class ManualEntryDialog : public QDialog {
    Q_OBJECT
public:
    /// `unsavedQuestion` is asked when closing finds typed values that could not be written.
    ManualEntryDialog(const QString &unsavedQuestion, QWidget *parent);

    /// Asks for the spreadsheet to import (a file dialog unless replaced); empty: none.
    std::function<QString()> chooseImportFile;

protected:
    /// Writes the window's values to its store; throws on failure.
    virtual void writeStore() = 0;

    /// Saves on leaving a row of `grid`, marks the values typed in `model` as unsaved and shows
    /// the model's refusals of typed text.
    void watchGrid(ValueGrid *grid, tcecv::dataset::DatasetTableModel *model);
    /// Writes the store; on failure shows why and returns false (the values stay here).
    bool save();
    void setDirty(bool dirty) { m_dirty = dirty; }
    bool isDirty() const { return m_dirty; }

    /// The spreadsheet "Importação" reads: asks for it, then reads it whole. False when the user
    /// chose none or the file could not be read (which is shown).
    bool readImportFile(QString &fileName, QByteArray &contents);
    /// Shows that nothing was imported from `fileName` because of `problems` (the first fifteen);
    /// `columns` names the columns the file must have.
    static void showImportProblems(const QString &fileName, const QString &columns, const QStringList &problems);

    void done(int result) override;
    void showEvent(QShowEvent *event) override;

    /// Runs a button's action; an error is shown by the program's handler and the window stays.
    template <typename F>
    static void guarded(F &&action)
    {
        try {
            action();
        } catch (const std::exception &e) {
            showError(e);
        }
    }

private:
    static void showError(const std::exception &e);

    QString m_unsavedQuestion;
    ValueGrid *m_grid = nullptr;
    bool m_dirty = false; ///< typed values not yet in the file
};

} // namespace tcecv::app
