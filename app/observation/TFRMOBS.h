#pragma once
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tcecv::dataset {
class ClientDataset;
}

namespace tcecv::app {

/// "Observação do relatório no mês.": edits the OBS of the current row of an observation record.
class TFRMOBS : public QDialog {
    Q_OBJECT
public:
    TFRMOBS(tcecv::dataset::ClientDataset &record, QWidget *parent = nullptr);

    QPlainTextEdit *DBMemo1 = nullptr;
    QPushButton *BitBtn1 = nullptr; ///< "Visualiza"
    QPushButton *BitBtn2 = nullptr; ///< "Cancela"
    QPushButton *BitBtn3 = nullptr; ///< "Salvar"

    /// Writes the pending change of the record to the database; the dialog stays open.
    void BitBtn3Click();
    /// Closes with OK, the typed text kept in the record so the report prints it.
    void BitBtn1Click();

private:
    void memoChanged();

    tcecv::dataset::ClientDataset &m_record;
};

} // namespace tcecv::app
