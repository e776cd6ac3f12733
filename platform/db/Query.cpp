/*
 * Runs SQL statements against a Connection through the Firebird C API. prepare() turns :name
 * parameters into ? markers, allocates and prepares the statement, then describes its columns and
 * parameters into two XSQLDA areas whose buffers live in Impl. bind() stores values by upper-cased
 * name, exec() turns them into input buffers and executes, and next() fetches each row into the
 * output buffers that value() and numeric() decode. Statements run in the transaction given at
 * construction, or else in the connection's default one, which exec() commits after writes.
 * prepare() must precede bind(), exec() and reading.
 */
#include "Query.h"
#include "Connection.h"
#include "DbError.h"
#include "Status.h"
#include "Transaction.h"
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <QTime>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace tcecv::db {

namespace {

// Character set id used as text subtype for raw bytes. Such columns read back as QByteArray, and
// QByteArray parameters are sent with it.
constexpr int kOctets = 1;
// Longest text the XSQLDA carries: its length is a 16-bit field, VARCHAR keeps two bytes of it.
constexpr int kMaxTextBytes = 32765;
constexpr qint64 kMjdOffset = 2400001; // Julian day of 1858-11-17, day zero of ISC_DATE

// Owns a calloc'd XSQLDA and the buffers and indicators its entries point into. allocate() frees
// the previous area and reserves at least one slot, so every pointer into the old area must be set
// again afterwards.
struct SqlDa {
    XSQLDA *da = nullptr;
    std::vector<QByteArray> buffers;
    std::vector<short> indicators;

    ~SqlDa() { std::free(da); }
    void allocate(int n)
    {
        std::free(da);
        const int count = n < 1 ? 1 : n;
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(count)));
        da->version = SQLDA_VERSION1;
        da->sqln = short(count);
        da->sqld = 0;
    }
    int count() const { return da ? da->sqld : 0; }
};

// Callers pass the negated column scale, so n is the number of decimals.
qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QDate fromIscDate(ISC_DATE d) { return QDate::fromJulianDay(qint64(d) + kMjdOffset); }
ISC_DATE toIscDate(const QDate &d) { return ISC_DATE(d.toJulianDay() - kMjdOffset); }
// ISC_TIME counts tenths of a millisecond: 123456789 becomes 12345678 ms, that is 03:25:45.678,
// and the last digit is dropped.
QTime fromIscTime(ISC_TIME t) { return QTime::fromMSecsSinceStartOfDay(int(t / 10)); }
ISC_TIME toIscTime(const QTime &t) { return ISC_TIME(t.msecsSinceStartOfDay()) * 10; }

FieldInfo::Type typeOf(const XSQLVAR &v)
{
    // Masks off the low bit, which only flags a nullable column. Integer and double types with a
    // negative scale count as Numeric, and blob subtype 1 counts as text.
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
    case SQL_LONG:
        return v.sqlscale < 0 ? FieldInfo::Type::Numeric : FieldInfo::Type::Integer;
    case SQL_INT64:
        return v.sqlscale < 0 ? FieldInfo::Type::Numeric : FieldInfo::Type::BigInt;
    case SQL_FLOAT:
        return FieldInfo::Type::Float;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return v.sqlscale < 0 ? FieldInfo::Type::Numeric : FieldInfo::Type::Double;
    case SQL_TEXT:
        return FieldInfo::Type::Char;
    case SQL_VARYING:
        return FieldInfo::Type::VarChar;
    case SQL_TYPE_DATE:
        return FieldInfo::Type::Date;
    case SQL_TYPE_TIME:
        return FieldInfo::Type::Time;
    case SQL_TIMESTAMP:
        return FieldInfo::Type::Timestamp;
    case SQL_BLOB:
        return v.sqlsubtype == 1 ? FieldInfo::Type::TextBlob : FieldInfo::Type::Blob;
    case SQL_BOOLEAN:
        return FieldInfo::Type::Boolean;
    default:
        return FieldInfo::Type::Unknown;
    }
}

