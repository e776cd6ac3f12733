/*
 * Implements the fixture shared by the health annex tests. SetUp rebuilds the database from the
 * host schema with procedures, inserts one CADCLI row and adds a row to the observation pipeline.
 * Tests then add their own rows through exec, read values through scalar and run forms on the
 * capture context. The static helpers read a laid-out Document by the name of the component that
 * printed each primitive, matching lines by vertical position.
 */
#include "HealthFixture.h"
#include "tests/support/TemplateDatabase.h"
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/ReportConventions.h"
#include "db/HostSchema.h"
#include "platform/db/Query.h"
#include "platform/db/ScriptRunner.h"
#include "sql/ProcedureScript.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <stdexcept>

namespace tcecv::testing {


HealthAnnexTest::HealthAnnexTest() : observation(frame::kObservationPipeline, {QStringLiteral("OBS")}) {}

void HealthAnnexTest::SetUp()
{
    resetToHostSchemaWithProcedures(db, QStringLiteral(TCECV_HEALTH_TEST_CACHE));
    exec({"INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE) VALUES ('2007', 'Prefeitura Municipal de Vila Nova', "
          "'Vila Nova', 'João da Silva', 'Prefeito Municipal', 'Maria Souza', 'Contadora')"});
    // GoogleTest builds a new fixture object for each test, so the pipeline holds only this one
    // row.
    observation.addRow({QStringLiteral("Observação do mês.")});
}

void HealthAnnexTest::exec(std::initializer_list<const char *> statements)
{
    for (const char *s : statements)
        db.connection().executeImmediate(QString::fromUtf8(s));
}

QString HealthAnnexTest::scalar(const QString &sql)
{
    db::Query q(db.connection());
    q.prepare(sql, false);
    q.exec();
    // A query that returns no row gives an empty string.
    const QString v = q.next() ? q.value(0).toString() : QString();
    q.close();
    db.connection().commit();
    return v;
}

frame::AnnexContext HealthAnnexTest::context()
{
    frame::AnnexContext c;
    c.connection = &db.connection();
    c.meses = frame::MESES();
    c.observation = &observation;
    c.output = frame::AnnexContext::Output::Capture;
    return c;
}

QList<QStringList> HealthAnnexTest::lines(const report::Document &doc, int page, const QString &key,
                                          const QStringList &sources)
{
    QList<QStringList> result;
    for (const report::Primitive *k : doc.allBySource(page, key)) {
        QStringList row;
        for (const QString &source : sources) {
            QString found;
            for (const report::Primitive *p : doc.allBySource(page, source))
                if (std::abs(p->y - k->y) < 0.01)
                    found = p->text;
            // An empty string keeps the columns aligned when a source printed nothing on that
            // line.
            row << found;
        }
        result << row;
    }
    return result;
}

bool HealthAnnexTest::ruledAt(const report::Document &doc, int page, double x)
{
    for (const report::Primitive &p : doc.pages.at(size_t(page)).items)
        if (p.kind == report::PrimitiveKind::Line && std::abs(p.w) < 0.01 && p.h > 0 && std::abs(p.x - x) < 0.05)
            return true;
    return false;
}

QString HealthAnnexTest::text(const report::Document &doc, int page, const QString &source)
{
    // Returns the first primitive the component printed on the page, or an empty string when it
    // printed none.
    const report::Primitive *p = doc.findBySource(page, source);
    return p ? p->text : QString();
}

} // namespace tcecv::testing
