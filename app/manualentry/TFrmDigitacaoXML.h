#pragma once
#include "CvIn13Tc24Store.h"
#include "ManualEntryDialog.h"
#include "platform/dataset/ClientDataset.h"
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace tcecv::dataset {
class DatasetTableModel;
}

namespace tcecv::app {

class ValueGrid;

/// "Digitação de Informações": annex 24's securities as the store "CVIN13TC24.XML" holds them,
/// every field in the grid. What is typed is written to the store when the user leaves a row
/// and on closing.
class TFrmDigitacaoXML : public ManualEntryDialog {
    Q_OBJECT
public:
    explicit TFrmDigitacaoXML(const CvIn13Tc24Store &store, QWidget *parent = nullptr);
    ~TFrmDigitacaoXML() override;

    /// Set by the caller before prepare(): the vínculo texts as typed, the annex ("24"), the
    /// fiscal year and the month (decimal texts).
    QString edVingrupo;
    QString edVinCodigo;
    QString anexo;
    QString ano;
    QString mes;

    /// Loads the store into dsXML, filling it from the ledger while it is empty (annex "24" only).
    void prepare();
    /// Posts a pending change and closes dsXML.
    void finish();

    tcecv::dataset::ClientDataset dsXML;
    QLabel *Panel1 = nullptr;      ///< heading
    ValueGrid *GridXML = nullptr;  ///< every field of the store
    QPushButton *btnImportacao = nullptr;
    QPushButton *btnIniciar = nullptr; ///< "Iniciar/Reiniciar"
    QPushButton *btnFechar = nullptr;

    tcecv::dataset::DatasetTableModel *DtsXML() const { return m_model; }

    void btnImportacaoClick();
    void btnIniciarClick();
    void btnFecharClick();

protected:
    void writeStore() override;

private:
    void importFrom(const QString &fileName, const QByteArray &contents);

    CvIn13Tc24Store m_store;
    tcecv::dataset::DatasetTableModel *m_model = nullptr;
};

} // namespace tcecv::app