bool isName(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

/// What the prepared statement said a parameter is, before a binding overwrote it.
struct Described {
    // bindParameters rewrites the sqlvar fields with each value's own type, so these are restored
    // before every binding.
    short type = 0; // without the null flag
    short length = 0;
    short scale = 0;
    short subtype = 0;
};

// Groups digits by three with dots: 1234567 becomes "1.234.567", and 32765 becomes "32.765".
QString thousands(qsizetype n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char('.'));
    return digits;
}

} // namespace

// Shared state of one Query: statement handle, parameter mapping, bound values, both descriptor
// areas, and the cursor flags that next() and valueAt() consult.
struct Query::Impl {
    Connection &connection;
    Transaction *explicitTransaction;
    isc_stmt_handle stmt = 0;
    QString sql;
    QStringList positions; // parameter name per position
    QStringList names;     // distinct names, first-appearance order
    // Bound values keyed by upper-cased name; a name with no entry binds null.
    QHash<QString, QVariant> values;
    SqlDa in;
    std::vector<Described> described;
    SqlDa out;
    std::vector<FieldInfo> fields;
    // Engine statement type from isc_info_sql_stmt_type, read once per prepare.
    int statementType = 0;
    bool cursorOpen = false;
    bool singletonRow = false; // EXECUTE PROCEDURE output waiting to be read by next()
    // True only while a fetched or singleton row is available to valueAt().
    bool onRow = false;
    int affected = 0;

    Impl(Connection &c, Transaction *t) : connection(c), explicitTransaction(t) {}

    // Resolved on every use, so the default transaction is created only when no explicit one was
    // given.
    Transaction &transaction() { return explicitTransaction ? *explicitTransaction : connection.defaultTransaction(); }
    isc_db_handle *db() { return static_cast<isc_db_handle *>(connection.handle()); }
    isc_tr_handle *tr() { return static_cast<isc_tr_handle *>(transaction().handle()); }

    void freeStatement()
    {
        if (stmt) {
            Status st;
            // DSQL_drop releases the handle itself, and its status is ignored.
            isc_dsql_free_statement(st.vector, &stmt, DSQL_drop);
            stmt = 0;
        }
        cursorOpen = false;
        singletonRow = false;
        onRow = false;
    }

    void closeCursor()
    {
        if (cursorOpen && stmt) {
            Status st;
            // DSQL_close ends the cursor but keeps the statement prepared, so exec() can run it
            // again.
            isc_dsql_free_statement(st.vector, &stmt, DSQL_close);
        }
        cursorOpen = false;
        singletonRow = false;
        onRow = false;
    }

    int infoInt(char item)
    {
        const char items[] = {item};
        char buffer[64] = {};
        Status st;
        // The reply is the item byte, a two-byte length and the value. 0 is returned when the item
        // is missing.
        isc_dsql_sql_info(st.vector, &stmt, sizeof items, items, sizeof buffer, buffer);
        st.check(sql);
        if (buffer[0] != item)
            return 0;
        const short len = short(isc_vax_integer(buffer + 1, 2));
        return int(isc_vax_integer(buffer + 3, len));
    }

    int recordsAffected()
    {
        const char items[] = {isc_info_sql_records};
        char buffer[128] = {};
        Status st;
        isc_dsql_sql_info(st.vector, &stmt, sizeof items, items, sizeof buffer, buffer);
        if (st.failed() || buffer[0] != isc_info_sql_records)
            return 0;
        int total = 0;
        // Skips the item byte and its two-byte length. Each sub-item is a kind byte, a two-byte
        // length and a count, until isc_info_end. Updates, deletes and inserts are summed, while
        // selected rows are not.
        const char *p = buffer + 3;
        while (*p != isc_info_end) {
            const char kind = *p++;
            const short len = short(isc_vax_integer(p, 2));
            p += 2;
            const int n = int(isc_vax_integer(p, len));
            p += len;
            if (kind == isc_info_req_update_count || kind == isc_info_req_delete_count ||
                kind == isc_info_req_insert_count)
                total += n;
        }
        return total;
    }

