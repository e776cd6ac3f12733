/*
 * Parses a dataset file into a DatasetPacket in one forward pass of QXmlStreamReader. The first
 * bytes rule out empty or non-XML input, and then the root element and its version are checked.
 * METADATA (field and index definitions) is read next, then ROWDATA (one ROW per record, each V
 * tagged with its field number). Every problem is thrown as a DatasetError from damaged, foreign
 * or newer, whose text names the file; failures met while parsing also carry the line and column.
 */
#include "DatasetXmlReader.h"
#include "DatasetError.h"
#include "DatasetXml.h"
#include "PacketValue.h"
#include <QXmlStreamReader>

namespace tcecv::dataset {

namespace {

constexpr int MaxFields = 100000;

// Closing sentence of every error text here, telling the user the file was left unchanged.
QString keptAsIs() { return QStringLiteral("O arquivo foi mantido como está."); }

// `detail` is Portuguese; the XML parser's own wording is left out (it may not be).
DatasetError damaged(const QString &path, const QString &detail)
{
    return DatasetError::fileProblem(QStringLiteral("O arquivo \"%1\" está danificado ou incompleto e não pode ser lido (%2). %3")
                                         .arg(path, detail, keptAsIs()));
}

// For input that is readable but not in this program's format: not XML, another root element, or
// no usable version.
DatasetError foreign(const QString &path, const QString &detail)
{
    return DatasetError::fileProblem(
        QStringLiteral("O arquivo \"%1\" não é um arquivo de dados deste programa e não pode ser lido (%2). %3")
            .arg(path, detail, keptAsIs()));
}

DatasetError newer(const QString &path, int version)
{
    return DatasetError::fileProblem(QStringLiteral("O arquivo \"%1\" foi gravado por uma versão mais nova do programa (formato %2) e "
                                       "não pode ser lido por esta versão. %3 Atualize o programa.")
                            .arg(path)
                            .arg(version)
                            .arg(keptAsIs()));
}

class Reader {
public:
    // peek copies up to 256 bytes without consuming them, so the XML reader still starts at the
    // first byte.
    Reader(QIODevice &device, const QString &path)
        : m_xml(&device)
        , m_path(path)
        , m_head(device.peek(256))
    {
    }

    DatasetPacket read()
    {
        using namespace DatasetXml;
        if (m_head.trimmed().isEmpty())
            throw damaged(m_path, QStringLiteral("arquivo vazio"));
        // Two starts are accepted: '<' after trimming whitespace, or the three fixed bytes
        // followed by '<' at the very start.
        if (!m_head.trimmed().startsWith('<') && !m_head.startsWith("\xEF\xBB\xBF<"))
            throw foreign(m_path, QStringLiteral("não é um documento XML"));
        if (!m_xml.readNextStartElement())
            throw damaged(m_path, m_xml.hasError() ? xmlError() : QStringLiteral("sem elemento principal"));
        if (m_xml.name() != Root)
            throw foreign(m_path, QStringLiteral("elemento principal \"%1\"").arg(m_xml.name()));
        bool ok = false;
        const int version = m_xml.attributes().value(QStringLiteral("version")).toInt(&ok);
        // A missing or non-numeric version leaves ok false; zero and negatives fail too.
        if (!ok || version < 1)
            throw foreign(m_path, QStringLiteral("sem número de formato"));
        if (version > Version)
            throw newer(m_path, version);

        DatasetPacket packet;
        bool sawMetadata = false;
        bool sawRows = false;
        // METADATA must come first and only once, and ROWDATA after it and only once; anything
        // else, repeated or out of order, fails. The loop also stops on a parse error, which
        // checkXml reports.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == Metadata && !sawMetadata) {
                readMetadata(packet);
                sawMetadata = true;
            } else if (m_xml.name() == RowData && sawMetadata && !sawRows) {
                readRows(packet);
                sawRows = true;
            } else {
                fail(QStringLiteral("elemento inesperado \"%1\"").arg(m_xml.name()));
            }
        }
        checkXml();
        // Reading to the end proves the document closes properly (a truncated one does not).
        while (!m_xml.atEnd())
            m_xml.readNext();
        checkXml();
        // An empty root, or METADATA alone, ends here; the message names the missing element.
        if (!sawMetadata || !sawRows)
            fail(QStringLiteral("falta o elemento \"%1\"").arg(sawMetadata ? RowData : Metadata));
        return packet;
    }

private:
    [[noreturn]] void fail(const QString &detail) { throw damaged(m_path, detail + location()); }

    QString location() const
    {
        return QStringLiteral(", linha %1, coluna %2").arg(m_xml.lineNumber()).arg(m_xml.columnNumber());
    }

    QString xmlError() const
    {
        // A premature end gets its own wording, which tells truncation apart from malformed
        // content.
        return (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError ? QStringLiteral("o conteúdo termina antes do fim")
                                                                                : QStringLiteral("conteúdo inválido"))
               + location();
    }

    void checkXml()
    {
        if (m_xml.hasError())
            throw damaged(m_path, xmlError());
    }

