#pragma once
#include <QTableView>

namespace tcecv::app {

/// The grid of the manual entry: a table view that can hand a value still in its editor to the model.
class ValueGrid : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    /// Commits and closes an open cell editor, so that the value typed reaches the data.
    void commitPendingEdit();
};

} // namespace tcecv::app