    void describeOutput()
    {
        Status st;
        // Twenty slots come first. When the statement has more columns, sqld reports the real
        // count and the describe is repeated with exactly that many.
        out.allocate(20);
        isc_dsql_describe(st.vector, &stmt, SQLDA_VERSION1, out.da);
        st.check(sql);
        if (out.da->sqld > out.da->sqln) {
            const int n = out.da->sqld;
            out.allocate(n);
            isc_dsql_describe(st.vector, &stmt, SQLDA_VERSION1, out.da);
            st.check(sql);
        }
        const int n = out.count();
        out.buffers.assign(n, {});
        out.indicators.assign(n, 0);
        fields.assign(n, {});
        for (int i = 0; i < n; ++i) {
            XSQLVAR &v = out.da->sqlvar[i];
            int size = v.sqllen;
            // A VARYING value carries a two-byte length ahead of its text.
            if ((v.sqltype & ~1) == SQL_VARYING)
                size += 2;
            out.buffers[i] = QByteArray(size, '\0');
            // The column buffers are owned by out.buffers and sqldata points into them, so they
            // must not be reassigned while rows are read.
            v.sqldata = out.buffers[i].data();
            v.sqlind = &out.indicators[i];
            // Setting the null flag on every column makes the engine always fill the indicator,
            // which is why every field reports nullable.
            v.sqltype |= 1;
            FieldInfo &f = fields[i];
            f.name = QString::fromUtf8(v.aliasname, v.aliasname_length);
            if (f.name.isEmpty())
                f.name = QString::fromUtf8(v.sqlname, v.sqlname_length);
            f.relation = QString::fromUtf8(v.relname, v.relname_length);
            f.type = typeOf(v);
            f.scale = v.sqlscale;
            const bool text = f.type == FieldInfo::Type::Char || f.type == FieldInfo::Type::VarChar;
            const int perChar = (text && (v.sqlsubtype & 0xFF) == 4) ? 4 : 1; // 4: UTF8
            // Length is in characters: a UTF8 VARCHAR(10) described as 40 bytes reports 10.
            f.length = text ? v.sqllen / perChar : v.sqllen;
            f.nullable = true;
        }
    }

    void describeInput()
    {
        Status st;
        // Same two-step describe as for the output, then the original types are kept in
        // `described`.
        in.allocate(20);
        isc_dsql_describe_bind(st.vector, &stmt, SQLDA_VERSION1, in.da);
        st.check(sql);
        if (in.da->sqld > in.da->sqln) {
            const int n = in.da->sqld;
            in.allocate(n);
            isc_dsql_describe_bind(st.vector, &stmt, SQLDA_VERSION1, in.da);
            st.check(sql);
        }
        described.assign(size_t(in.count()), {});
        for (int i = 0; i < in.count(); ++i) {
            const XSQLVAR &v = in.da->sqlvar[i];
            described[size_t(i)] = {short(v.sqltype & ~1), v.sqllen, v.sqlscale, v.sqlsubtype};
        }
    }

    QString parameterLabel(int position) const
    {
        const QString name = position < positions.size() ? positions.at(position) : QString();
        // Position 2 without a name reads "3º parâmetro".
        return name.isEmpty() ? QStringLiteral("%1º parâmetro").arg(position + 1)
                              : QStringLiteral("parâmetro %1").arg(name);
    }

