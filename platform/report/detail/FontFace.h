#pragma once
#include "ReportModel.h"
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <array>
#include <memory>
#include <mutex>
#include <vector>

struct FT_FaceRec_;
struct FT_CharMapRec_;

namespace tcecv::report {

/// The font file fontconfig picks for a report font, read with FreeType: unhinted metrics at a
/// reference size, sfnt tables and glyph indexes. One per family and style, shared by all threads.
class FontFace {
public:
    /// Pixels per em of the advances and heights.
    static constexpr int kReferencePixels = 1000;

    /// The face of the font's family, bold and italic (its size does not matter), opened at the
    /// first call. Never null: a face no file was found for is invalid and measures nothing.
    static std::shared_ptr<const FontFace> of(const FontSpec& font);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool isValid() const { return m_face != nullptr; }
    /// Advance of `c`, as the painter lays it out without hinting or kerning.
    double advance(char16_t c) const;
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }
    /// Ascent plus descent, without the line gap.
    double height() const { return m_height; }
    /// The sfnt table `tag` ("head", "OS/2"…), empty when the font has none.
    QByteArray table(const char* tag) const;
    /// Glyph index of each code point of `text`, 0 where the font has none.
    std::vector<quint32> glyphIndexes(QStringView text) const;
    const QString& familyName() const { return m_family; }
    const QString& styleName() const { return m_style; }

private:
    FontFace(const QString& family, bool bold, bool italic);
    void readHeights();
    quint32 glyphIndexLocked(char32_t c) const;
    double advanceLocked(char16_t c) const;

    FT_FaceRec_* m_face = nullptr;
    FT_CharMapRec_* m_unicodeMap = nullptr;
    FT_CharMapRec_* m_symbolMap = nullptr;
    bool m_symbolFamily = false;
    mutable std::mutex m_mutex; ///< FreeType faces are not thread-safe
    std::array<double, 256> m_latin{};
    double m_ascent = 0;
    double m_descent = 0;
    double m_height = 0;
    QString m_family;
    QString m_style;
};

} // namespace tcecv::report
