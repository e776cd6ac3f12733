#pragma once
#include "FontFace.h"
#include "ReportModel.h"
#include <QHash>
#include <QStringList>
#include <array>
#include <memory>

namespace tcecv::report {

/// Measures text in millimetres with unhinted metrics read from the font file, so layout does
/// not depend on any screen nor on a GUI application.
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

        std::shared_ptr<const FontFace> m_face;
        std::array<double, 256> m_latin;
        mutable QHash<char16_t, double> m_other;
        double m_scale;
        double m_lineHeight;
        double m_ascent;
    };

    const Metrics& metrics(const FontSpec& font);

private:
    QHash<QString, std::shared_ptr<Metrics>> m_cache;
};

} // namespace tcecv::report