    /// Refuses a text longer than the API can carry or than the parameter was described with,
    /// which would otherwise crash the client library or come back as a bare truncation error.
    /// Lengths are in characters of `perChar` bytes at most; `trimmed` leaves out trailing blanks,
    /// which the server drops when they do not fit.
    void checkTextLength(int position, qsizetype bytes, qsizetype characters, qsizetype trimmed, int perChar) const
    {
        const Described &d = described[size_t(position)];
        // The limit is 32765 characters for a single-byte set, or 8191 when a character may take
        // four bytes.
        qsizetype limit = kMaxTextBytes / perChar;
        qsizetype length = characters;
        // For CHAR and VARCHAR parameters the described size also limits, and trailing blanks are
        // not counted, so "abcdefghij  " passes a VARCHAR(10) in WIN1252 as 10 characters. Other
        // types are checked by their full length.
        if (d.type == SQL_TEXT || d.type == SQL_VARYING) {
            limit = std::min<qsizetype>(limit, d.length / perChar);
            length = trimmed;
        }
        if (length <= limit && bytes <= kMaxTextBytes)
            return;
        throw DbError(QStringLiteral("Valor longo demais para o %1: %2 caracteres, o máximo aceito é %3.")
                          .arg(parameterLabel(position), thousands(characters), thousands(limit)),
                      0, 0, sql);
    }

    void checkTextLength(int position, const QString &text, const QByteArray &bytes) const
    {
        const int perChar = connection.charset().maxBytesPerChar();
        qsizetype end = text.size();
        // Only ASCII spaces are trimmed.
        while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
            --end;
        // In a single-byte set, bytes and characters are the same count. Otherwise characters are
        // counted as code points, so a surrogate pair counts once.
        if (perChar == 1)
            checkTextLength(position, bytes.size(), bytes.size(), bytes.size() - (text.size() - end), 1);
        else
            checkTextLength(position, bytes.size(), text.toUcs4().size(), text.left(end).toUcs4().size(), perChar);
    }

    ISC_QUAD writeBlob(const QByteArray &bytes)
    {
        Status st;
        isc_blob_handle blob = 0;
        ISC_QUAD id{};
        // The blob is created in the query's own transaction, before the statement runs, and only
        // its id is sent as the parameter.
        isc_create_blob2(st.vector, db(), tr(), &blob, &id, 0, nullptr);
        st.check(sql);
        qsizetype offset = 0;
        while (offset < bytes.size()) {
            // Segments hold at most 32000 bytes: 70000 bytes go as 32000, 32000 and 6000, and
            // empty input writes no segment.
            const qsizetype chunk = std::min<qsizetype>(bytes.size() - offset, 32000);
            isc_put_segment(st.vector, &blob, ushort(chunk), bytes.constData() + offset);
            st.check(sql);
            offset += chunk;
        }
        isc_close_blob(st.vector, &blob);
        st.check(sql);
        return id;
    }

    // The blob's total length, -1 when the engine does not say.
    static qint64 blobLength(isc_blob_handle &blob)
    {
        Status st;
        const char items[] = {isc_info_blob_total_length};
        char result[32];
        if (isc_blob_info(st.vector, &blob, sizeof items, items, sizeof result, result) != 0 || result[0] != isc_info_blob_total_length)
            return -1;
        const short size = short(isc_vax_integer(result + 1, 2));
        // Only a length of 1 to 8 bytes is read as a count.
        return size > 0 && size <= 8 ? qint64(isc_portable_integer(reinterpret_cast<const ISC_UCHAR *>(result + 3), size)) : -1;
    }

    QByteArray readBlob(const ISC_QUAD &idIn)
    {
        Status st;
        isc_blob_handle blob = 0;
        ISC_QUAD id = idIn;
        isc_open_blob2(st.vector, db(), tr(), &blob, &id, 0, nullptr);
        st.check(sql);
        QByteArray data;
        // Read to its known length: the client library reports the end of a blob by raising
        // (and catching) an exception, which cost more than the read of a short memo.
        qint64 remaining = blobLength(blob);
        if (remaining >= 0)
            data.reserve(qsizetype(remaining));
        char segment[16384];
        // With a known length the loop stops when it reaches 0. With -1 it never does, and runs
        // until the end-of-blob code.
        while (remaining != 0) {
            unsigned short got = 0;
            const ISC_STATUS rc = isc_get_segment(st.vector, &blob, &got, sizeof segment, segment);
            // isc_segment means the segment did not fit the buffer and the rest follows in the
            // next call.
            if (rc == 0 || rc == isc_segment) {
                data.append(segment, got);
                if (remaining > 0)
                    remaining = std::max<qint64>(remaining - got, 0);
                continue;
            }
            if (rc == isc_segstr_eof)
                break;
            // Any other code raises through the status.
            st.check(sql);
            break;
        }
        Status closing;
        // A failing close is not reported.
        isc_close_blob(closing.vector, &blob);
        return data;
    }

