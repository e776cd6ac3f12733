/*
 * A widget that draws the edited layout's bands one under another, each followed by a divider bar
 * with its caption and height, and lets the user select, move and resize components and change
 * band heights. Band geometry follows bandSlots order: tops are summed from kTop, and millimetres
 * become pixels through the logical DPI times the zoom. A press picks the drag kind: resize
 * handle, divider, component or rubber band. Moves only record a pixel offset that the rect
 * functions apply as a live preview. The release turns the offset into millimetres and passes it
 * to the LayoutDesigner, which holds the layout and the selection.
 */
#include "DesignCanvas.h"
#include "BandSlots.h"
#include "LayoutDesigner.h"
#include "PaintFont.h"
#include <QImage>
#include <QKeyEvent>
#include <QFontMetricsF>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace tcecv::report::designer {

namespace {

constexpr double kGutter = 24;   // px left of the bands
constexpr double kTop = 12;      // px above the first band
constexpr double kDivider = 18;  // px of each band's divider bar
constexpr double kHandle = 7;    // px of the resize handle
constexpr double kDragStart = 3; // px before a press becomes a drag
constexpr double kLineSlack = 3; // px around a line that still hits it

double round2(double v)
{
    // Keeps millimetre values to hundredths: 12.3456 becomes 12.35.
    return std::round(v * 100) / 100;
}

QString displayText(const Component& c)
{
    switch (c.kind) {
    case ComponentKind::Label: return c.caption;
    case ComponentKind::DataText:
    case ComponentKind::DataMemo:
        // Data components show their field, or their name in parentheses when no field is set;
        // only labels and page numbers show printable text.
        return c.field.isEmpty() ? QStringLiteral("(%1)").arg(c.name) : c.field;
    case ComponentKind::Sum:
        return c.field.isEmpty() ? QStringLiteral("Σ (%1)").arg(c.name) : QStringLiteral("Σ %1").arg(c.field);
    case ComponentKind::Variable: return QStringLiteral("[%1]").arg(c.name);
    case ComponentKind::PageNumber:
        // The page-number pattern is shown as it would print on page 1, e.g. "Página 1".
        return (c.caption.isEmpty() ? QStringLiteral("Página %1") : c.caption).arg(1);
    case ComponentKind::SubReport: return QStringLiteral("Sub-relatório %1").arg(c.name);
    default: return {};
    }
}

int alignFlags(HAlign a)
{
    switch (a) {
    case HAlign::Center: return Qt::AlignHCenter;
    case HAlign::Right: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

// Draws one component into its widget rect; zoom scales the text and scale converts pen widths
// from millimetres to pixels.
void drawComponent(QPainter& p, const Component& c, const QRectF& r, double zoom, double scale)
{
    p.save();
    // Hidden components stay on the canvas, faded, so they can still be selected and edited.
    if (!c.visible) p.setOpacity(0.35);
    const QColor color = QColor::fromRgba(c.color);
    switch (c.kind) {
    case ComponentKind::Line: {
        QPen pen(color);
        // Pen width goes from points to millimetres to pixels, at least one pixel: 0.5 pt at 96
        // dpi and zoom 1 is about 0.67 px and is drawn as 1.
        pen.setWidthF(std::max(c.penWidthPt / 72.0 * 25.4 * scale, 1.0));
        p.setPen(pen);
        if (c.direction == LineDirection::Horizontal)
            p.drawLine(r.topLeft(), r.topRight());
        else
            p.drawLine(r.topLeft(), r.bottomLeft());
        break;
    }
    case ComponentKind::Shape: {
        if (c.outlined) {
            QPen pen(color);
            pen.setWidthF(std::max(c.penWidthPt / 72.0 * 25.4 * scale, 1.0));
            p.setPen(pen);
        } else {
            // A shape without an outline still gets a faint dotted frame, so an unfilled one
            // remains visible.
            p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DotLine));
        }
        p.setBrush(c.filled ? QBrush(QColor::fromRgba(c.fillColor)) : QBrush(Qt::NoBrush));
        p.drawRect(r);
        break;
    }
    case ComponentKind::Image: {
        // The picture is decoded again on every paint.
        const QImage img = QImage::fromData(c.imageData);
        if (!img.isNull()) {
            p.drawImage(r, img);
        } else {
            p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
            p.drawRect(r);
            p.drawText(r, Qt::AlignCenter, QStringLiteral("Imagem"));
        }
        break;
    }
    default: {
        // Text components: a faint frame shows their extent, the text is drawn at the font's size.
        p.setPen(QPen(QColor(200, 200, 215), 1, Qt::DotLine));
        p.drawRect(r);
        // Components that take their text from data are drawn in blue, apart from static captions
        // and page numbers.
        const bool data = c.kind != ComponentKind::Label && c.kind != ComponentKind::PageNumber;
        p.setPen(data ? QColor(0, 70, 150) : color);
        p.setFont(paintFont(c.font));
        p.translate(r.topLeft());
        p.scale(zoom, zoom);
        // The painter is scaled by the zoom, so the font keeps its zoom-1 size and the rect is
        // divided back: at zoom 2 a 40 px wide rect becomes 20 units.
        const QRectF local(0, 0, r.width() / zoom, r.height() / zoom);
        // Text may run past its frame, which shows overflow; the band clip set in paintEvent still
        // bounds it vertically.
        int flags = alignFlags(c.alignment) | Qt::AlignTop | Qt::TextDontClip;
        if (c.wordWrap) flags |= Qt::TextWordWrap;
        p.drawText(local, flags, displayText(c));
        break;
    }
    }
    p.restore();
}

} // namespace