    void readMetadata(DatasetPacket &packet)
    {
        using namespace DatasetXml;
        // FIELDS and INDEXES may come in any order; an empty field list is refused only after all
        // of them are read.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == DatasetXml::Fields) {
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() != DatasetXml::Field || int(packet.fields.size()) >= MaxFields)
                        fail(QStringLiteral("definição de campo inválida"));
                    packet.fields.push_back(readField());
                    // readField only reads attributes; this moves past the FIELD end tag so the
                    // next readNextStartElement sees the next sibling.
                    m_xml.skipCurrentElement();
                }
            } else if (m_xml.name() == Indexes) {
                while (m_xml.readNextStartElement()) {
                    if (m_xml.name() != Index)
                        fail(QStringLiteral("definição de índice inválida"));
                    const auto a = m_xml.attributes();
                    packet.indexDefs.emplace_back(a.value(QStringLiteral("name")).toString(),
                                                  a.value(QStringLiteral("fields")).toString());
                    m_xml.skipCurrentElement();
                }
            } else {
                fail(QStringLiteral("elemento inesperado \"%1\"").arg(m_xml.name()));
            }
        }
        checkXml();
        if (packet.fields.empty())
            fail(QStringLiteral("nenhum campo definido"));
    }

    FieldDef readField()
    {
        const auto a = m_xml.attributes();
        FieldDef d;
        d.name = a.value(QStringLiteral("name")).toString();
        // An unknown type name gives an empty optional and, like an empty name, fails.
        const auto type = PacketValue::typeFromName(a.value(QStringLiteral("type")).toString());
        if (d.name.isEmpty() || !type)
            fail(QStringLiteral("definição de campo inválida"));
        d.type = *type;
        // Absent numeric attributes parse as 0, matching the writer, which leaves size out when it
        // is 0.
        d.size = a.value(QStringLiteral("size")).toInt();
        d.precision = a.value(QStringLiteral("precision")).toInt();
        d.scale = a.value(QStringLiteral("scale")).toInt();
        if (d.size < 0 || d.precision < 0 || d.scale < 0 || d.scale > 18)
            fail(QStringLiteral("definição de campo inválida"));
        const auto kind = a.value(QStringLiteral("kind"));
        // A missing kind means data, because the writer omits it for data fields.
        if (kind.isEmpty() || kind == QLatin1String("data"))
            d.kind = FieldKind::Data;
        else if (kind == QLatin1String("internalcalc"))
            d.kind = FieldKind::InternalCalc;
        else
            fail(QStringLiteral("tipo de campo inválido"));
        d.required = a.value(QStringLiteral("required")) == QLatin1String("true");
        d.displayFormat = a.value(QStringLiteral("displayformat")).toString();
        d.origin = a.value(QStringLiteral("origin")).toString();
        return d;
    }

    void readRows(DatasetPacket &packet)
    {
        using namespace DatasetXml;
        bool ok = false;
        // The count is mandatory; after the loop it is compared with the rows actually read, which
        // catches lost or extra rows.
        const qulonglong count = m_xml.attributes().value(QStringLiteral("count")).toULongLong(&ok);
        if (!ok)
            fail(QStringLiteral("sem contagem de registros"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != Row)
                fail(QStringLiteral("elemento inesperado \"%1\"").arg(m_xml.name()));
            // One slot per field, each an invalid QVariant at first; a field with no V in the row
            // stays null.
            std::vector<QVariant> values(packet.fields.size());
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != DatasetXml::Value)
                    fail(QStringLiteral("elemento inesperado \"%1\"").arg(m_xml.name()));
                const auto a = m_xml.attributes();
                // f is the zero-based position in packet.fields: with 3 fields only 0, 1 or 2
                // pass. A repeated f overwrites the earlier value.
                const int f = a.value(QStringLiteral("f")).toInt(&ok);
                if (!ok || f < 0 || f >= int(packet.fields.size()))
                    fail(QStringLiteral("número de campo inválido"));
                const bool base64 = a.value(QStringLiteral("enc")) == QLatin1String("base64");
                // readElementText reads up to the V end tag; a parse error there only sets the
                // reader's error state, so it is checked here.
                const QString text = m_xml.readElementText();
                checkXml();
                // The field definition decides the decoding; a text the field cannot hold gives an
                // empty optional.
                const auto v = PacketValue::decode(packet.fields[size_t(f)], text, base64);
                if (!v)
                    fail(QStringLiteral("valor inválido no campo %1").arg(packet.fields[size_t(f)].name));
                values[size_t(f)] = *v;
            }
            checkXml();
            packet.rows.push_back(std::move(values));
        }
        checkXml();
        if (packet.rows.size() != count)
            fail(QStringLiteral("%1 registros em vez de %2").arg(packet.rows.size()).arg(count));
    }

    QXmlStreamReader m_xml;
    QString m_path;
    QByteArray m_head;
};

} // namespace

DatasetPacket DatasetXmlReader::read(QIODevice &device, const QString &path)
{
    return Reader(device, path).read();
}

} // namespace tcecv::dataset
