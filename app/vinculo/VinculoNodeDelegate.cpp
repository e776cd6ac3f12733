/*
 * Paints the vínculo tree's nodes. A top-level node counts as a group and a child as a code, and
 * the selected or focused state takes priority over that colouring. `sizeHint` measures with the
 * same bold group font and the same padding that `paint` draws with, so the text fits.
 */
#include "VinculoNodeDelegate.h"
#include <QPainter>

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {
QFont groupFont(const QFont &base)
{
    // A fixed Arial family at the base point size, made bold.
    QFont f(u"Arial"_s, base.pointSize());
    f.setBold(true);
    return f;
}
} // namespace

QColor VinculoNodeDelegate::groupBackground()
{
    return QColor(51, 98, 115);
}

QColor VinculoNodeDelegate::selectedBackground()
{
    return QColor(247, 222, 156);
}

void VinculoNodeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    const bool group = !index.parent().isValid();
    // Focus alone marks a node as well, so the keyboard cursor shows in gold even without a
    // selection.
    const bool marked = o.state & (QStyle::State_Selected | QStyle::State_HasFocus);
    // Unmarked codes get an invalid colour, so nothing is filled and the view's own background
    // shows.
    const QColor background = marked ? selectedBackground() : group ? groupBackground() : QColor();
    const QColor text = marked ? QColor(Qt::black) : group ? QColor(Qt::white) : o.palette.color(QPalette::Text);
    painter->save();
    if (background.isValid())
        painter->fillRect(o.rect, background);
    const QFont font = group ? groupFont(o.font) : o.font;
    painter->setFont(font);
    painter->setPen(text);
    // 4 px of padding on each side; text longer than that elides with "…".
    const QRect r = o.rect.adjusted(4, 0, -4, 0);
    painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(font).elidedText(o.text, Qt::ElideRight, r.width()));
    painter->restore();
}

QSize VinculoNodeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics fm(index.parent().isValid() ? option.font : groupFont(option.font));
    // The 8 px added are the 4 + 4 padding of `paint`; a group is measured in its bold font.
    s.setWidth(fm.horizontalAdvance(index.data().toString()) + 8);
    s.setHeight(std::max(s.height(), fm.height() + 6));
    return s;
}

} // namespace tcecv::app
