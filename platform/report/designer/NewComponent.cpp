/*
 * Gives a component kind its designer caption, a name not yet used in a layout, and a new
 * component with default size and settings. newComponent first asks freeName for a name, which
 * joins the kind's prefix to the numbers 1, 2, 3 and so on until nameInUse reports one free. It
 * then builds the component through the make factory functions, with a width and height chosen per
 * kind.
 */
#include "NewComponent.h"
#include "BandSlots.h"
#include "platform/report/ComponentFactory.h"

namespace tcecv::report::designer {

namespace {

QString prefix(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label: return QStringLiteral("ppLabel");
    case ComponentKind::DataText: return QStringLiteral("ppDBText");
    case ComponentKind::DataMemo: return QStringLiteral("ppDBMemo");
    case ComponentKind::Sum: return QStringLiteral("ppDBCalc");
    case ComponentKind::Variable: return QStringLiteral("ppVariable");
    case ComponentKind::Line: return QStringLiteral("ppLine");
    case ComponentKind::Shape: return QStringLiteral("ppShape");
    case ComponentKind::Image: return QStringLiteral("ppImage");
    case ComponentKind::PageNumber: return QStringLiteral("ppSystemVariable");
    case ComponentKind::SubReport: return QStringLiteral("ppSubReport");
    }
    // Reached only for a value outside the listed enumerators, so the function still returns a
    // non-empty prefix.
    return QStringLiteral("ppComponent");
}

} // namespace

QString kindCaption(ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label: return QStringLiteral("Rótulo");
    case ComponentKind::DataText: return QStringLiteral("Texto de dados");
    case ComponentKind::DataMemo: return QStringLiteral("Memo");
    case ComponentKind::Sum: return QStringLiteral("Soma");
    case ComponentKind::Variable: return QStringLiteral("Variável");
    case ComponentKind::Line: return QStringLiteral("Linha");
    case ComponentKind::Shape: return QStringLiteral("Forma");
    case ComponentKind::Image: return QStringLiteral("Imagem");
    case ComponentKind::PageNumber: return QStringLiteral("Número da página");
    case ComponentKind::SubReport: return QStringLiteral("Sub-relatório");
    }
    // A kind outside the listed enumerators has an empty caption.
    return {};
}

QString freeName(const ReportLayout& layout, ComponentKind kind)
{
    const QString p = prefix(kind);
    // The loop has no upper bound and stops at the first free number, so gaps are reused: with
    // ppLabel1 and ppLabel3 in use, n=1 is taken and n=2 gives ppLabel2.
    for (int n = 1;; ++n) {
        const QString name = p + QString::number(n);
        if (!nameInUse(layout, name)) return name;
    }
}

Component newComponent(const ReportLayout& layout, ComponentKind kind, double x, double y, const QString& pipeline,
                       const QByteArray& imageData)
{
    // The layout is not changed here, so two calls made before the first component is added both
    // return the same name.
    const QString name = freeName(layout, kind);
    switch (kind) {
    // A new label's caption is its own name, so it shows text on the canvas from the start.
    case ComponentKind::Label: return make::label(name, x, y, 30, 4, name);
    // The field is left empty; only the pipeline is set, so the field still has to be chosen.
    case ComponentKind::DataText: return make::dataText(name, x, y, 30, 4, pipeline, {});
    case ComponentKind::DataMemo: return make::memo(name, x, y, 60, 8, pipeline, {});
    case ComponentKind::Sum:
        return make::sum(name, x, y, 30, 4, pipeline, {}, QStringLiteral("#,0.00;-#,0.00"));
    case ComponentKind::Variable: return make::variable(name, x, y, 30, 4);
    case ComponentKind::Line: return make::hLine(name, x, y, 50);
    case ComponentKind::Shape: return make::shape(name, x, y, 30, 10, 0xffdddddd, true);
    case ComponentKind::Image: return make::image(name, x, y, 14, 17, imageData);
    case ComponentKind::PageNumber: return make::pageNumber(name, x, y, 30, 4);
    // SubReport has no creator here and, like any unlisted kind, falls through to the label below.
    case ComponentKind::SubReport: break;
    }
    return make::label(name, x, y, 30, 4, name);
}

} // namespace tcecv::report::designer
