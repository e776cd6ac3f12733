/*
 * Reads a Paradox table through the lazily loaded pxlib: a PxDocument opens the file, and the
 * field names come first. Then each record is fetched into one buffer sized to the record. Each
 * field is decoded from its own slice of that buffer by type, and the results are collected as
 * rows of QVariant. Any failure throws ParadoxError with a Portuguese message naming the path,
 * plus pxlib's last error when there is one.
 */
#include "ParadoxTable.h"
#include "ParadoxError.h"
#include "PxDocument.h"
#include "platform/db/Charset.h"
#include <QFileInfo>
#include <functional>
#include <memory>

namespace tcecv::paradox {


namespace {

// `what` must hold %1 for the path. The detail is added in parentheses only when it is not empty,
// for example "... \"a.db\" (o arquivo não existe)".
QString failure(const QString &what, const QString &path, const QString &detail)
{
    QString text = what.arg(path);
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return text;
}

} // namespace

ParadoxTable ParadoxTable::read(const QString &path)
{
    const QString opening = QStringLiteral("Não foi possível abrir a tabela Paradox \"%1\"");
    if (!QFileInfo(path).isFile())
        throw ParadoxError(failure(opening, path, QStringLiteral("o arquivo não existe")));
    detail::PxDocument doc;
    if (detail::px().PX_open_file(doc.get(), QFile::encodeName(path).constData()) < 0)
        throw ParadoxError(failure(opening, path, doc.lastError()));

    ParadoxTable table;
    const int fieldCount = detail::px().PX_get_num_fields(doc.get());
    pxfield_t *fields = detail::px().PX_get_fields(doc.get());
    if (fieldCount <= 0 || !fields)
        throw ParadoxError(failure(opening, path, doc.lastError()));
    for (int f = 0; f < fieldCount; ++f)
        table.m_fields << QString::fromLatin1(fields[f].px_fname).trimmed();

    const tcecv::db::Charset windows(QStringLiteral("WIN1252"));
    const int recordSize = detail::px().PX_get_recordsize(doc.get());
    // The buffer comes from pxlib's allocator and is freed through it. It is declared after doc,
    // so it is destroyed first, while the document still exists.
    std::unique_ptr<char, std::function<void(char *)>> data(static_cast<char *>(doc.alloc(size_t(recordSize))),
                                                           [&doc](char *p) { doc.release(p); });
    const int records = detail::px().PX_get_num_records(doc.get());
    for (int r = 0; r < records; ++r) {
        // The message is built in three steps: the record number fills %1, then "%1" is put in
        // place of %2, and failure then fills that with the path. Record index 2 therefore reads
        // "registro 3 ... \"<path>\"".
        if (!detail::px().PX_get_record(doc.get(), r, data.get()))
            throw ParadoxError(failure(QStringLiteral("Não foi possível ler o registro %1 da tabela Paradox \"%2\"")
                                           .arg(r + 1)
                                           .arg(QStringLiteral("%1")),
                                       path, doc.lastError()));
        std::vector<QVariant> row;
        int offset = 0;
        for (int f = 0; f < fieldCount; ++f) {
            // Cells lie in field order, each px_flen bytes long. With fields of 10 and 4 bytes,
            // the second cell starts at offset 10.
            char *cell = data.get() + offset;
            const int len = fields[f].px_flen;
            offset += len;
            QVariant value;
            switch (fields[f].px_ftype) {
            case pxfAlpha: {
                char *text = nullptr;
                // A value is set only when pxlib reports data. Otherwise the cell stays a null
                // QVariant, which is how empty fields appear.
                if (detail::px().PX_get_data_alpha(doc.get(), cell, len, &text) > 0 && text) {
                    value = windows.decode(QByteArray(text));
                    doc.release(text);
                }
                break;
            }
            case pxfShort: {
                short v = 0;
                if (detail::px().PX_get_data_short(doc.get(), cell, len, &v) > 0)
                    value = int(v);
                break;
            }
            case pxfLong:
            case pxfAutoInc: {
                long v = 0;
                if (detail::px().PX_get_data_long(doc.get(), cell, len, &v) > 0)
                    value = int(v);
                break;
            }
            case pxfNumber:
            case pxfCurrency: {
                double v = 0;
                if (detail::px().PX_get_data_double(doc.get(), cell, len, &v) > 0)
                    value = v;
                break;
            }
            default:
                break; // kinds the payroll exports do not use read as empty
            }
            row.push_back(value);
        }
        table.m_rows.push_back(std::move(row));
    }
    return table;
}

// This is a linear scan that returns the first name matching without regard to case.
int ParadoxTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ParadoxTable::value(int r, const QString &field) const
{
    const int f = fieldIndex(field);
    // An unknown field gives a null QVariant without checking r. A known field with r out of range
    // throws std::out_of_range from at().
    return f < 0 ? QVariant() : row(r).at(size_t(f));
}

} // namespace tcecv::paradox
