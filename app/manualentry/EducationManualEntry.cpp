/*
 * Opens the typing window of education annex 08 or 09 for one month over the data directory's
 * CvIn14Store, preparing the month before the modal run. Any std::exception, from preparing or
 * from the window, goes to the error handler.
 */
#include "EducationManualEntry.h"
#include "CvIn14Store.h"
#include "TFrmDigitacaoIN14.h"
#include "app/config/DirectoryResolver.h"
#include "app/data/Tdm.h"
#include "app/shell/ErrorHandler.h"

namespace tcecv::app {

void openEducation0809ManualEntry(const QString &anexo, const QString &ano, const QString &mes, QWidget *parent)
{
    try {
        TFrmDigitacaoIN14 form(CvIn14Store(RETORNA_DIRETORIO(QStringLiteral("D")), dm().Conexao()), parent);
        form.anexo = anexo;
        form.ano = ano;
        form.mes = mes;
        form.prepare();
        form.exec();
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
    }
}

} // namespace tcecv::app
