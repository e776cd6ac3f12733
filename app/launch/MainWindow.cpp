/*
 * Builds the program's main window by plugging concrete parts into the launch window's hooks: the
 * annex runner, the template popup commands with the report designer, the observation prompt and
 * the manual-entry windows. The annex 24 entry is plugged in only when the LC101 annexes are
 * built. The procedure script is read once at construction and installed later by
 * installProcedures.
 */
#include "MainWindow.h"
#include "app/data/Tdm.h"
#include "app/manualentry/EducationManualEntry.h"
#ifdef HAVE_TCECV_ANNEXES_LC101
#include "app/manualentry/Annex24ManualEntry.h"
#endif
#include "app/observation/Observation.h"
#include "app/procedures/ProcedureInstaller.h"
#include "platform/report/designer/Designer.h"
#include "sql/ProcedureScript.h"

namespace tcecv::app {

MainWindow::MainWindow(const QString &userName, QWidget *parent)
    : FrmPrincipalCV(userName, parent), m_launcher(*this), m_layoutCommands(*this),
      IBScript1(tcecv::sql::procedureScript())
{
    setAnnexLauncher(&m_launcher);
    // The popup's second argument is ignored; LayoutCommands finds the form and template from the
    // popup name alone.
    layoutCommand = [this](const QString &popup, const QString &, bool restore) { m_layoutCommands.run(popup, restore); };
    m_layoutCommands.openDesigner = &tcecv::report::designer::layout;
    setObservationPrompt([this](const QString &ins, const QString &anexo) {
        // The month and year are read each time the prompt runs, not at construction, so later
        // changes in the window are seen.
        return tcecv::app::PEDE_OBSERVACAO(ins, anexo, referenceMonth(), AnoExercicio, this);
    });
    manualEntry.education0809 = [this](const QString &anexo, const QString &ano, const QString &mes) {
        openEducation0809ManualEntry(anexo, ano, mes, this);
    };
#ifdef HAVE_TCECV_ANNEXES_LC101
    manualEntry.annex24 = [this](bool edit, const ManualEntryHooks::Annex24Texts &t) {
        return openAnnex24ManualEntry(edit, t.vinGrupo, t.vinCodigo, t.anexo, t.ano, t.mes, this);
    };
#endif
}

void MainWindow::installProcedures()
{
    ProcedureInstaller(dm(), IBScript1).runInBackground(this);
}

} // namespace tcecv::app
