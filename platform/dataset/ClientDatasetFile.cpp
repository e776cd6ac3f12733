// Saving and loading whole datasets as XML data packets.
#include "ClientDataset.h"
#include "DatasetError.h"
#include "DatasetFileLock.h"
#include "DatasetSaveHook.h"
#include "DatasetXmlReader.h"
#include "DatasetXmlWriter.h"
#include "ValueConvert.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tcecv::dataset {

namespace {

QString writeProblem(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::PermissionsError:
        return QStringLiteral("sem permissão de gravação na pasta");
    case QFileDevice::OpenError:
        return QStringLiteral("a pasta não existe ou não aceita arquivos novos");
    case QFileDevice::ResourceError:
    case QFileDevice::WriteError:
        return QStringLiteral("falha de gravação; verifique o espaço livre no disco");
    default:
        return QStringLiteral("falha de gravação");
    }
}

} // namespace

// Any pending edit is posted first (saving requires browse mode), and the path is made absolute so
// the refusal check below matches the key that loadFromFile records for the same file.
void ClientDataset::saveToFile(const QString &path)
{
    checkBrowseMode();
    const QString file = QFileInfo(path).absoluteFilePath();
    // What could not be read may still hold the user's data: never replace it from here.
    if (m_unreadableFiles.contains(file))
        throw DatasetError::fileProblem(QStringLiteral("O arquivo \"%1\" não foi gravado porque não pôde ser lido antes; ele foi "
                                          "mantido como está para que nenhum dado se perca.")
                               .arg(file));
    // Only stored fields are written, and columns maps each written column back to its field: with
    // fields A (stored), B (calculated) and C (stored), columns is {0, 2}.
    std::vector<FieldDef> stored;
    std::vector<size_t> columns;
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].isStored()) {
            stored.push_back(m_fields[i]);
            columns.push_back(i);
        }

    // The lock is declared before the save file, so it is released only after an uncommitted
    // temporary file has been discarded.
    DatasetFileLock lock(file);
    QSaveFile out(file);
    // If no temporary file can be created in the directory, the save fails instead of writing over
    // the target in place, so the old file survives.
    out.setDirectWriteFallback(false);
    const auto failed = [&] {
        return DatasetError::fileProblem(QStringLiteral("Não foi possível gravar o arquivo \"%1\" (%2). O arquivo anterior foi mantido.")
                                             .arg(file, writeProblem(out.error())));
    };
    if (!out.open(QIODevice::WriteOnly))
        throw failed();
    const QVariant none;
    // Rows go out in m_rows order, which is insertion order with the filter ignored. A row holding
    // fewer values than a written column's field index yields a null value.
    const bool written = DatasetXmlWriter::write(out, stored, m_indexDefs, m_rows.size(), [&](size_t r, size_t f) -> const QVariant & {
        const auto &values = m_rows[r]->values;
        return columns[f] < values.size() ? values[columns[f]] : none;
    });
    // The flush comes before the hook so that every byte is in the temporary file when the hook
    // runs.
    if (!written || !out.flush())
        throw failed();
    // The hook runs before commit, so if it fails the target keeps its previous contents.
    DatasetSaveHook::run(file); // an exception here abandons the temporary file
    if (!out.commit())
        throw failed();
}

void ClientDataset::loadFromFile(const QString &path)
{
    close();
    const QString fileName = QFileInfo(path).absoluteFilePath();
    QFile file(fileName);
    // A file that cannot be opened throws before the try, so it is not marked unreadable and may
    // still be saved later.
    if (!file.open(QIODevice::ReadOnly))
        throw DatasetError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    try {
        DatasetPacket packet = DatasetXmlReader::read(file, fileName);
        const std::vector<FieldDef> &fileFields = packet.fields;

        // Persistent stored fields take the file's columns by name; otherwise the file's fields are used.
        const bool persistent = std::any_of(m_fields.begin(), m_fields.end(), [](const FieldDef &d) { return d.isStored(); });
        std::vector<int> target(fileFields.size(), -1);
        if (persistent) {
            for (size_t i = 0; i < m_fields.size(); ++i) {
                if (!m_fields[i].isStored())
                    continue;
                auto it = std::find_if(fileFields.begin(), fileFields.end(), [&](const FieldDef &d) {
                    return d.name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0;
                });
                // A stored field missing from the file raises field-not-found, except for
                // internally calculated fields, which are left for calculation.
                if (it == fileFields.end()) {
                    if (m_fields[i].kind == FieldKind::InternalCalc)
                        continue;
                    throw DatasetError::fieldNotFound(name(), m_fields[i].name);
                }
                // target maps each file column to a dataset field index. File columns that no
                // persistent field claims stay -1 and are dropped.
                target[size_t(it - fileFields.begin())] = int(i);
            }
        } else {
            // Without persistent fields, the file's fields come first (marked auto, so close
            // removes them) and the dataset's own fields follow. File column i is therefore field
            // i, and a name clash throws before m_fields changes.
            std::vector<FieldDef> fields = fileFields;
            std::vector<bool> autos(fields.size(), true);
            for (size_t i = 0; i < m_fields.size(); ++i) {
                if (std::any_of(fileFields.begin(), fileFields.end(), [&](const FieldDef &d) {
                        return d.name.compare(m_fields[i].name, Qt::CaseInsensitive) == 0;
                    }))
                    throw DatasetError(QStringLiteral("Duplicate field name '%1'").arg(m_fields[i].name));
                fields.push_back(m_fields[i]);
                autos.push_back(false);
            }
            m_fields = std::move(fields);
            m_autoField = std::move(autos);
            for (size_t i = 0; i < fileFields.size(); ++i)
                target[i] = int(i);
        }

        std::vector<std::unique_ptr<Record>> rows;
        rows.reserve(packet.rows.size());
        try {
            for (auto &values : packet.rows) {
                auto rec = std::make_unique<Record>();
                rec->values.resize(m_fields.size());
                for (size_t i = 0; i < fileFields.size(); ++i) {
                    if (target[i] < 0)
                        continue;
                    const FieldDef &def = m_fields[size_t(target[i])];
                    // Persistent fields may differ in type from the file's, so each value passes
                    // through its plain form into the field's stored form. File fields are taken
                    // as they are.
                    rec->values[size_t(target[i])] = persistent
                        ? ValueConvert::toStored(def, ValueConvert::toPlain(fileFields[i], values[i]))
                        : std::move(values[i]);
                }
                rows.push_back(std::move(rec));
            }
            // The file's indexes join those defined here; one of the same name keeps our fields.
            for (const auto &[indexName, fields] : packet.indexDefs)
                if (std::none_of(m_indexDefs.begin(), m_indexDefs.end(), [&](const auto &d) {
                        return d.first.compare(indexName, Qt::CaseInsensitive) == 0;
                    }))
                    m_indexDefs.emplace_back(indexName, fields);
            openWithRows(std::move(rows));
        } catch (...) {
            removeAutoFields();
            throw;
        }
    } catch (...) {
        // Any failure after the file opened marks the path, and saveToFile then refuses it. A
        // later successful load clears the mark.
        m_unreadableFiles.insert(fileName);
        throw;
    }
    m_unreadableFiles.remove(fileName);
}

} // namespace tcecv::dataset
