/*
 * Loads SQL fixtures into a test connection, builds an annex context that captures its laid-out
 * output, and turns amounts printed by the reports back into currency values.
 */
#include "AnnexFixture.h"
#include "annex_frame/HeaderTexts.h"
#include "db/HostSchema.h"
#include "platform/db/ScriptRunner.h"
#include <gtest/gtest.h>

namespace tcecv::testing {

void loadFixture(tcecv::db::Connection &connection, const char *fixtureSql)
{
    tcecv::db::ScriptRunner::run(connection, QString::fromUtf8(fixtureSql));
    // Committed so that the fixture rows are visible to whatever the test runs next.
    connection.commit();
}

void loadHostFixture(TestDatabase &db, const char *fixtureSql)
{
    tcecv::hostdb::createHostSchema(db.connection());
    loadFixture(db.connection(), fixtureSql);
}

tcecv::frame::AnnexContext captureContext(tcecv::db::Connection &connection, const QString &group, const QString &code)
{
    tcecv::frame::AnnexContext ctx;
    ctx.connection = &connection;
    ctx.vinGrupo = group;
    ctx.vinCodigo = code;
    ctx.meses = tcecv::frame::MESES();
    ctx.output = tcecv::frame::AnnexContext::Output::Capture;
    return ctx;
}

tcecv::dataset::Currency printedAmount(const QString &printed)
{
    if (printed.isEmpty())
        return {};
    QString plain = printed;
    // The thousands dots are dropped before parsing, so "1.234,56" reaches parse as "1234,56" and
    // the comma stays as the decimal mark.
    plain.remove(u'.');
    const auto value = tcecv::dataset::Currency::parse(plain);
    // An unparsable text fails the current test but still returns zero, so the caller can go on.
    EXPECT_TRUE(value.has_value()) << printed.toStdString();
    return value.value_or(tcecv::dataset::Currency());
}

} // namespace tcecv::testing
