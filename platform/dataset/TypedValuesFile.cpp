/*
 * Creates and loads files of typed values. Creation holds the file's lock while it checks for and
 * writes the file. Loading passes file problems straight through. Any other load error is turned
 * into a Portuguese file problem. To build that message, the file is reopened: once to see whether
 * it can be read at all, then again with no layout, to list which of the expected fields it lacks.
 * The file itself is never written on failure.
 */
#include "TypedValuesFile.h"
#include "ClientDataset.h"
#include "DatasetError.h"
#include "DatasetFileLock.h"
#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace tcecv::dataset::TypedValuesFile {

void createEmpty(const QString &path, const Layout &layout)
{
    // The lock is held across the existence check and the save, so a second caller waiting on it
    // sees the file and returns.
    DatasetFileLock lock(path);
    if (QFileInfo::exists(path))
        return; // another workstation made it meanwhile
    ClientDataset ds;
    // The layout must define fields before createDataSet, which builds the empty dataset from
    // them.
    layout(ds);
    ds.createDataSet();
    ds.saveToFile(path);
    ds.close();
}

void load(ClientDataset &ds, const QString &path, const Layout &layout, const QString &kind)
{
    try {
        ds.loadFromFile(path);
    } catch (const DatasetError &e) {
        // Errors that are already file problems carry their own message and go up unchanged.
        if (e.isFileProblem())
            throw;
        const QString kept = QStringLiteral("O arquivo foi mantido como está.");
        // An unopenable file gets its own message asking the user to check existence and read
        // permission.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            throw DatasetError::fileProblem(
                QStringLiteral("Não foi possível abrir o arquivo de valores digitados \"%1\": verifique se ele existe e se "
                               "há permissão de leitura.")
                    .arg(path));
        probe.close();
        // Read with no layout of our own, the file shows which of the store's fields it lacks.
        QStringList missing;
        ClientDataset asWritten(QStringLiteral("cdsConferencia"));
        try {
            // This load uses the file's own field list, so it can succeed where the load with the
            // layout failed.
            asWritten.loadFromFile(path);
            ClientDataset expected;
            layout(expected);
            // Fields are matched by name only; a field present with another type does not count as
            // missing.
            for (int f = 0; f < expected.fieldCount(); ++f)
                if (asWritten.fieldIndex(expected.fieldDef(f).name) < 0)
                    missing << expected.fieldDef(f).name;
        } catch (const DatasetError &) {
        }
        if (!missing.isEmpty())
            throw DatasetError::fileProblem(
                QStringLiteral("O arquivo \"%1\" não é um arquivo de valores digitados %2: %3 %4. %5")
                    .arg(path, kind,
                         missing.size() == 1 ? QStringLiteral("falta o campo") : QStringLiteral("faltam os campos"),
                         missing.join(QStringLiteral(", ")), kept));
        throw DatasetError::fileProblem(
            QStringLiteral("O arquivo \"%1\" não pôde ser lido como arquivo de valores digitados %2. %3").arg(path, kind, kept));
    }
}

} // namespace tcecv::dataset::TypedValuesFile
