/*
 * Maps a form class name to the AnnexRun that builds its form, for the annexes compiled in through
 * the HAVE_TCECV_ANNEXES_LC101 and HAVE_TCECV_ANNEXES_HEALTH switches. The table is built once, on
 * the first lookup, and each entry holds a create function. Lookups hand out pointers into that
 * table, so they stay valid for the rest of the program.
 */
#include "AnnexCatalog.h"
#include <QHash>
#ifdef HAVE_TCECV_ANNEXES_LC101
#include "annexes/lc101/Anexo01.h"
#include "annexes/lc101/Anexo04.h"
#include "annexes/lc101/Anexo05.h"
#include "annexes/lc101/Anexo17.h"
#include "annexes/lc101/Anexo19.h"
#endif
#ifdef HAVE_TCECV_ANNEXES_HEALTH
#include "annexes/health/Saude12_2005.h"
#include "annexes/health/Saude13_2005A.h"
#include "annexes/health/Saude13_2005.h"
#endif

namespace tcecv::app {

namespace {

// The usual run: the form is created with the caller's owner widget as its parent.
template <class Form>
tcecv::frame::AnnexRun runOf()
{
    tcecv::frame::AnnexRun run;
    run.create = [](const tcecv::frame::AnnexContext &context, QWidget *owner) { return new Form(context, owner); };
    return run;
}

// A form that belongs to the program rather than to the main window, and is released after a
// failed run too.
template <class Form>
tcecv::frame::AnnexRun applicationOwned()
{
    tcecv::frame::AnnexRun run;
    run.create = [](const tcecv::frame::AnnexContext &context, QWidget *) { return new Form(context, nullptr); };
    run.releaseOnError = true;
    return run;
}

// A class compiled out is simply absent, so find returns null for it.
QHash<QString, tcecv::frame::AnnexRun> build()
{
    QHash<QString, tcecv::frame::AnnexRun> runs;
#ifdef HAVE_TCECV_ANNEXES_LC101
    runs.insert(QStringLiteral("TFrmAnexo01"), runOf<tcecv::annexes::TFrmAnexo01>());
    runs.insert(QStringLiteral("TFrmAnexo04"), runOf<tcecv::annexes::TFrmAnexo04>());
    runs.insert(QStringLiteral("TFrmAnexo05"), applicationOwned<tcecv::annexes::TFrmAnexo05>());
    runs.insert(QStringLiteral("TFrmAnexo17"), runOf<tcecv::annexes::TFrmAnexo17>());
    runs.insert(QStringLiteral("TFrmAnexo19"), runOf<tcecv::annexes::TFrmAnexo19>());
#endif
#ifdef HAVE_TCECV_ANNEXES_HEALTH
    runs.insert(QStringLiteral("TFrmSaude12_2005"), runOf<tcecv::annexes::TFrmSaude12_2005>());
    runs.insert(QStringLiteral("TFrmSaude13_2005"), runOf<tcecv::annexes::TFrmSaude13_2005>());
    runs.insert(QStringLiteral("TFrmSaude13_2005A"), runOf<tcecv::annexes::TFrmSaude13_2005A>());
#endif
    return runs;
}

} // namespace

const tcecv::frame::AnnexRun *AnnexCatalog::find(const QString &formClass)
{
    // A function-local static: built on the first call, then shared by every later one.
    static const QHash<QString, tcecv::frame::AnnexRun> runs = build();
    const auto it = runs.constFind(formClass);
    return it == runs.constEnd() ? nullptr : &it.value();
}

} // namespace tcecv::app
