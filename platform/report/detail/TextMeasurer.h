#pragma once
#include "ReportModel.h"
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>
#include <array>
#include <memory>

namespace tcecv::report {

/// Measures text in millimetres with unhinted metrics, so layout does not depend on any screen.
/// Needs a QGuiApplication.
class TextMeasurer {
public:
    /// Metrics of one font, scaled to millimetres.
    class Metrics {
    public:
        explicit Metrics(const FontSpec& font);
        double lineHeight() const { return m_lineHeight; }
        double ascent() const { return m_ascent; }
        double width(QStringView text) const;
        /// Greedy word wrap at `width`; paragraphs break at line feeds; over-long words break by character.
        QStringList wrap(const QString& text, double width) const;

    private:
        double advance(QChar c) const;

        QFontMetricsF m_fm;
        mutable std::array<double, 256> m_latin;
        mutable QHash<char16_t, double> m_other;
        double m_scale;
        double m_lineHeight;
        double m_ascent;
    };

    const Metrics& metrics(const FontSpec& font);

    /// Qt font for drawing, at its point size.
    static QFont qfont(const FontSpec& font);

private:
    QHash<QString, std::shared_ptr<Metrics>> m_cache;
};

} // namespace tcecv::report
