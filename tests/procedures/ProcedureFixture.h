#pragma once
#include "tests/support/TestDatabase.h"
#include "tests/support/TextRows.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

namespace tcecv::testing {

/// Result rows as text: NULL as "NULL", NUMERIC exact ("700.00"), DOUBLE PRECISION with
/// two decimals, DATE as yyyy-MM-dd.
using Rows = QList<QStringList>;

/// A fresh database with the host schema and the program's procedures installed;
/// each test inserts just the rows it needs.
class ProcedureTest : public ::testing::Test {
protected:
    void SetUp() override;

    /// Runs each statement and commits it.
    void exec(std::initializer_list<const char *> statements);
    /// Runs one SELECT and returns its rows, every column converted to text.
    Rows select(const QString &sql);
    /// The same rows restricted to the given columns (by name), in that order.
    Rows select(const QString &sql, const QStringList &columns);
    /// Sets the fiscal year of the single CADCLI row.
    void setFiscalYear(int year);

    TestDatabase db;
};

} // namespace tcecv::testing
