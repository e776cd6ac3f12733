#pragma once
#include "annex_frame/AnnexContext.h"
#include "annexes/education/Cvx9File.h"
#include "annexes/education/Ensino9.h"
#include "app/dialogs/RecordingDialogs.h"
#include "tests/support/TestDatabase.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace tcecv::testing {

/// The year 2004 of a small municipality (shared, read only) and, per test, an empty data
/// directory for the working files and recorded dialogs.
class Education9Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A context that keeps the laid-out document; questions are answered from `answers`
    /// (an unexpected question fails the test).
    tcecv::frame::AnnexContext context(bool reserveEnters = true);
    QString dataDirectory() const { return m_data.path() + QLatin1Char('/'); }
    tcecv::annexes::Cvx9File file(const tcecv::annexes::Ensino9Variant &v) const
    {
        return tcecv::annexes::Cvx9File(dataDirectory(), v.fileName);
    }

    /// The month's rows of the working file, "GRUPO|LINHA|NOME|QUANT|EMPMES|EMPANO|PERCE" in
    /// report order (amounts as printed, empty when null).
    QStringList monthRows(const tcecv::annexes::Ensino9Variant &v, int month, bool totals = false) const;
    /// Sets a line's month value in the working file, as the manual entry would.
    void typeValue(const tcecv::annexes::Ensino9Variant &v, int month, const QString &nome, const char *amount) const;

    static tcecv::db::Connection &connection();

    tcecv::app::RecordingDialogs dialogs;
    QList<bool> answers; ///< Yes (true) or No for the next questions
    QStringList asked;   ///< "caption|text" of each question asked

private:
    QTemporaryDir m_data;
};

/// "1.234,56" as the reports print an amount.
QString printed(const QVariant &amount);

} // namespace tcecv::testing
