/*
 * Lists the host tables the demo fills and reduces each one to a row count and a digest. For each
 * row, the values are joined into bytes and hashed with SHA-1. The first eight hash bytes are read
 * as one 64-bit number, and these numbers are summed per table, so equal contents give equal
 * digests whatever the row order.
 */
#include "TableDigest.h"
#include "platform/db/Query.h"
#include <QCryptographicHash>
#include <QDate>

namespace tcecv::demo::test {

QStringList hostTables()
{
    return {QStringLiteral("CADCLI"), QStringLiteral("CV_OBS"), QStringLiteral("DESPES"), QStringLiteral("DESDIS"),
            QStringLiteral("DESSUB"), QStringLiteral("DESFOR"), QStringLiteral("DESCON"), QStringLiteral("ORDPAG"),
            QStringLiteral("CHEQORD"), QStringLiteral("RATEIO_PAGAMENTO"), QStringLiteral("BANCOS"), QStringLiteral("ORDCAI"),
            QStringLiteral("DESALD"), QStringLiteral("CADDECRETO"), QStringLiteral("PARAMORC"), QStringLiteral("CADCONV"),
            QStringLiteral("CONDIA"), QStringLiteral("CONPLA"), QStringLiteral("RECDIS"), QStringLiteral("RECEIT"),
            QStringLiteral("RECTAB"), QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"), QStringLiteral("TABPROJATIV"),
            QStringLiteral("TABCATEC"), QStringLiteral("TABUNIDADE"), QStringLiteral("TABORGAO"), QStringLiteral("CADEST"),
            QStringLiteral("ICADREQ"), QStringLiteral("REQUI"), QStringLiteral("CVE1"), QStringLiteral("CVS1")};
}

std::map<QString, TableDigest> digestTables(tcecv::db::Connection &connection, const QStringList &tables)
{
    std::map<QString, TableDigest> out;
    for (const QString &table : tables) {
        // A fresh query for each table; the table name is appended to the SQL as given.
        tcecv::db::Query q(connection);
        q.exec(QStringLiteral("SELECT * FROM ") + table);
        TableDigest d;
        while (q.next()) {
            QByteArray row;
            for (int i = 0; i < q.columnCount(); ++i) {
                // Each value starts with the byte 0x01, so adjacent values cannot run together; a
                // null writes a marker of its own, distinct from an empty string.
                if (q.isNull(i))
                    row += "\x01<null>";
                else if (q.field(i).type == tcecv::db::FieldInfo::Type::Numeric)
                    row += '\x01' + q.numeric(i).toString().toUtf8();
                else
                    row += '\x01' + q.value(i).toString().toUtf8();
            }
            const QByteArray h = QCryptographicHash::hash(row, QCryptographicHash::Sha1);
            quint64 x = 0;
            // Most significant byte first: hash bytes 01 02 03 04 05 06 07 08 give
            // 0x0102030405060708.
            for (int i = 0; i < 8; ++i)
                x = (x << 8) | quint8(h[i]);
            // A sum is independent of the order the engine returns the rows in.
            d.digest += x;
            ++d.rows;
        }
        // A table with no rows still gets an entry, with rows 0 and digest 0.
        out[table] = d;
    }
    return out;
}

} // namespace tcecv::demo::test
