#pragma once
#include "CvIn14Store.h"
#include "ManualEntryDialog.h"
#include "MonthKey.h"
#include "platform/dataset/ClientDataset.h"
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace tcecv::dataset {
class DatasetTableModel;
}

namespace tcecv::app {

class ValueGrid;

/// "Digitação de Valores": the typed month amounts of education annex 08 or 09, one line per
/// record of the month. Typed amounts are saved when the user leaves a row and on closing.
class TFrmDigitacaoIN14 : public ManualEntryDialog {
    Q_OBJECT
public:
    explicit TFrmDigitacaoIN14(const CvIn14Store &store, QWidget *parent = nullptr);
    ~TFrmDigitacaoIN14() override;

    /// Set by the caller before prepare(): "8" or "9", the fiscal year and the month, as decimal texts.
    QString anexo;
    QString ano;
    QString mes;

    /// Loads the store and makes sure the month has its records.
    void prepare();

    tcecv::dataset::ClientDataset ClientDataset1;
    QLabel *Panel1 = nullptr;     ///< heading
    ValueGrid *DBGrid1 = nullptr; ///< "Item", "Especificação", "Empenhado", "Liquidado", "Pago"
    QPushButton *btnFechar = nullptr;
    QPushButton *btnImportacao = nullptr;
    QPushButton *btnReiniciar = nullptr; ///< "Iniciar/Reiniciar Mês"

    tcecv::dataset::DatasetTableModel *gridModel() const { return m_model; }

    void btnFecharClick();
    void btnImportacaoClick();
    void btnReiniciarClick();

protected:
    void writeStore() override;

private:
    MonthKey key() const { return {anexo, ano, mes}; }
    void importFrom(const QString &fileName, const QByteArray &contents);

    CvIn14Store m_store;
    tcecv::dataset::DatasetTableModel *m_model = nullptr;
};

} // namespace tcecv::app
