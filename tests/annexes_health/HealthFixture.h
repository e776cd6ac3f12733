#pragma once
#include "annex_frame/AnnexContext.h"
#include "platform/report/Document.h"
#include "platform/report/MemoryPipeline.h"
#include "tests/support/AnnexFixture.h"
#include "tests/support/TestDatabase.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

namespace tcecv::testing {

/// A fresh database with the host schema and the program's procedures, one CADCLI row for
/// 2007 and an observation; each test inserts the rows it needs and runs an annex form.
class HealthAnnexTest : public ::testing::Test {
protected:
    HealthAnnexTest();
    void SetUp() override;

    /// Runs each statement (UTF-8) and commits it.
    void exec(std::initializer_list<const char *> statements);
    /// The single value of a SELECT, as text.
    QString scalar(const QString &sql);

    /// A launch that keeps the laid-out document instead of previewing it.
    tcecv::frame::AnnexContext context();

    /// Detail lines of a page: for each text printed by `key`, the texts printed on the same
    /// line by each source ("" when it printed nothing there).
    static QList<QStringList> lines(const tcecv::report::Document &doc, int page, const QString &key,
                                    const QStringList &sources);
    /// Whether a vertical rule is printed at x (mm) on a page.
    static bool ruledAt(const tcecv::report::Document &doc, int page, double x);
    /// The text a component printed on a page ("" when none).
    static QString text(const tcecv::report::Document &doc, int page, const QString &source);

    TestDatabase db;
    tcecv::report::MemoryPipeline observation;
};

} // namespace tcecv::testing
