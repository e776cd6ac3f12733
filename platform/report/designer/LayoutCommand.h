#pragma once
#include "ComponentRef.h"
#include "platform/report/ReportModel.h"
#include <QList>
#include <QUndoCommand>

namespace tcecv::report::designer {

/// What an undo command acts on: the edited layout and the selection shown with it.
class LayoutHolder {
public:
    virtual ~LayoutHolder() = default;
    /// Replaces the edited layout and the selection, then redraws.
    virtual void restore(const ReportLayout& layout, const QList<ComponentRef>& selection) = 0;
};

/// One designer operation as two states of the whole layout: undo and redo put back exactly the
/// state before or after. Commands of the same merge id (keyboard nudges) merge while they follow
/// each other on the same selection.
class LayoutCommand : public QUndoCommand {
public:
    enum MergeId { NoMerge = -1, KeyMove = 1, KeyResize = 2 };

    LayoutCommand(LayoutHolder& holder, const QString& text, ReportLayout before, QList<ComponentRef> selectionBefore,
                  ReportLayout after, QList<ComponentRef> selectionAfter, int mergeId = NoMerge);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    LayoutHolder& m_holder;
    ReportLayout m_before, m_after;
    QList<ComponentRef> m_selectionBefore, m_selectionAfter;
    int m_mergeId;
};

} // namespace tcecv::report::designer
