/*
 * Converts stored field values to and from the text form used in a data packet, and maps each
 * field type to a tag name. encode chooses a text form for each type and sets base64 for blobs and
 * for text that XML cannot carry intact. decode reverses this and returns nullopt when the text
 * does not fit the field's type. Currency and Bcd values are scaled 64-bit integers written as
 * exact decimals, with 4 places for Currency and def.scale places for Bcd.
 */
#include "PacketValue.h"
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <limits>

namespace tcecv::dataset {

namespace {

// XML 1.0 cannot hold most control characters, and parsers turn CR into LF.
bool xmlSafe(const QString &text)
{
    // Rejects control characters below 0x20 other than tab and LF (so CR is rejected too), the
    // noncharacters U+FFFE and U+FFFF, and any unpaired surrogate; a valid pair is skipped as one
    // character.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u < 0x20 && u != u'\t' && u != u'\n')
            return false;
        if (u == 0xFFFE || u == 0xFFFF)
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    return true;
}

QString scaledToText(qint64 scaled, int scale)
{
    if (scale <= 0)
        return QString::number(scaled);
    const bool negative = scaled < 0;
    // Negating in unsigned arithmetic keeps the most negative qint64 from overflowing.
    const quint64 a = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    quint64 div = 1;
    for (int i = 0; i < scale; ++i)
        div *= 10;
    // Scaled -12345 at scale 4 gives a = 12345 and div = 10000, so "1" + "." + "2345", then
    // "-1.2345"; scaled 5 at scale 2 gives "0.05", because the remainder is zero-padded to scale
    // digits.
    QString s = QString::number(a / div) + u'.' + QStringLiteral("%1").arg(a % div, scale, 10, QChar(u'0'));
    return negative ? u'-' + s : s;
}

std::optional<qint64> textToScaled(const QString &text, int scale)
{
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
    const auto m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString frac = m.captured(3);
    // A fraction with more digits than the scale is rejected rather than rounded; with a scale of
    // 0 or less, any fraction fails.
    if (frac.size() > qMax(scale, 0))
        return std::nullopt;
    frac = frac.leftJustified(qMax(scale, 0), u'0');
    bool ok = false;
    const qint64 whole = m.captured(2).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    qint64 mul = 1;
    for (int i = 0; i < scale; ++i)
        mul *= 10;
    // Keeps whole * mul plus the largest possible fraction below the qint64 maximum; for "12.5" at
    // scale 4 the fraction pads to "5000", so v = 12 * 10000 + 5000 = 125000.
    if (whole > (std::numeric_limits<qint64>::max() - mul) / mul)
        return std::nullopt;
    const qint64 v = whole * mul + (frac.isEmpty() ? 0 : frac.toLongLong());
    return m.captured(1).isEmpty() ? v : -v;
}

} // namespace

QString PacketValue::encode(const FieldDef &def, const QVariant &stored, bool &base64)
{
    base64 = false;
    switch (def.type) {
    case FieldType::Integer:
    case FieldType::LargeInt: return QString::number(stored.toLongLong());
    // Seventeen significant digits let the double be read back unchanged.
    case FieldType::Float: return QString::number(stored.toDouble(), 'g', 17);
    case FieldType::Currency: return scaledToText(stored.toLongLong(), 4);
    case FieldType::Bcd: return scaledToText(stored.toLongLong(), def.scale);
    case FieldType::Date: return stored.toDate().toString(Qt::ISODate);
    case FieldType::Timestamp: return stored.toDateTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    case FieldType::Boolean: return stored.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case FieldType::Blob:
        base64 = true;
        return QString::fromLatin1(stored.toByteArray().toBase64());
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = stored.toString();
        if (xmlSafe(s))
            return s;
        base64 = true;
        // Text that fails xmlSafe is sent as Base64 of its UTF-8 bytes, so control characters and
        // CR survive.
        return QString::fromLatin1(s.toUtf8().toBase64());
    }
    }
    return {};
}

std::optional<QVariant> PacketValue::decode(const FieldDef &def, const QString &text, bool base64)
{
    QByteArray bytes;
    if (base64) {
        // The base64 flag is decoded first for every type, and bad Base64 fails the whole value;
        // only Blob, String and Memo use the decoded bytes, while other types still parse text.
        auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r)
            return std::nullopt;
        bytes = *r;
    }
    bool ok = false;
    switch (def.type) {
    case FieldType::Integer: {
        const int v = text.toInt(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldType::LargeInt: {
        const qlonglong v = text.toLongLong(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldType::Float: {
        const double v = text.toDouble(&ok);
        return ok ? std::optional<QVariant>(v) : std::nullopt;
    }
    case FieldType::Currency:
    case FieldType::Bcd: {
        const auto v = textToScaled(text, def.type == FieldType::Currency ? 4 : def.scale);
        return v ? std::optional<QVariant>(qlonglong(*v)) : std::nullopt;
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text, Qt::ISODate);
        return d.isValid() ? std::optional<QVariant>(d) : std::nullopt;
    }
    case FieldType::Timestamp: {
        QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
        return t.isValid() ? std::optional<QVariant>(t) : std::nullopt;
    }
    case FieldType::Boolean:
        if (text == QLatin1String("true"))
            return QVariant(true);
        if (text == QLatin1String("false"))
            return QVariant(false);
        return std::nullopt;
    case FieldType::Blob:
        if (!base64)
            return std::nullopt;
        return QVariant(bytes);
    case FieldType::String:
    case FieldType::Memo: {
        const QString s = base64 ? QString::fromUtf8(bytes) : text;
        // An empty string decodes to a null value, so after a round trip empty and null text
        // cannot be told apart.
        return s.isEmpty() ? QVariant() : QVariant(s);
    }
    }
    return std::nullopt;
}

QString PacketValue::typeName(FieldType type)
{
    switch (type) {
    case FieldType::Integer: return QStringLiteral("integer");
    case FieldType::LargeInt: return QStringLiteral("largeint");
    case FieldType::String: return QStringLiteral("string");
    case FieldType::Float: return QStringLiteral("float");
    case FieldType::Currency: return QStringLiteral("currency");
    case FieldType::Bcd: return QStringLiteral("bcd");
    case FieldType::Date: return QStringLiteral("date");
    case FieldType::Timestamp: return QStringLiteral("timestamp");
    case FieldType::Memo: return QStringLiteral("memo");
    case FieldType::Blob: return QStringLiteral("blob");
    case FieldType::Boolean: return QStringLiteral("boolean");
    }
    return {};
}

std::optional<FieldType> PacketValue::typeFromName(const QString &name)
{
    // Reverses typeName by trying each of the eleven types with an exact, case-sensitive match.
    for (FieldType t : {FieldType::Integer, FieldType::LargeInt, FieldType::String, FieldType::Float, FieldType::Currency,
                        FieldType::Bcd, FieldType::Date, FieldType::Timestamp, FieldType::Memo, FieldType::Blob,
                        FieldType::Boolean})
        if (typeName(t) == name)
            return t;
    return std::nullopt;
}

} // namespace tcecv::dataset
