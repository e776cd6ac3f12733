#pragma once
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/designer/ComponentRef.h"
#include <QPointF>
#include <functional>

class QWidget;

namespace tcecv::report::designer::test {

/// An annex-like report: emblem, court lines, title and ruled column headings in the page header,
/// a group on GRUPO, detail texts between grid rules, totals, signatures and the observation memo in
/// the summary (with a sub-report of notes), a closing rule in the footer. Pipelines
/// "ppDBPipeline1" (GRUPO, ORDEM, TEXTO, MES, ANO, PERCE), "Pipeline_obs" (OBS) and "ppNotas" (NOTA),
/// all without rows.
struct AnnexLikeReport {
    AnnexLikeReport();
    MemoryPipeline main{QStringLiteral("ppDBPipeline1"),
                        {"GRUPO", "ORDEM", "TEXTO", "MES", "ANO", "PERCE"}};
    MemoryPipeline obs{QStringLiteral("Pipeline_obs"), {"OBS"}};
    MemoryPipeline notes{QStringLiteral("ppNotas"), {"NOTA"}};
    Report report;
};

/// Sends a left-button press at `from`, moves in steps to `to` and releases there (exact positions).
void drag(QWidget* widget, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// A left click at an exact position.
void click(QWidget* widget, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/// Runs `act` on the first modal dialog of type T that opens (polling the event loop), then closes it.
template <typename T>
void whenModalOpens(std::function<void(T&)> act);

/// Polls for the active modal widget; calls `act` with it once it is not `except`.
void whenModalWidget(std::function<void(QWidget&)> act, QWidget* except = nullptr);

template <typename T>
void whenModalOpens(std::function<void(T&)> act)
{
    whenModalWidget([act](QWidget& w) {
        if (auto* t = qobject_cast<T*>(&w)) act(*t);
    });
}

} // namespace tcecv::report::designer::test
