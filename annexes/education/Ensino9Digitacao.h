#pragma once
#include "Cvx9File.h"
#include "Ensino9.h"
#include "platform/dataset/ClientDataset.h"
#include <QDialog>
#include <QPushButton>
#include <functional>

namespace tcecv::dataset {
class DatasetTableModel;
}
namespace tcecv::app {
class ValueGrid;
}

namespace tcecv::annexes {

/// The manual entry of annex 09: the month's lines of groups 1 to 3 of the working file, their
/// group, text, quantity and month value typed in a grid, and the import of the month's
/// positions from the payroll table C_ANEXO9. What is typed reaches the file when the user
/// leaves a row and when the window closes.
class Ensino9Digitacao : public QDialog {
    Q_OBJECT
public:
    Ensino9Digitacao(const Cvx9File &file, const Ensino9Variant &variant, int month, const QString &fiscalYear,
                     QWidget *parent = nullptr);
    ~Ensino9Digitacao() override;

    /// The working file, filtered on the month's lines of groups 1 to 3, in report order.
    tcecv::dataset::ClientDataset Query1;
    tcecv::app::ValueGrid *DBGrid1 = nullptr; ///< GRUPO, NOME, QUANT and the month value
    QPushButton *BitBtn1 = nullptr;           ///< "&Fechar"
    QPushButton *BitBtn2 = nullptr;           ///< "Importar do QLX"
    QPushButton *btnIncluir = nullptr;        ///< "&Incluir Linha"
    tcecv::dataset::DatasetTableModel *gridModel() const { return m_model; }

    /// The file-open dialog of the import, given its initial directory; empty: cancelled.
    std::function<QString(const QString &initialDirectory)> OPEN;
    /// The directory the import starts in (by default the one of the data alias CONTAS).
    std::function<QString()> importDirectory;

    /// Loads the month's lines.
    void FormShow();
    void BitBtn1Click();
    void BitBtn2Click();
    /// A new line of the month in the current line's group (group 3 when there is none).
    void addLine();

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    /// Writes the grid's lines of the month to the file; on failure shows why and returns false.
    bool save();
    void Query1AfterInsert(tcecv::dataset::ClientDataset &ds);

    Cvx9File m_file;
    int m_month;
    QString m_fiscalYear;
    tcecv::dataset::DatasetTableModel *m_model = nullptr;
    bool m_dirty = false;
    bool m_shown = false;
};

using TfrmEnsino9aDigitacao = Ensino9Digitacao;
using TfrmEnsino9BDigitacao = Ensino9Digitacao;

} // namespace tcecv::annexes
