/*
 * Serialises field definitions, index definitions and rows into the XML layout that
 * DatasetXmlReader accepts, in one QXmlStreamWriter pass. Values are pulled one at a time through
 * the RowValue callback, so the caller decides where they are stored; only non-null values are
 * written.
 */
#include "DatasetXmlWriter.h"
#include "DatasetXml.h"
#include "PacketValue.h"
#include <QXmlStreamWriter>

namespace tcecv::dataset {

namespace {

// Any kind other than InternalCalc is written as "data".
QString kindName(FieldKind kind)
{
    return kind == FieldKind::InternalCalc ? QStringLiteral("internalcalc") : QStringLiteral("data");
}

} // namespace

bool DatasetXmlWriter::write(QIODevice &device, const std::vector<FieldDef> &fields,
                             const std::vector<std::pair<QString, QString>> &indexDefs, size_t rowCount,
                             const RowValue &value)
{
    using namespace DatasetXml;
    QXmlStreamWriter w(&device);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(Root);
    // The reader refuses files whose version exceeds its own Version.
    w.writeAttribute(QStringLiteral("version"), QString::number(Version));
    w.writeStartElement(Metadata);
    w.writeStartElement(DatasetXml::Fields);
    for (const FieldDef &d : fields) {
        w.writeEmptyElement(DatasetXml::Field);
        w.writeAttribute(QStringLiteral("name"), d.name);
        w.writeAttribute(QStringLiteral("type"), PacketValue::typeName(d.type));
        // Optional attributes are left out at their defaults (size 0, precision and scale outside
        // Bcd, data kind, not required, empty texts); the reader reads each missing one as 0,
        // false, data or empty.
        if (d.size)
            w.writeAttribute(QStringLiteral("size"), QString::number(d.size));
        if (d.type == FieldType::Bcd) {
            w.writeAttribute(QStringLiteral("precision"), QString::number(d.precision));
            w.writeAttribute(QStringLiteral("scale"), QString::number(d.scale));
        }
        if (d.kind != FieldKind::Data)
            w.writeAttribute(QStringLiteral("kind"), kindName(d.kind));
        if (d.required)
            w.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        if (!d.displayFormat.isEmpty())
            w.writeAttribute(QStringLiteral("displayformat"), d.displayFormat);
        if (!d.origin.isEmpty())
            w.writeAttribute(QStringLiteral("origin"), d.origin);
    }
    w.writeEndElement();
    w.writeStartElement(Indexes);
    for (const auto &[name, fieldList] : indexDefs) {
        w.writeEmptyElement(Index);
        w.writeAttribute(QStringLiteral("name"), name);
        w.writeAttribute(QStringLiteral("fields"), fieldList);
    }
    w.writeEndElement();
    w.writeEndElement(); // METADATA

    w.writeStartElement(RowData);
    // The reader fails the file when this count differs from the ROW elements it reads.
    w.writeAttribute(QStringLiteral("count"), QString::number(rowCount));
    for (size_t r = 0; r < rowCount; ++r) {
        w.writeStartElement(Row);
        for (size_t f = 0; f < fields.size(); ++f) {
            const QVariant &v = value(r, f);
            // Null or invalid values get no V element; the reader leaves that field null, so nulls
            // round-trip with no marker.
            if (!v.isValid() || v.isNull())
                continue;
            bool base64 = false;
            // encode reports through base64 whether it produced base64 text, which is recorded in
            // the enc attribute for the reader.
            const QString text = PacketValue::encode(fields[f], v, base64);
            w.writeStartElement(DatasetXml::Value);
            w.writeAttribute(QStringLiteral("f"), QString::number(f));
            if (base64)
                w.writeAttribute(QStringLiteral("enc"), QStringLiteral("base64"));
            w.writeCharacters(text);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement(); // ROWDATA
    w.writeEndElement(); // DATAPACKET
    w.writeEndDocument();
    // The writer's error reflects failures writing to the device, so false means the output
    // failed.
    return !w.hasError();
}

} // namespace tcecv::dataset
