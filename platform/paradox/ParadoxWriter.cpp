/*
 * Writes a non-indexed Paradox table from scratch. The field list is turned into pxlib field
 * descriptors, the file is created, and each row is packed into a zeroed record buffer and
 * appended. Cells follow the same order and widths as the descriptors. Creation and record
 * failures throw ParadoxError naming the path.
 */
#include "ParadoxWriter.h"
#include "ParadoxError.h"
#include "PxDocument.h"
#include "platform/db/Charset.h"
#include <QFile>
#include <cstring>

namespace tcecv::paradox {

void writeParadoxTable(const QString &path, const std::vector<ParadoxField> &fields,
                       const std::vector<std::vector<QVariant>> &rows)
{
    // Any existing file is removed first, so the table is always created new.
    QFile::remove(path);
    detail::PxDocument doc;
    // pxlib owns the field list once the table is created and frees it with its own allocator.
    auto *pxf = static_cast<pxfield_t *>(doc.alloc(fields.size() * sizeof(pxfield_t)));
    for (size_t i = 0; i < fields.size(); ++i) {
        const ParadoxField &f = fields[i];
        pxf[i].px_fname = detail::px().PX_strdup(doc.get(), f.name.toLatin1().constData());
        pxf[i].px_ftype = f.type == ParadoxField::Type::Alpha ? pxfAlpha
                          : f.type == ParadoxField::Type::Long ? pxfLong
                                                                : pxfNumber;
        // The width comes from the type, not from `length`, for Long (4 bytes) and Number (8
        // bytes). Only Alpha uses the caller's length.
        pxf[i].px_flen = f.type == ParadoxField::Type::Alpha ? f.length : f.type == ParadoxField::Type::Long ? 4 : 8;
        pxf[i].px_fdc = 0;
    }
    if (detail::px().PX_create_file(doc.get(), pxf, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0)
        throw ParadoxError(QStringLiteral("Não foi possível criar a tabela Paradox \"%1\" (%2)").arg(path, doc.lastError()));
    detail::px().PX_set_parameter(doc.get(), "codepage", "1252");

    const tcecv::db::Charset windows(QStringLiteral("WIN1252"));
    const int recordSize = detail::px().PX_get_recordsize(doc.get());
    QByteArray data(recordSize, '\0');
    for (const auto &row : rows) {
        // The buffer is zeroed for each row, so skipped null cells and unused alpha bytes are
        // written as zeros.
        data.fill('\0');
        int offset = 0;
        for (size_t i = 0; i < fields.size(); ++i) {
            char *cell = data.data() + offset;
            const int len = pxf[i].px_flen;
            offset += len;
            // A row shorter than the field list leaves its last fields null, and values past the
            // field count are ignored.
            const QVariant v = i < row.size() ? row[i] : QVariant();
            if (v.isNull())
                continue;
            switch (fields[i].type) {
            case ParadoxField::Type::Alpha: {
                // The text is cut in bytes after Windows-1252 encoding. With length 5, a 9-byte
                // text keeps only its first 5 bytes.
                QByteArray text = windows.encode(v.toString()).left(len);
                detail::px().PX_put_data_alpha(doc.get(), cell, len, text.data());
                break;
            }
            case ParadoxField::Type::Long:
                detail::px().PX_put_data_long(doc.get(), cell, len, v.toInt());
                break;
            case ParadoxField::Type::Number:
                detail::px().PX_put_data_double(doc.get(), cell, len, v.toDouble());
                break;
            }
        }
        if (detail::px().PX_put_record(doc.get(), data.data()) < 0)
            throw ParadoxError(QStringLiteral("Não foi possível gravar a tabela Paradox \"%1\" (%2)").arg(path, doc.lastError()));
    }
}

} // namespace tcecv::paradox