DesignCanvas::DesignCanvas(LayoutDesigner& designer, QWidget* parent) : QWidget(parent), m_designer(designer)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setObjectName(QStringLiteral("areaDesenho"));
    // Sizes the widget for the current layout at once.
    relayout();
}

void DesignCanvas::setZoom(double zoom)
{
    // Zoom stays between 25% and 400%.
    m_zoom = std::clamp(zoom, 0.25, 4.0);
    relayout();
}

double DesignCanvas::scale() const
{
    // Pixels per millimetre: 96 dpi at zoom 1 gives about 3.78.
    return logicalDpiX() / 25.4 * m_zoom;
}

double DesignCanvas::bodyWidthMm() const
{
    const ReportLayout& l = m_designer.editedLayout();
    // The printable width between the margins, at least 10 mm.
    return std::max(10.0, l.pageWidth() - l.margins.left - l.margins.right);
}

void DesignCanvas::relayout()
{
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize DesignCanvas::sizeHint() const
{
    const int n = int(bandSlots(m_designer.editedLayout()).size());
    // The last divider's bottom ends the drawing; the same kTop margin is added below it, and a
    // gutter on each side of the width.
    const double bottom = n ? dividerRect(n - 1).bottom() : kTop;
    return QSize(int(std::ceil(kGutter * 2 + bodyWidthMm() * scale())), int(std::ceil(bottom + kTop)));
}

double DesignCanvas::bandTop(int band) const
{
    const auto bandList = bandSlots(m_designer.editedLayout());
    double y = kTop;
    // Each earlier band adds its height plus a divider; during a band-height drag the dragged band
    // uses its live height, so the bands below follow the pointer.
    for (int i = 0; i < band && size_t(i) < bandList.size(); ++i) {
        double h = bandList[size_t(i)].band->height * scale();
        if (m_drag == Drag::BandHeight && i == m_dragBand) h = std::max(0.0, h + m_dragOffset.y());
        y += h + kDivider;
    }
    return y;
}

QRectF DesignCanvas::bandRect(int band) const
{
    const auto bandList = bandSlots(m_designer.editedLayout());
    if (band < 0 || size_t(band) >= bandList.size()) return {};
    double h = bandList[size_t(band)].band->height * scale();
    // The previewed height never goes below zero.
    if (m_drag == Drag::BandHeight && band == m_dragBand) h = std::max(0.0, h + m_dragOffset.y());
    return QRectF(kGutter, bandTop(band), bodyWidthMm() * scale(), h);
}

QRectF DesignCanvas::dividerRect(int band) const
{
    const QRectF b = bandRect(band);
    return QRectF(b.left(), b.bottom(), b.width(), kDivider);
}

QPointF DesignCanvas::toWidget(int band, QPointF mm) const
{
    const QRectF b = bandRect(band);
    return b.topLeft() + mm * scale();
}

QRectF DesignCanvas::componentRect(ComponentRef ref) const
{
    const Component* c = designer::componentAt(m_designer.editedLayout(), ref);
    if (!c) return {};
    QRectF r(toWidget(ref.band, QPointF(c->x, c->y)), QSizeF(c->width * scale(), c->height * scale()));
    // Selected components move or grow with the pointer only once the drag has started; a resize
    // grows width and height by the offset, never below zero.
    if (m_drag != Drag::None && m_dragStarted && m_designer.selection().contains(ref)) {
        if (m_drag == Drag::Move) r.translate(m_dragOffset);
        if (m_drag == Drag::Resize) {
            r.setWidth(std::max(0.0, r.width() + m_dragOffset.x()));
            r.setHeight(std::max(0.0, r.height() + m_dragOffset.y()));
        }
    }
    return r;
}

QRectF DesignCanvas::handleRect(ComponentRef ref) const
{
    const QRectF r = componentRect(ref);
    // The handle is centred on the component's bottom-right corner.
    return QRectF(r.right() - kHandle / 2, r.bottom() - kHandle / 2, kHandle, kHandle);
}

int DesignCanvas::bandAt(QPointF pos) const
{
    const int n = int(bandSlots(m_designer.editedLayout()).size());
    for (int i = 0; i < n; ++i) {
        const QRectF b = bandRect(i);
        // A band's hit area runs from its top to the bottom of its divider, so a press on a
        // divider belongs to the band above it.
        if (pos.y() >= b.top() && pos.y() < dividerRect(i).bottom()) return i;
    }
    return -1;
}

ComponentRef DesignCanvas::componentAt(QPointF pos) const
{
    const int band = bandAt(pos);
    const Band* b = band >= 0 ? designer::bandAt(const_cast<ReportLayout&>(m_designer.editedLayout()), band) : nullptr;
    if (!b) return {};
    // Scans from the last component, the one painted on top, so among overlapping components the
    // visible one is hit.
    for (int i = int(b->components.size()) - 1; i >= 0; --i) {
        QRectF r = componentRect({band, i});
        // Lines have no thickness in one direction, so their hit box is widened by kLineSlack on
        // every side.
        if (b->components[size_t(i)].kind == ComponentKind::Line) r.adjust(-kLineSlack, -kLineSlack, kLineSlack, kLineSlack);
        if (r.contains(pos)) return {band, i};
    }
    return {};
}

void DesignCanvas::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(160, 160, 160));
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const ReportLayout& layout = m_designer.editedLayout();
    const auto bandList = bandSlots(layout);
    const double k = scale();
    QFont captionFont = font();
    QFont nameFont = captionFont;
    nameFont.setPointSizeF(std::max(6.0, captionFont.pointSizeF() * 0.8));
    for (int i = 0; i < int(bandList.size()); ++i) {
        const QRectF b = bandRect(i);
        const QRectF d = dividerRect(i);
        p.fillRect(b, Qt::white);
        const bool current = i == m_designer.currentBand();
        p.fillRect(d, current ? QColor(205, 215, 235) : QColor(225, 225, 225));
        p.setPen(QColor(110, 110, 110));
        p.drawLine(d.topLeft(), d.topRight());
        // The band in the user's words, its height, and its component name in small grey print.
        const BandSlot& slot = bandList[size_t(i)];
        const QString caption = QStringLiteral("▲ %1 - %2 mm").arg(slot.caption)
                                    .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(bandRect(i).height() / k, 'f', 1));
        p.setFont(captionFont);
        const QRectF text = d.adjusted(6, 0, -6, 0);
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft, caption);
        if (!slot.name.isEmpty()) {
            p.setFont(nameFont);
            p.setPen(QColor(120, 120, 120));
            // The band name starts 8 px after the caption's measured width.
            p.drawText(text.adjusted(QFontMetricsF(captionFont).horizontalAdvance(caption) + 8, 0, 0, 0),
                       Qt::AlignVCenter | Qt::AlignLeft, slot.name);
        }
        p.save();
        // Clips to the band's height across the whole widget, so components reaching below the
        // band do not cover its divider.
        p.setClipRect(QRectF(0, b.top(), width(), b.height()));
        const auto& comps = bandList[size_t(i)].band->components;
        for (int c = 0; c < int(comps.size()); ++c)
            drawComponent(p, comps[size_t(c)], componentRect({i, c}), m_zoom, k);
        p.restore();
    }
    // The rubber frame is drawn only once the pointer has moved far enough to count as a drag.
    if (m_drag == Drag::Rubber && m_dragStarted) {
        p.setPen(QPen(QColor(0, 90, 220), 1, Qt::DotLine));
        p.setBrush(QColor(0, 90, 220, 30));
        p.drawRect(QRectF(m_pressPos, m_pressPos + m_dragOffset).normalized());
    }
    // Selection on top of everything, with the resize handle.
    p.setBrush(Qt::NoBrush);
    for (const ComponentRef& ref : m_designer.selection()) {
        const QRectF r = componentRect(ref).adjusted(-1, -1, 1, 1);
        if (r.isNull()) continue;
        p.setPen(QPen(QColor(0, 90, 220), 1, Qt::DashLine));
        p.drawRect(r);
        p.fillRect(handleRect(ref), QColor(0, 90, 220));
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    setFocus();
    const QPointF pos = event->position();
    m_pressPos = pos;
    m_dragOffset = {};
    m_dragStarted = false;
    m_drag = Drag::None;
    // Resize handles are tested first, since they overlap the component's corner and may overlap
    // its neighbours.
    for (const ComponentRef& ref : m_designer.selection()) {
        if (handleRect(ref).contains(pos)) {
            m_drag = Drag::Resize;
            m_pressed = ref;
            return;
        }
    }
    const int band = bandAt(pos);
    // A press on a divider starts a height drag for the band above it and makes that band current.
    if (band >= 0 && dividerRect(band).contains(pos)) {
        m_drag = Drag::BandHeight;
        m_dragBand = band;
        m_designer.setCurrentBand(band);
        return;
    }
    const ComponentRef hit = componentAt(pos);
    if (hit.band < 0) {
        if (band >= 0) m_designer.setCurrentBand(band);
        // With Ctrl the current selection is the base the rubber frame adds to; otherwise the
        // press on empty space clears the selection.
        m_rubberBase = (event->modifiers() & Qt::ControlModifier) ? m_designer.selection() : QList<ComponentRef>{};
        m_designer.setSelection(m_rubberBase);
        m_drag = Drag::Rubber;
        return;
    }
    QList<ComponentRef> sel = m_designer.selection();
    // Ctrl toggles the hit component; a Ctrl-press that removes it starts no drag.
    if (event->modifiers() & Qt::ControlModifier) {
        if (sel.contains(hit)) {
            sel.removeAll(hit);
            m_designer.setSelection(sel);
            return;
        }
        sel.append(hit);
    } else if (!sel.contains(hit)) {
        sel = {hit};
    }
    m_designer.setSelection(sel);
    m_pressed = hit;
    m_drag = Drag::Move;
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    // Without a drag, moving only updates the cursor over handles and dividers.
    if (m_drag == Drag::None) {
        bool onHandle = false;
        for (const ComponentRef& ref : m_designer.selection()) onHandle = onHandle || handleRect(ref).contains(pos);
        const int band = bandAt(pos);
        if (onHandle)
            setCursor(Qt::SizeFDiagCursor);
        else if (band >= 0 && dividerRect(band).contains(pos))
            setCursor(Qt::SizeVerCursor);
        else
            unsetCursor();
        return;
    }
    m_dragOffset = pos - m_pressPos;
    // A press becomes a drag after kDragStart pixels; a height drag starts at once, so its preview
    // follows even small moves.
    if (!m_dragStarted && std::hypot(m_dragOffset.x(), m_dragOffset.y()) >= kDragStart) m_dragStarted = true;
    if (m_drag == Drag::BandHeight) m_dragStarted = true;
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None) return;
    const Drag drag = m_drag;
    const QPointF offset = event->position() - m_pressPos;
    // Distance is checked again at release, so a quick move that produced no move event still
    // counts as a drag.
    const bool started = m_dragStarted || std::hypot(offset.x(), offset.y()) >= kDragStart;
    // Drag state is cleared before acting, so the rects computed below are the stored positions
    // without the preview offset.
    m_drag = Drag::None;
    m_dragStarted = false;
    m_dragOffset = {};
    // A click without a drag keeps what the press selected and changes nothing else.
    if (!started) {
        update();
        return;
    }
    if (drag == Drag::Rubber) {
        const QRectF frame = QRectF(m_pressPos, event->position()).normalized();
        QList<ComponentRef> sel = m_rubberBase;
        const auto bandList = bandSlots(m_designer.editedLayout());
        for (int b = 0; b < int(bandList.size()); ++b)
            for (int i = 0; i < int(bandList[size_t(b)].band->components.size()); ++i) {
                // Lines have no area: a frame crossing them is enough.
                const QRectF r = componentRect({b, i}).adjusted(-0.5, -0.5, 0.5, 0.5);
                // Starts from the base selection and adds, once, each component in any band whose
                // rect touches the frame.
                if (frame.intersects(r) && !sel.contains(ComponentRef{b, i})) sel.append({b, i});
            }
        m_designer.setSelection(sel);
        update();
        return;
    }
    const double k = scale();
    // The pixel offset becomes millimetres rounded to hundredths: 38 px at 3.78 px/mm gives 10.05
    // mm.
    const double dx = round2(offset.x() / k), dy = round2(offset.y() / k);
    switch (drag) {
    case Drag::Resize:
        m_designer.resizeSelection(dx, dy);
        break;
    case Drag::BandHeight: {
        const Band* b = designer::bandAt(const_cast<ReportLayout&>(m_designer.editedLayout()), m_dragBand);
        // The new height is the stored height plus the drag, never below zero.
        if (b) m_designer.setBandHeight(m_dragBand, std::max(0.0, round2(b->height + dy)));
        break;
    }
    case Drag::Move: {
        // Dropped on another band: a single component changes band, kept under the pointer.
        const int target = bandAt(event->position());
        const Component* c = designer::componentAt(m_designer.editedLayout(), m_pressed);
        // Only a single selected component that is not a sub-report changes band; anything else is
        // moved within its own bands.
        if (target >= 0 && target != m_pressed.band && m_designer.selection().size() == 1 && c
            && c->kind != ComponentKind::SubReport) {
            // grab is where inside the component the pointer held it, in millimetres, so the
            // component lands at the same spot under the pointer; its position is kept at or right
            // of the target band's left edge and at or below its top.
            const QPointF grab = (m_pressPos - componentRect(m_pressed).topLeft()) / k;
            const QPointF at = (event->position() - bandRect(target).topLeft()) / k - grab;
            m_designer.moveToBand(m_pressed, target, std::max(0.0, round2(at.x())), std::max(0.0, round2(at.y())));
        } else {
            m_designer.moveSelection(dx, dy);
        }
        break;
    }
    case Drag::None:
    case Drag::Rubber:
        break;
    }
    update();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys nudge by 0.5 mm, or 0.1 mm with Ctrl; with Shift they resize the selection
    // instead of moving it.
    const double step = (event->modifiers() & Qt::ControlModifier) ? 0.1 : 0.5;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    case Qt::Key_Delete:
        m_designer.deleteSelection();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // Arrow keys with nothing selected are passed on to the parent widget.
    if (m_designer.selection().isEmpty()) {
        QWidget::keyPressEvent(event); // the scroll area scrolls instead
        return;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        m_designer.resizeSelection(dx, dy, LayoutCommand::KeyResize);
    else
        m_designer.moveSelection(dx, dy, LayoutCommand::KeyMove);
}

} // namespace tcecv::report::designer
