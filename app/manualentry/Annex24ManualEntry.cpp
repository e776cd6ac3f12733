/*
 * Opens the annex 24 typing window over the data directory's CvIn13Tc24Store and copies the
 * launch's texts into the form before prepare. finish runs whether or not the window was shown.
 * Any std::exception is passed to the error handler and the function returns false.
 */
#include "Annex24ManualEntry.h"
#include "CvIn13Tc24Store.h"
#include "TFrmDigitacaoXML.h"
#include "app/config/DirectoryResolver.h"
#include "app/data/Tdm.h"
#include "app/shell/ErrorHandler.h"

namespace tcecv::app {

bool openAnnex24ManualEntry(bool edit, const QString &vinGrupo, const QString &vinCodigo, const QString &anexo,
                            const QString &ano, const QString &mes, QWidget *parent)
{
    try {
        TFrmDigitacaoXML form(CvIn13Tc24Store(RETORNA_DIRETORIO(QStringLiteral("D")), dm().Conexao()), parent);
        form.edVingrupo = vinGrupo;
        form.edVinCodigo = vinCodigo;
        form.anexo = anexo;
        form.ano = ano;
        form.mes = mes;
        form.prepare();
        if (edit)
            form.exec();
        form.finish();
        return true;
    } catch (const std::exception &e) {
        ErrorHandler::handle(e);
        return false;
    }
}

} // namespace tcecv::app
