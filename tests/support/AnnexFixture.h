#pragma once
#include "TestDatabase.h"
#include "TextRows.h"
#include "annex_frame/AnnexContext.h"
#include "platform/dataset/Currency.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

namespace tcecv::frame {
class AnnexForm;
}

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

/// Makes an annex form on a context (the form's header included where it is used): a table of
/// cases names the form it runs.
using Factory = std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)>;

/// The factory of `Form`.
template <class Form>
Factory factory()
{
    return [](const tcecv::frame::AnnexContext &c) { return std::make_unique<Form>(c); };
}

/// An amount as the reports print it ("1.234,56"), zero for a blank; anything else fails the test.
tcecv::dataset::Currency printedAmount(const QString &printed);

} // namespace tcecv::testing
