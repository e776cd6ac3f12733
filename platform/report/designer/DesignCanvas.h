#pragma once
#include "ComponentRef.h"
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>

namespace tcecv::report::designer {

class LayoutDesigner;

/// Draws the designer's layout band under band, each followed by its divider bar, at a zoom, and
/// turns mouse and keyboard gestures into the designer's operations. Drawn from the model every
/// time: nothing of the layout is kept here.
/// Mouse: click selects (Ctrl adds), a drag from an empty spot selects what the frame touches, drag moves (into another band too), the handle at the
/// bottom-right corner resizes, the divider under a band sets its height. Keys: arrows move,
/// Shift+arrows resize (0.5 mm; with Ctrl 0.1 mm), Delete deletes.
class DesignCanvas : public QWidget {
    Q_OBJECT
public:
    explicit DesignCanvas(LayoutDesigner& designer, QWidget* parent = nullptr);

    void setZoom(double zoom);
    double zoom() const { return m_zoom; }
    /// Pixels per millimetre at the current zoom.
    double scale() const;
    /// Recomputes the size after a change of the layout.
    void relayout();

    /// Widget rectangles of a band's area, of its divider, and of a component.
    QRectF bandRect(int band) const;
    QRectF dividerRect(int band) const;
    QRectF componentRect(ComponentRef ref) const;
    /// Widget point of a band-relative position in mm.
    QPointF toWidget(int band, QPointF mm) const;
    /// The band whose area or divider holds a widget point, -1 when none.
    int bandAt(QPointF pos) const;
    /// The topmost component under a widget point; band -1 when none.
    ComponentRef componentAt(QPointF pos) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class Drag { None, Move, Resize, BandHeight, Rubber };
    QRectF handleRect(ComponentRef ref) const;
    double bandTop(int band) const;
    double bodyWidthMm() const;

    LayoutDesigner& m_designer;
    double m_zoom = 1.0;
    Drag m_drag = Drag::None;
    QPointF m_pressPos;
    QPointF m_dragOffset;      ///< current pointer offset from the press, in pixels
    bool m_dragStarted = false;
    int m_dragBand = -1;
    ComponentRef m_pressed;    ///< component under the press
    QList<ComponentRef> m_rubberBase; ///< selection kept by a Ctrl rubber band
};

} // namespace tcecv::report::designer
