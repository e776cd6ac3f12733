/*
 * Undo commands that swap whole layout snapshots into a LayoutHolder: undo puts back the before
 * state, redo the after state, and a merge extends this command's after state with the next one's.
 */
#include "LayoutCommand.h"

namespace tcecv::report::designer {

LayoutCommand::LayoutCommand(LayoutHolder& holder, const QString& text, ReportLayout before,
                             QList<ComponentRef> selectionBefore, ReportLayout after,
                             QList<ComponentRef> selectionAfter, int mergeId)
    : QUndoCommand(text), m_holder(holder), m_before(std::move(before)), m_after(std::move(after)),
      m_selectionBefore(std::move(selectionBefore)), m_selectionAfter(std::move(selectionAfter)),
      m_mergeId(mergeId)
{
}

void LayoutCommand::undo()
{
    m_holder.restore(m_before, m_selectionBefore);
}

void LayoutCommand::redo()
{
    m_holder.restore(m_after, m_selectionAfter);
}

bool LayoutCommand::mergeWith(const QUndoCommand* other)
{
    // QUndoStack calls this only for a command with the same non-negative id; a nudge merges only
    // when it starts from this command's final selection, so nudging another selection opens a new
    // step.
    const auto* next = static_cast<const LayoutCommand*>(other);
    if (next->m_mergeId != m_mergeId || next->m_selectionBefore != m_selectionAfter) return false;
    m_after = next->m_after;
    m_selectionAfter = next->m_selectionAfter;
    return true;
}

} // namespace tcecv::report::designer