    void bindParameters()
    {
        // Builds one input buffer per ? marker from the value bound to that position's name. A
        // name never bound gives an invalid QVariant, and so null.
        const int n = in.count();
        in.buffers.assign(n, {});
        in.indicators.assign(n, 0);
        for (int i = 0; i < n; ++i) {
            XSQLVAR &v = in.da->sqlvar[i];
            const QString name = i < positions.size() ? positions.at(i) : QString();
            const QVariant value = values.value(name);
            const Described &desc = this->described[size_t(i)];
            // Restored from the description first, since the previous exec may have replaced them
            // with another value's type.
            v.sqltype = desc.type;
            v.sqllen = desc.length;
            v.sqlscale = desc.scale;
            v.sqlsubtype = desc.subtype;
            const int described = desc.type;
            QByteArray &buf = in.buffers[i];
            v.sqlind = &in.indicators[i];
            if (!value.isValid() || value.isNull()) {
                in.indicators[i] = -1;
                int size = v.sqllen + ((described == SQL_VARYING) ? 2 : 0);
                // A null keeps the described type and gets a zeroed buffer of its size, at least 8
                // bytes, with indicator -1.
                buf = QByteArray(size < 8 ? 8 : size, '\0');
                v.sqldata = buf.data();
                v.sqltype = described | 1;
                continue;
            }
            // Replaces the described type with the value's own, copying the bytes into the owned
            // buffer; the server converts to the described type.
            auto setRaw = [&](int type, const void *data, int size, short scale = 0, short subtype = 0) {
                buf = QByteArray(static_cast<const char *>(data), size);
                v.sqltype = type | 1;
                v.sqldata = buf.data();
                v.sqllen = short(size);
                v.sqlscale = scale;
                v.sqlsubtype = subtype;
            };
            if (described == SQL_BLOB) {
                QByteArray bytes;
                // For blob parameters, a QByteArray is stored as is, and anything else as text
                // encoded in the connection's character set.
                if (value.typeId() == QMetaType::QByteArray)
                    bytes = value.toByteArray();
                else
                    bytes = connection.charset().encode(value.toString());
                const ISC_QUAD id = writeBlob(bytes);
                setRaw(SQL_BLOB, &id, sizeof id, 0, v.sqlsubtype);
                continue;
            }
            switch (value.typeId()) {
            case QMetaType::Bool: {
                // Booleans go as a 64-bit integer, 0 or 1.
                const qint64 x = value.toBool() ? 1 : 0;
                setRaw(SQL_INT64, &x, sizeof x);
                break;
            }
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::UShort: {
                const qint64 x = value.toLongLong();
                setRaw(SQL_INT64, &x, sizeof x);
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float: {
                const double x = value.toDouble();
                setRaw(SQL_DOUBLE, &x, sizeof x);
                break;
            }
            case QMetaType::QDate: {
                const ISC_DATE x = toIscDate(value.toDate());
                setRaw(SQL_TYPE_DATE, &x, sizeof x);
                break;
            }
            case QMetaType::QTime: {
                const ISC_TIME x = toIscTime(value.toTime());
                setRaw(SQL_TYPE_TIME, &x, sizeof x);
                break;
            }
            case QMetaType::QDateTime: {
                const QDateTime dt = value.toDateTime();
                ISC_TIMESTAMP x{toIscDate(dt.date()), toIscTime(dt.time())};
                setRaw(SQL_TIMESTAMP, &x, sizeof x);
                break;
            }
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                checkTextLength(i, bytes.size(), bytes.size(), bytes.size(), 1);
                // Raw bytes are sent as text in the octets character set, so they are not
                // transliterated.
                setRaw(SQL_TEXT, bytes.constData(), int(bytes.size()), 0, kOctets);
                break;
            }
            default: {
                // Numeric goes with its own scale: {12345, -2} is sent as 123.45 exactly.
                if (value.canConvert<Numeric>() && value.typeId() == qMetaTypeId<Numeric>()) {
                    const Numeric x = value.value<Numeric>();
                    setRaw(SQL_INT64, &x.value, sizeof x.value, short(x.scale));
                    break;
                }
                // Every other type is sent as its string form.
                const QString text = value.toString();
                const QByteArray bytes = connection.charset().encode(text);
                checkTextLength(i, text, bytes);
                // Tagged with the connection's character set so the server transliterates it.
                setRaw(SQL_TEXT, bytes.constData(), int(bytes.size()), 0, short(connection.charset().id()));
                break;
            }
            }
        }
    }

