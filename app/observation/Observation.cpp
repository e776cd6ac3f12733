/*
 * Opens the observation record for the given ins, annex, month and year, creating an empty one
 * when none exists, then shows the TFRMOBS dialog on it and returns whether it was accepted. When
 * a runner is given it is called instead of exec().
 */
#include "Observation.h"
#include "TFRMOBS.h"
#include "app/data/Tdm.h"
#include "platform/dataset/ClientDataset.h"
#include <memory>

namespace tcecv::app {

bool PEDE_OBSERVACAO(const QString &ins, const QString &anexo, int month, int year, QWidget *owner,
                     const ObservationDialogRunner &runDialog)
{
    Tdm &module = dm();
    module.ensureConnected();
    auto &qrobs = module.qrobs;
    // The query is closed before the new parameters are set, so that open() runs it again for this
    // key.
    qrobs.close();
    qrobs.setParam(QStringLiteral("INS"), ins);
    qrobs.setParam(QStringLiteral("ANEXO"), anexo);
    qrobs.setParam(QStringLiteral("MES"), month);
    qrobs.setParam(QStringLiteral("ANO"), year);
    qrobs.open();
    // A new record is posted before the dialog is shown, so the dialog always works on a stored
    // record.
    if (qrobs.isEmpty()) {
        qrobs.append();
        qrobs.fieldByName(QStringLiteral("INS")).setAsString(ins);
        qrobs.fieldByName(QStringLiteral("ANEXO")).setAsString(anexo);
        qrobs.fieldByName(QStringLiteral("MES")).setAsInteger(month);
        qrobs.fieldByName(QStringLiteral("ANO")).setAsInteger(year);
        qrobs.post();
    }
    // Freed also when the dialog's run raises.
    auto dialog = std::make_unique<TFRMOBS>(qrobs, owner);
    const int result = runDialog ? runDialog(*dialog) : dialog->exec();
    return result == QDialog::Accepted;
}

} // namespace tcecv::app
