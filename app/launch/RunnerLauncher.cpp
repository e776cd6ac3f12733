#include "RunnerLauncher.h"
#include "AnnexCatalog.h"
#include "TemplateDirectory.h"
#include "app/data/Tdm.h"
#include "app/mainwindow/FrmPrincipalCV.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace tcecv::app {

RunnerLauncher::RunnerLauncher(FrmPrincipalCV &window) : m_window(window) {}

bool RunnerLauncher::hasForm(const DispatchRow &row) const
{
    return AnnexCatalog::find(row.formClass) != nullptr;
}

tcecv::frame::AnnexContext RunnerLauncher::contextOf(FrmPrincipalCV &window, const DispatchRow &row)
{
    tcecv::frame::AnnexContext context;
    context.connection = &dm().Conexao();
    context.vinGrupo = window.edVingrupo->text();
    context.vinCodigo = window.edVinCodigo->text();
    context.groupName = window.LGRUPO->text();
    context.reserveEnters = window.che->isChecked();
    context.meses = window.MESES;
    context.background = true;
    if (row.observation)
        context.observation = &dm().Pipeline_obs;
    return context;
}

void RunnerLauncher::launch(const DispatchRow &row, int month)
{
    const tcecv::frame::AnnexRun *run = AnnexCatalog::find(row.formClass);
    if (!run)
        return;
    tcecv::frame::AnnexRunner::run(tcecv::frame::AnnexRunner::withTemplate(*run, templateDirectory, row.templateFile),
                                   contextOf(m_window, row), month, &m_window);
}

} // namespace tcecv::app