    QVariant valueAt(int column)
    {
        // Range and row are checked before the indicator, and a negative indicator reads as an
        // invalid QVariant.
        if (column < 0 || column >= out.count())
            throw DbError(QStringLiteral("Column index %1 out of range").arg(column), 0, 0, sql);
        if (!onRow)
            throw DbError(QStringLiteral("No current row"), 0, 0, sql);
        const XSQLVAR &v = out.da->sqlvar[column];
        if (out.indicators[column] < 0)
            return QVariant();
        const char *data = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_SHORT: {
            const qint16 x = *reinterpret_cast<const qint16 *>(data);
            // Scaled integers come back as double, so 12345 with scale -2 reads 123.45; numeric()
            // gives them exactly.
            return v.sqlscale < 0 ? QVariant(double(x) / double(pow10(-v.sqlscale))) : QVariant(int(x));
        }
        case SQL_LONG: {
            const qint32 x = *reinterpret_cast<const qint32 *>(data);
            return v.sqlscale < 0 ? QVariant(double(x) / double(pow10(-v.sqlscale))) : QVariant(int(x));
        }
        case SQL_INT64: {
            const qint64 x = *reinterpret_cast<const qint64 *>(data);
            return v.sqlscale < 0 ? QVariant(double(x) / double(pow10(-v.sqlscale))) : QVariant(qlonglong(x));
        }
        case SQL_FLOAT:
            return double(*reinterpret_cast<const float *>(data));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return *reinterpret_cast<const double *>(data);
        case SQL_TEXT:
            if ((v.sqlsubtype & 0xFF) == kOctets)
                return QByteArray(data, v.sqllen);
            // CHAR values are decoded at their full described length, trailing padding included.
            return connection.charset().decode(data, v.sqllen);
        case SQL_VARYING: {
            // The first two bytes hold the length actually used.
            const unsigned short len = *reinterpret_cast<const unsigned short *>(data);
            if ((v.sqlsubtype & 0xFF) == kOctets)
                return QByteArray(data + 2, len);
            return connection.charset().decode(data + 2, len);
        }
        case SQL_TYPE_DATE:
            return fromIscDate(*reinterpret_cast<const ISC_DATE *>(data));
        case SQL_TYPE_TIME:
            return fromIscTime(*reinterpret_cast<const ISC_TIME *>(data));
        case SQL_TIMESTAMP: {
            const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(data);
            return QDateTime(fromIscDate(ts->timestamp_date), fromIscTime(ts->timestamp_time));
        }
        case SQL_BLOB: {
            // The blob is read from the server on every call, in the query's transaction.
            const QByteArray bytes = readBlob(*reinterpret_cast<const ISC_QUAD *>(data));
            if (v.sqlsubtype == 1)
                return connection.charset().decode(bytes);
            return bytes;
        }
        case SQL_BOOLEAN:
            return bool(*reinterpret_cast<const unsigned char *>(data));
        default:
            return QVariant();
        }
    }
};

Query::Query(Connection &connection, Transaction *transaction) : d(std::make_unique<Impl>(connection, transaction)) {}

