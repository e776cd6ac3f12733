// Saving and loading whole datasets in our own binary format.
#include "ClientDataset.h"
#include "DatasetError.h"
#include "ValueConvert.h"
#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace tcecv::dataset {

namespace {

constexpr quint32 Magic = 0x54434453; // "TCDS"
constexpr quint32 Version = 1;

void writeValue(QDataStream &out, const FieldDef &def, const QVariant &v)
{
    const bool null = !v.isValid() || v.isNull();
    out << null;
    if (null)
        return;
    switch (def.type) {
    case FieldType::Integer: out << qint32(v.toInt()); break;
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Bcd: out << qint64(v.toLongLong()); break;
    case FieldType::Float: out << v.toDouble(); break;
    case FieldType::Date: out << v.toDate(); break;
    case FieldType::Timestamp: out << v.toDateTime(); break;
    case FieldType::String:
    case FieldType::Memo: out << v.toString(); break;
    case FieldType::Blob: out << v.toByteArray(); break;
    case FieldType::Boolean: out << v.toBool(); break;
    }
}

QVariant readValue(QDataStream &in, const FieldDef &def)
{
    bool null = true;
    in >> null;
    if (null)
        return {};
    switch (def.type) {
    case FieldType::Integer: { qint32 x; in >> x; return int(x); }
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Bcd: { qint64 x; in >> x; return qlonglong(x); }
    case FieldType::Float: { double x; in >> x; return x; }
    case FieldType::Date: { QDate x; in >> x; return x; }
    case FieldType::Timestamp: { QDateTime x; in >> x; return x; }
    case FieldType::String:
    case FieldType::Memo: { QString x; in >> x; return x.isEmpty() ? QVariant() : QVariant(x); }
    case FieldType::Blob: { QByteArray x; in >> x; return x; }
    case FieldType::Boolean: { bool x; in >> x; return x; }
    }
    return {};
}

} // namespace

void ClientDataset::saveToFile(const QString &path)
{
    checkBrowseMode();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw DatasetError(QStringLiteral("Cannot create file \"%1\". %2").arg(path, file.errorString()));
    QDataStream out(&file);
    out.setVersion(QDataStream::Qt_6_0);
    std::vector<int> stored;
    for (int i = 0; i < fieldCount(); ++i)
        if (m_fields[size_t(i)].isStored())
            stored.push_back(i);
    out << Magic << Version << quint32(stored.size());
    for (int i : stored) {
        const FieldDef &d = m_fields[size_t(i)];
        out << d.name << qint32(d.type) << qint32(d.kind) << qint32(d.size) << qint32(d.precision)
            << qint32(d.scale) << d.required << d.displayFormat << d.origin;
    }
    out << quint64(m_rows.size());
    for (const auto &r : m_rows)
        for (int i : stored)
            writeValue(out, m_fields[size_t(i)], r->values[size_t(i)]);
    if (out.status() != QDataStream::Ok || !file.commit())
        throw DatasetError(QStringLiteral("Cannot write file \"%1\". %2").arg(path, file.errorString()));
}

void ClientDataset::loadFromFile(const QString &path)
{
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DatasetError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_0);
    const auto corrupt = [&] { return DatasetError(QStringLiteral("File \"%1\" is not a dataset file or is damaged").arg(path)); };
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || version != Version || count > 100000)
        throw corrupt();
    std::vector<FieldDef> fileFields(count);
    for (auto &d : fileFields) {
        qint32 type, kind, size, precision, scale;
        in >> d.name >> type >> kind >> size >> precision >> scale >> d.required >> d.displayFormat >> d.origin;
        if (type < 0 || type > qint32(FieldType::Boolean) || (kind != qint32(FieldKind::Data) && kind != qint32(FieldKind::InternalCalc)))
            throw corrupt();
        d.type = FieldType(type);
        d.kind = FieldKind(kind);
        d.size = size;
        d.precision = precision;
        d.scale = scale;
    }
    if (in.status() != QDataStream::Ok)
        throw corrupt();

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
            if (it == fileFields.end()) {
                if (m_fields[i].kind == FieldKind::InternalCalc)
                    continue;
                throw DatasetError::fieldNotFound(name(), m_fields[i].name);
            }
            target[size_t(it - fileFields.begin())] = int(i);
        }
    } else {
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

    quint64 rowCount = 0;
    in >> rowCount;
    std::vector<std::unique_ptr<Record>> rows;
    try {
        for (quint64 r = 0; r < rowCount; ++r) {
            auto rec = std::make_unique<Record>();
            rec->values.resize(m_fields.size());
            for (size_t i = 0; i < fileFields.size(); ++i) {
                const QVariant v = readValue(in, fileFields[i]);
                if (target[i] < 0)
                    continue;
                const FieldDef &def = m_fields[size_t(target[i])];
                rec->values[size_t(target[i])] = persistent ? ValueConvert::toStored(def, ValueConvert::toPlain(fileFields[i], v)) : v;
            }
            if (in.status() != QDataStream::Ok)
                throw corrupt();
            rows.push_back(std::move(rec));
        }
    } catch (...) {
        removeAutoFields();
        throw;
    }
    try {
        openWithRows(std::move(rows));
    } catch (...) {
        removeAutoFields();
        throw;
    }
}

} // namespace tcecv::dataset
