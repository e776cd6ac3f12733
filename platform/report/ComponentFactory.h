#pragma once
#include "ReportModel.h"

namespace tcecv::report {

/// Short-hands that build components in code (annex layouts are written in C++ until templates exist).
namespace make {

Component label(const QString& name, double x, double y, double w, double h, const QString& caption,
                HAlign align = HAlign::Left);
Component dataText(const QString& name, double x, double y, double w, double h, const QString& pipeline,
                   const QString& field, const QString& format = {}, HAlign align = HAlign::Left);
/// Word-wrapped, stretching memo.
Component memo(const QString& name, double x, double y, double w, double h, const QString& pipeline,
               const QString& field);
Component sum(const QString& name, double x, double y, double w, double h, const QString& pipeline,
              const QString& field, const QString& format = {}, const QString& resetGroup = {});
Component variable(const QString& name, double x, double y, double w, double h, const QString& format = {});
Component hLine(const QString& name, double x, double y, double w);
/// Vertical rule; stretches with its band by default so a grid follows grown rows.
Component vLine(const QString& name, double x, double y, double h, bool stretchWithBand = true);
Component shape(const QString& name, double x, double y, double w, double h, quint32 fill, bool outlined = false);
Component image(const QString& name, double x, double y, double w, double h, const QByteArray& data);
Component pageNumber(const QString& name, double x, double y, double w, double h, HAlign align = HAlign::Right);
Component subReport(const QString& name, double x, double y, double w, double h, ChildReport child);

Band band(const QString& name, BandKind kind, double height, std::vector<Component> components = {});

} // namespace make
} // namespace tcecv::report
