#pragma once
#include "AnnexContext.h"
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

class QWidget;

namespace tcecv::frame {

class Annex;
class AnnexForm;
template <class A>
class AnnexWindow;

/// Thrown by a program without windows where a run needs an annex form.
class WindowRequired : public std::runtime_error {
public:
    WindowRequired() : std::runtime_error("annex form required") {}
};

/// A form that does nothing but run its annex.
template <class Form>
concept PlainAnnexWindow = requires { typename Form::AnnexType; }
                           && std::is_same_v<Form, AnnexWindow<typename Form::AnnexType>>;

/// The annex alone of a form that only runs its annex, else nothing.
template <class Form>
std::function<std::unique_ptr<Annex>(const AnnexContext &)> annexOf()
{
    if constexpr (PlainAnnexWindow<Form>)
        return [](const AnnexContext &context) -> std::unique_ptr<Annex> {
            return std::make_unique<typename Form::AnnexType>(context);
        };
    else
        return {};
}

/// How one annex is created and run once the launch's checks have passed.
struct AnnexRun {
    /// Creates the annex form (owner: the given window).
    std::function<AnnexForm *(const AnnexContext &, QWidget *owner)> create;
    /// Template hook: loads the saved layout into the form's report, when there is one. When it
    /// fails the form is released unshown and the error goes on: no report.
    std::function<void(AnnexForm &)> loadTemplate;
    /// Creates the annex alone, for a run without a window; empty when the form does more than
    /// run its annex (forms the user works from their own buttons).
    std::function<std::unique_ptr<Annex>(const AnnexContext &)> createAnnex;
    /// The annex releases its form even when the run fails.
    bool releaseOnError = false;

    /// The run of a form class constructed as (context, owner), e.g. AnnexRun::of<TFrmAnexo19>().
    template <class Form>
    static AnnexRun of(bool releaseOnError = false)
    {
        AnnexRun run;
        run.create = [](const AnnexContext &context, QWidget *owner) -> AnnexForm * { return new Form(context, owner); };
        run.createAnnex = annexOf<Form>();
        run.releaseOnError = releaseOnError;
        return run;
    }
};

/// Runs an annex form for a month: create, template, Tag, show and repaint, run, then close
/// and release. An error goes to the error handler and leaves the window open (unless the
/// annex releases on error); the error is rethrown after that for the caller's handler. A run
/// the user cancelled releases the form and throws RunCancelled.
class AnnexRunner {
public:
    /// Returns the form when it stayed open after an error, else null.
    static AnnexForm *run(const AnnexRun &annex, const AnnexContext &context, int month, QWidget *owner);

    /// The run of a form that the user works from its own buttons: created with the month in
    /// Tag, shown modally, released when closed. Returns when it is closed.
    static void runModal(const AnnexRun &annex, const AnnexContext &context, int month, QWidget *owner);

    /// The run with the launch's template step: `CARREGA_LAYOUT` of `templateFile` in
    /// `templateDirectory` (a function, so the directory is resolved at each launch); an empty
    /// file name leaves the run as it is.
    static AnnexRun withTemplate(AnnexRun annex, std::function<QString()> templateDirectory,
                                 const QString &templateFile);
};

} // namespace tcecv::frame
