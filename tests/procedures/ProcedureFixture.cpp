/*
 * Test fixture that resets the database to a template with the host schema and procedures, and
 * adds one CADCLI row with fiscal year 2007. exec and select both go through db.connection().
 * select turns each value into text with text() so that tests compare plain string tables.
 */
#include "ProcedureFixture.h"
#include "tests/support/TemplateDatabase.h"
#include "db/HostSchema.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <memory>
#include <stdexcept>

namespace tcecv::testing {

namespace {

// NULL is checked first, so a NULL numeric becomes "NULL" rather than a number. NUMERIC keeps its
// exact scale, as in "700.00". Float and double are fixed at two decimals, dates use yyyy-MM-dd,
// and any other type uses QVariant's text.
QString text(const db::Query &q, int column)
{
    if (q.isNull(column))
        return QStringLiteral("NULL");
    switch (q.field(column).type) {
    case db::FieldInfo::Type::Numeric:
        return q.numeric(column).toString();
    case db::FieldInfo::Type::Float:
    case db::FieldInfo::Type::Double:
        return QString::number(q.value(column).toDouble(), 'f', 2);
    case db::FieldInfo::Type::Date:
        return q.value(column).toDate().toString(Qt::ISODate);
    default:
        return q.value(column).toString();
    }
}

} // namespace

void ProcedureTest::SetUp()
{
    resetToHostSchemaWithProcedures(db, QStringLiteral(TCECV_PROCEDURE_TEST_CACHE));
    // MEXER is the fiscal year that setFiscalYear later overwrites.
    exec({"INSERT INTO CADCLI (MEXER, CLNT1, CID) VALUES ('2007', 'Prefeitura Municipal', 'Vila Nova')"});
}

void ProcedureTest::exec(std::initializer_list<const char *> statements)
{
    for (const char *s : statements)
        db.connection().executeImmediate(QString::fromUtf8(s));
}

Rows ProcedureTest::select(const QString &sql)
{
    db::Query q(db.connection());
    q.prepare(sql, false);
    q.exec();
    Rows rows;
    while (q.next()) {
        QStringList row;
        for (int c = 0; c < q.columnCount(); ++c)
            row << text(q, c);
        rows << row;
    }
    return rows;
}

Rows ProcedureTest::select(const QString &sql, const QStringList &columns)
{
    db::Query q(db.connection());
    q.prepare(sql, false);
    q.exec();
    QList<int> indexes;
    for (const QString &name : columns) {
        // A missing name records a failure but does not stop the test. Its index of -1 then
        // produces an empty string in every row.
        const int i = q.indexOf(name);
        EXPECT_GE(i, 0) << "no column " << name.toStdString();
        indexes << i;
    }
    Rows rows;
    while (q.next()) {
        QStringList row;
        for (int i : indexes)
            row << (i < 0 ? QString() : text(q, i));
        rows << row;
    }
    return rows;
}

void ProcedureTest::setFiscalYear(int year)
{
    // This updates every CADCLI row. After SetUp there is exactly one.
    db.connection().executeImmediate(QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(year));
}

} // namespace tcecv::testing
