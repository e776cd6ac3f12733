/*
 * Builds report components and bands in code. Every builder starts from the same base with a name,
 * kind and geometry. It then sets only the fields its kind uses and leaves all other fields at
 * Component's defaults. Callers put the results into bands, which take ownership of their
 * component lists.
 */
#include "ComponentFactory.h"

namespace tcecv::report::make {

namespace {
// This sets only the fields shared by all kinds. Every other member keeps its default from
// Component.
Component base(const QString& name, ComponentKind kind, double x, double y, double w, double h)
{
    Component c;
    c.name = name;
    c.kind = kind;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    return c;
}
} // namespace

Component label(const QString& name, double x, double y, double w, double h, const QString& caption, HAlign align)
{
    Component c = base(name, ComponentKind::Label, x, y, w, h);
    c.caption = caption;
    c.alignment = align;
    return c;
}

Component dataText(const QString& name, double x, double y, double w, double h, const QString& pipeline,
                   const QString& field, const QString& format, HAlign align)
{
    Component c = base(name, ComponentKind::DataText, x, y, w, h);
    c.pipeline = pipeline;
    c.field = field;
    c.displayFormat = format;
    c.alignment = align;
    return c;
}

Component memo(const QString& name, double x, double y, double w, double h, const QString& pipeline,
               const QString& field)
{
    Component c = base(name, ComponentKind::DataMemo, x, y, w, h);
    c.pipeline = pipeline;
    c.field = field;
    // A memo always wraps and stretches, so long text grows the component downward.
    c.wordWrap = true;
    c.stretch = true;
    return c;
}

Component sum(const QString& name, double x, double y, double w, double h, const QString& pipeline,
              const QString& field, const QString& format, const QString& resetGroup)
{
    Component c = base(name, ComponentKind::Sum, x, y, w, h);
    c.pipeline = pipeline;
    c.field = field;
    c.displayFormat = format;
    c.resetGroup = resetGroup;
    // Sums are always right-aligned, and no alignment parameter is offered.
    c.alignment = HAlign::Right;
    return c;
}

Component variable(const QString& name, double x, double y, double w, double h, const QString& format)
{
    Component c = base(name, ComponentKind::Variable, x, y, w, h);
    c.displayFormat = format;
    return c;
}

Component hLine(const QString& name, double x, double y, double w)
{
    // A horizontal rule has zero height; vLine below has zero width instead.
    Component c = base(name, ComponentKind::Line, x, y, w, 0);
    c.direction = LineDirection::Horizontal;
    return c;
}

Component vLine(const QString& name, double x, double y, double h, bool stretchWithBand)
{
    Component c = base(name, ComponentKind::Line, x, y, 0, h);
    // With stretchWithBand true, the rule grows with its band so grid lines follow taller rows.
    c.direction = LineDirection::Vertical;
    c.stretchWithBand = stretchWithBand;
    return c;
}

Component shape(const QString& name, double x, double y, double w, double h, quint32 fill, bool outlined)
{
    Component c = base(name, ComponentKind::Shape, x, y, w, h);
    c.fillColor = fill;
    // Shapes are always filled; only the outline is optional.
    c.filled = true;
    c.outlined = outlined;
    return c;
}

Component image(const QString& name, double x, double y, double w, double h, const QByteArray& data)
{
    Component c = base(name, ComponentKind::Image, x, y, w, h);
    c.imageData = data;
    return c;
}

Component pageNumber(const QString& name, double x, double y, double w, double h, HAlign align)
{
    Component c = base(name, ComponentKind::PageNumber, x, y, w, h);
    c.alignment = align;
    return c;
}

Component subReport(const QString& name, double x, double y, double w, double h, ChildReport child)
{
    Component c = base(name, ComponentKind::SubReport, x, y, w, h);
    c.stretch = true;
    // The child is moved into a shared_ptr, so copies of this component share one child report
    // rather than duplicating it.
    c.subReport = std::make_shared<ChildReport>(std::move(child));
    return c;
}

Band band(const QString& name, BandKind kind, double height, std::vector<Component> components)
{
    Band b;
    b.name = name;
    b.kind = kind;
    b.height = height;
    // The component list is moved in, not copied.
    b.components = std::move(components);
    return b;
}

} // namespace tcecv::report::make
