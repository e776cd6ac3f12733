#pragma once
#include <QStyledItemDelegate>

namespace tcecv::app {

/// Draws the vínculo tree: groups in white bold Arial on slate, the selected or focused node in
/// black on gold, codes as usual.
class VinculoNodeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor groupBackground();
    static QColor selectedBackground();

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace tcecv::app
