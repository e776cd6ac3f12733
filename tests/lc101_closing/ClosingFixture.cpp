/*
 * Gives the closing tests one embedded database with the host schema, shared by all of them, plus
 * helpers to reset and fill it, to write journal-posting INSERTs and to build ClosingEntries over
 * it. A test calls load with its own script before it builds entries with closing, so each closing
 * run reads only that test's rows.
 */
#include "ClosingFixture.h"
#include "db/HostSchema.h"
#include "platform/db/ScriptRunner.h"
#include <gtest/gtest.h>

#include "tests/support/SharedFixture.h"

namespace tcecv::testing {

ClosingFixture &ClosingFixture::shared()
{
    return SharedFixture<ClosingFixture>::get();
}

ClosingFixture::ClosingFixture()
{
    tcecv::hostdb::createHostSchema(m_db.connection());
}

void ClosingFixture::load(const QString &script)
{
    auto &c = m_db.connection();
    // Emptying these tables first keeps rows from an earlier test on the shared database out of
    // the next one. CADCLI is emptied as well and refilled with its single 2008 row on the next
    // line.
    for (const char *table : {"CONDIA", "DESSUB", "DESPES", "DESDIS", "VINCODIGO", "CADCLI"})
        c.executeImmediate(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    c.executeImmediate(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2008', 'PREFEITURA MUNICIPAL DE VILA NOVA')"));
    tcecv::db::ScriptRunner::run(c, script);
    c.commit();
}

QString condia(const QString &balco, const QString &date, const QString &debit, const QString &credi, int ie,
               const QString &vingrupo, const QString &vincodigo)
{
    // The day-first input becomes an ISO literal, for example "30/06/2008" is written as DATE
    // '2008-06-30'.
    const QDate d = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
    // Amounts go in unquoted, so they must already be SQL numbers such as "500.25". HISTO is
    // always '1'.
    return QStringLiteral("INSERT INTO CONDIA (BALCO, DATAE, DEBIT, CREDI, IE, HISTO, VINGRUPO, VINCODIGO) "
                          "VALUES ('%1', DATE '%2', %3, %4, %5, '1', '%6', '%7');\n")
        .arg(balco, d.toString(Qt::ISODate), debit, credi, QString::number(ie), vingrupo, vincodigo);
}

tcecv::annexes::lc101::ClosingEntries closing(tcecv::annexes::lc101::JournalCopy &copy, const QString &group,
                                              const QString &code)
{
    using tcecv::frame::FilterForm;
    using tcecv::frame::RETORNA_FILTRO;
    // The same group and code build both filters, one named for CONDIA and one for "A". Empty
    // defaults are passed on unchanged.
    return {ClosingFixture::shared().connection(), copy,
            RETORNA_FILTRO(QStringLiteral("CONDIA"), group, code, FilterForm::And),
            RETORNA_FILTRO(QStringLiteral("A"), group, code, FilterForm::And)};
}

} // namespace tcecv::testing