Query::~Query()
{
    d->freeStatement();
}

// Copies the text while replacing each :name with ? and appending the upper-cased name to
// positions, once per occurrence. Quoted strings and identifiers, with a doubled quote staying
// inside, and both comment forms are copied unchanged. So "a = :id and b = ':x' or c = :Id"
// becomes "a = ? and b = ':x' or c = ?" with positions ID, ID.
QString Query::mapNamedParameters(const QString &sql, QStringList *positions)
{
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql.at(j) == c) {
                    // A doubled quote is an escaped one, not the end.
                    if (j + 1 < n && sql.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote runs to the end of the text.
            out += sql.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The newline itself is left for the next step.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n;
            out += sql.mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += sql.mid(i, j - i);
            i = j;
            continue;
        }
        // A name must not start with a digit, so ":1" stays as it is.
        if (c == QLatin1Char(':') && i + 1 < n && isName(sql.at(i + 1)) && !sql.at(i + 1).isDigit()) {
            int j = i + 1;
            while (j < n && isName(sql.at(j)))
                ++j;
            if (positions)
                positions->append(sql.mid(i + 1, j - i - 1).toUpper());
            out += QLatin1Char('?');
            i = j;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

void Query::prepare(const QString &sql, bool namedParameters)
{
    // Any previous statement is dropped and the name lists are rebuilt before the connection is
    // checked.
    d->freeStatement();
    d->sql = sql;
    d->positions.clear();
    d->names.clear();
    d->fields.clear();
    const QString mapped = namedParameters ? mapNamedParameters(sql, &d->positions) : sql;
    for (const QString &p : std::as_const(d->positions))
        if (!d->names.contains(p))
            d->names << p;
    // Bindings whose name the new statement still uses are kept, and the others are erased.
    for (auto it = d->values.begin(); it != d->values.end();)
        it = d->names.contains(it.key()) ? std::next(it) : d->values.erase(it);

    if (!d->connection.isOpen())
        throw DbError(QStringLiteral("Database not connected"), 0, 0, sql);
    Transaction &tr = d->transaction();
    tr.start();
    Status st;
    isc_dsql_allocate_statement(st.vector, d->db(), &d->stmt);
    st.check(sql);
    const QByteArray text = d->connection.charset().encode(mapped);
    // One slot is enough here, because describeOutput() sizes the area afterwards.
    d->out.allocate(1);
    isc_dsql_prepare(st.vector, d->tr(), &d->stmt, 0, text.constData(), ushort(d->connection.params().dialect),
                     d->out.da);
    // A failed prepare frees the allocated handle before raising, leaving the Query with no
    // statement.
    if (st.failed()) {
        Status drop;
        isc_dsql_free_statement(drop.vector, &d->stmt, DSQL_drop);
        d->stmt = 0;
        st.raise(sql);
    }
    d->statementType = d->infoInt(isc_info_sql_stmt_type);
    d->describeOutput();
    d->describeInput();
    // Each marker needs a name. Without named mapping any ? fails this check, as does a mix of ?
    // and :name.
    if (d->in.count() != d->positions.size())
        throw DbError(QStringLiteral("Parameter count mismatch: %1 markers, %2 names")
                          .arg(d->in.count())
                          .arg(d->positions.size()),
                      0, 0, sql);
}

QString Query::sql() const { return d->sql; }

QStringList Query::parameterNames() const { return d->names; }

void Query::bind(const QString &name, const QVariant &value)
{
    // Upper-cased like the recorded names, so binding ignores case.
    const QString key = name.toUpper();
    if (!d->names.contains(key))
        throw DbError(QStringLiteral("Parameter '%1' not found").arg(name), 0, 0, d->sql);
    d->values.insert(key, value);
}

void Query::clearBindings() { d->values.clear(); }

void Query::exec()
{
    if (!d->stmt)
        throw DbError(QStringLiteral("Statement not prepared"), 0, 0, d->sql);
    // A cursor left open by the previous run is closed first.
    d->closeCursor();
    Transaction &tr = d->transaction();
    tr.start();
    d->bindParameters();
    Status st;
    const bool procedure = d->statementType == isc_info_sql_stmt_exec_procedure;
    // EXECUTE PROCEDURE with outputs returns its one row directly, and next() hands it out once.
    if (procedure && d->out.count() > 0) {
        isc_dsql_execute2(st.vector, d->tr(), &d->stmt, SQLDA_VERSION1, d->in.da, d->out.da);
        st.check(d->sql);
        d->singletonRow = true;
    } else {
        isc_dsql_execute(st.vector, d->tr(), &d->stmt, SQLDA_VERSION1, d->in.count() ? d->in.da : nullptr);
        st.check(d->sql);
        d->cursorOpen = isSelect();
    }
    // Selects always report 0.
    d->affected = isSelect() ? 0 : d->recordsAffected();
    // Writes on the shared transaction are committed at once, as the application expects.
    if (!d->explicitTransaction && !isSelect()) {
        // DDL ends the transaction with a full commit. Other writes use commit-retaining, which
        // keeps the transaction running.
        if (d->statementType == isc_info_sql_stmt_ddl)
            tr.commit();
        else
            tr.commitRetaining();
    }
}

void Query::exec(const QString &sql)
{
    prepare(sql);
    exec();
}

bool Query::isSelect() const
{
    return d->statementType == isc_info_sql_stmt_select || d->statementType == isc_info_sql_stmt_select_for_upd;
}

bool Query::isDdl() const
{
    return d->statementType == isc_info_sql_stmt_ddl;
}

bool Query::next()
{
    // The procedure row is returned exactly once, without a fetch.
    if (d->singletonRow) {
        d->singletonRow = false;
        d->onRow = true;
        return true;
    }
    if (!d->cursorOpen) {
        d->onRow = false;
        return false;
    }
    Status st;
    const ISC_STATUS rc = isc_dsql_fetch(st.vector, &d->stmt, SQLDA_VERSION1, d->out.da);
    // Code 100 is the end of the cursor; closing it makes every later next() return false.
    if (rc == 100) {
        d->closeCursor();
        return false;
    }
    st.check(d->sql);
    d->onRow = true;
    return true;
}

void Query::close() { d->closeCursor(); }

int Query::columnCount() const { return int(d->fields.size()); }

const FieldInfo &Query::field(int column) const { return d->fields.at(column); }

int Query::indexOf(const QString &name) const
{
    // The first match wins, ignoring case. Names are aliases wherever the statement gave one.
    for (int i = 0; i < int(d->fields.size()); ++i)
        if (d->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Query::value(int column) const { return d->valueAt(column); }

QVariant Query::value(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name), 0, 0, d->sql);
    return d->valueAt(i);
}

bool Query::isNull(int column) const
{
    // Unlike value(), an unknown column or no current row reads as null instead of raising.
    if (column < 0 || column >= d->out.count() || !d->onRow)
        return true;
    return d->out.indicators[column] < 0;
}

Numeric Query::numeric(int column) const
{
    // Null reads {0, 0}.
    if (isNull(column))
        return {};
    const XSQLVAR &v = d->out.da->sqlvar[column];
    const char *data = v.sqldata;
    switch (v.sqltype & ~1) {
    case SQL_SHORT:
        // Integer columns keep their exact stored value and scale.
        return {*reinterpret_cast<const qint16 *>(data), v.sqlscale};
    case SQL_LONG:
        return {*reinterpret_cast<const qint32 *>(data), v.sqlscale};
    case SQL_INT64:
        return {*reinterpret_cast<const qint64 *>(data), v.sqlscale};
    default: {
        // Floating or text columns: round to 4 decimals, enough for currency.
        const double x = d->valueAt(column).toDouble();
        // 1.23456 becomes {12346, -4}, that is 1.2346.
        return {qint64(std::llround(x * 10000.0)), -4};
    }
    }
}

int Query::rowsAffected() const { return d->affected; }

} // namespace tcecv::db
