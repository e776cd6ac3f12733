/*
 * Loads a store file and, when the load fails for any reason other than a file problem, raises a
 * file problem that says why. The message says the file cannot be opened, lists the fields of the
 * expected layout it lacks, or says that it could not be read.
 */
#include "StoreFile.h"
#include "platform/dataset/ClientDataset.h"
#include "platform/dataset/DatasetError.h"
#include <QFile>
#include <QStringList>

namespace tcecv::app {

using tcecv::dataset::ClientDataset;
using tcecv::dataset::DatasetError;

void loadStoreFile(ClientDataset &ds, const QString &path, const ClientDataset &layout, const QString &storeName)
{
    try {
        ds.loadFromFile(path);
    } catch (const DatasetError &e) {
        // Failures already reported as file problems pass through unchanged.
        if (e.isFileProblem())
            throw;
        const QString kept = QStringLiteral("O arquivo foi mantido como está.");
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            throw DatasetError::fileProblem(
                QStringLiteral("Não foi possível abrir o %2 \"%1\": verifique se ele existe e se há permissão de leitura.")
                    .arg(path, storeName));
        probe.close();
        // Read with no layout of our own, the file shows which of the store's fields it lacks.
        QStringList missing;
        // A dataset with no field definitions of its own takes whatever fields the file declares,
        // so any layout field it has not got is listed as missing.
        ClientDataset asWritten(QStringLiteral("cdsConferencia"));
        try {
            asWritten.loadFromFile(path);
            for (int f = 0; f < layout.fieldCount(); ++f)
                if (asWritten.fieldIndex(layout.fieldDef(f).name) < 0)
                    missing << layout.fieldDef(f).name;
        } catch (const DatasetError &) {
        }
        if (!missing.isEmpty())
            throw DatasetError::fileProblem(
                QStringLiteral("O arquivo \"%1\" não é um %2: %3 %4. %5")
                    .arg(path, storeName,
                         missing.size() == 1 ? QStringLiteral("falta o campo") : QStringLiteral("faltam os campos"),
                         missing.join(QStringLiteral(", ")), kept));
        throw DatasetError::fileProblem(
            QStringLiteral("O arquivo \"%1\" não pôde ser lido como %2. %3").arg(path, storeName, kept));
    }
}

} // namespace tcecv::app
