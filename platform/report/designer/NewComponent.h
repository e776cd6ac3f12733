#pragma once
#include "platform/report/ReportModel.h"
#include <QByteArray>
#include <QString>

namespace tcecv::report::designer {

/// Caption of a component kind in the designer ("Rótulo", "Texto de dados", ...).
QString kindCaption(ComponentKind kind);

/// A free name for a new component of this kind: the engine's prefix ("ppLabel", "ppDBText",
/// "ppDBMemo", "ppDBCalc", "ppLine", "ppShape", "ppImage") and the first number not in use.
QString freeName(const ReportLayout& layout, ComponentKind kind);

/// A new component of this kind at (x, y) of its band with a usable default size and settings:
/// data components bound to `pipeline`, sums with the amount format, images with `imageData`.
Component newComponent(const ReportLayout& layout, ComponentKind kind, double x, double y,
                       const QString& pipeline, const QByteArray& imageData = {});

} // namespace tcecv::report::designer
