#include "MainWindow.h"
#include "app/data/Tdm.h"
#include "app/manualentry/EducationManualEntry.h"
#include "app/observation/Observation.h"
#include "app/procedures/ProcedureInstaller.h"
#include "sql/ProcedureScript.h"

namespace tcecv::app {

MainWindow::MainWindow(const QString &userName, QWidget *parent)
    : FrmPrincipalCV(userName, parent), m_launcher(*this), IBScript1(tcecv::sql::procedureScript())
{
    setAnnexLauncher(&m_launcher);
    setObservationPrompt([this](const QString &ins, const QString &anexo) {
        return tcecv::app::PEDE_OBSERVACAO(ins, anexo, referenceMonth(), AnoExercicio, this);
    });
    manualEntry.education0809 = [this](const QString &anexo, const QString &ano, const QString &mes) {
        openEducation0809ManualEntry(anexo, ano, mes, this);
    };
}

void MainWindow::installProcedures()
{
    ProcedureInstaller(dm(), IBScript1).run();
}

} // namespace tcecv::app
