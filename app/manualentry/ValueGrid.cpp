#include "ValueGrid.h"

namespace tcecv::app {

void ValueGrid::commitPendingEdit()
{
    if (state() != EditingState)
        return;
    // Cell editors live on the viewport; the view ignores widgets that are not its editors.
    const auto editors = viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        if (!editor->isVisible())
            continue;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

} // namespace tcecv::app
