#pragma once
#include "TestDatabase.h"
#include "annex_frame/AnnexContext.h"
#include "platform/dataset/Currency.h"
#include <QString>
#include <memory>

namespace tcecv::testing {

/// Runs a fixture script on `connection` and commits it.
void loadFixture(tcecv::db::Connection &connection, const char *fixtureSql);

/// Creates the host schema in `db`, then loads the fixture script into it.
void loadHostFixture(TestDatabase &db, const char *fixtureSql);

/// A context on `connection` that keeps the laid-out document, with the given vínculo texts.
tcecv::frame::AnnexContext captureContext(tcecv::db::Connection &connection, const QString &group = {},
                                          const QString &code = {});

/// Runs an annex form for `month` as its button does; the form keeps the laid-out document.
template <class Form>
std::unique_ptr<Form> runAnnex(const tcecv::frame::AnnexContext &context, int month)
{
    auto form = std::make_unique<Form>(context);
    form->Tag = month;
    form->SpeedButton1Click();
    return form;
}

/// An amount as the reports print it ("1.234,56"), zero for a blank; anything else fails the test.
tcecv::dataset::Currency printedAmount(const QString &printed);

} // namespace tcecv::testing
