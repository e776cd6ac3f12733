#pragma once
#include "platform/report/Report.h"
#include <QString>
#include <functional>

class QWidget;

namespace tcecv::app {

class FrmPrincipalCV;

/// The commands of the main window's template popups: "Alterar Layout do Relatório" opens the
/// designer on the layout of an annex form that is created but not run, and its "Salvar" writes
/// the template file; "Restaurar Layout Inicial" deletes the file after a question.
class LayoutCommands {
public:
    /// Writes a layout as the template file of the command.
    using SaveLayout = std::function<void(const tcecv::report::ReportLayout &)>;
    /// Opens the layout designer, modal, on a report; "Salvar" calls the save function.
    using OpenDesigner = std::function<void(tcecv::report::Report &, SaveLayout, QWidget *parent)>;

    explicit LayoutCommands(FrmPrincipalCV &window);

    /// The designer (empty: "Alterar" says that it is not available).
    OpenDesigner openDesigner;

    /// The command of a popup item, as the window hands it over.
    void run(const QString &popup, bool restore);
    /// "Alterar Layout do Relatório" of a popup, for the window's fiscal year.
    void alterar(const QString &popup);
    /// "Restaurar Layout Inicial" of a popup, for the window's fiscal year.
    void restaurar(const QString &popup);

private:
    FrmPrincipalCV &m_window;
};

} // namespace tcecv::app
