#include "FontFace.h"
#include <QHash>
#include <QtEndian>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace tcecv::report {

namespace {

constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

struct Registry {
    std::mutex mutex; ///< the face list, and opening and closing faces on the one library
    FT_Library library = nullptr;
    QHash<QString, std::shared_ptr<const FontFace>> faces;
};

// Never destroyed: measurers kept in statics hold faces until the process ends, past any order
// of static teardown the library could be closed in.
Registry& registry()
{
    static Registry* const r = [] {
        auto* made = new Registry;
        if (FT_Init_FreeType(&made->library) != 0) made->library = nullptr;
        return made;
    }();
    return *r;
}

qint16 s16(const QByteArray& t, int at) { return at + 2 <= t.size() ? qFromBigEndian<qint16>(t.constData() + at) : 0; }
quint16 u16(const QByteArray& t, int at) { return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0; }

// Font units to 26.6 pixels at the reference size, rounded to the nearest 1/64 as the painter
// does; FreeType's own scaling can differ from it in the last 1/64.
qint64 scaled(qint64 units, qint64 unitsPerEm)
{
    const qint64 num = units * FontFace::kReferencePixels * 64;
    const qint64 den = unitsPerEm * 64;
    return den ? (num * 64 + den / 2) / den : 0;
}

QByteArray loadTable(FT_Face face, const char* tag)
{
    const FT_ULong t = FT_MAKE_TAG(tag[0], tag[1], tag[2], tag[3]);
    FT_ULong length = 0;
    if (!face || FT_Load_Sfnt_Table(face, t, 0, nullptr, &length) != 0 || length == 0) return {};
    QByteArray data(qsizetype(length), Qt::Uninitialized);
    if (FT_Load_Sfnt_Table(face, t, 0, reinterpret_cast<FT_Byte*>(data.data()), &length) != 0) return {};
    return data;
}

// The file fontconfig matches, as the painter's font database resolves the same request
// (aliases such as "Arial", and a default family for one that is not installed).
std::pair<QByteArray, int> matchFile(const QString& family, bool bold, bool italic)
{
    const QByteArray name = family.toUtf8();
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, name.constData(), FC_WEIGHT, FcTypeInteger,
                                        bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR, FC_SLANT, FcTypeInteger,
                                        italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN, static_cast<char*>(nullptr));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::pair<QByteArray, int> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        found.first = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &found.second) != FcResultMatch) found.second = 0;
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace

std::shared_ptr<const FontFace> FontFace::of(const FontSpec& font)
{
    const QString key = font.family + QLatin1String(font.bold ? "|b" : "|") + QLatin1String(font.italic ? "i" : "");
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::shared_ptr<const FontFace>& face = r.faces[key];
    if (!face) face.reset(new FontFace(font.family, font.bold, font.italic));
    return face;
}

// Runs under the registry's lock.
FontFace::FontFace(const QString& family, bool bold, bool italic)
{
    const FT_Library library = registry().library;
    const auto [file, index] = matchFile(family, bold, italic);
    if (!library || file.isEmpty()) return;
    if (FT_New_Face(library, file.constData(), index, &m_face) != 0) {
        m_face = nullptr;
        return;
    }
    if (FT_Set_Pixel_Sizes(m_face, 0, kReferencePixels) != 0) {
        FT_Done_Face(m_face);
        m_face = nullptr;
        return;
    }
    for (int i = 0; i < m_face->num_charmaps; ++i) {
        FT_CharMap map = m_face->charmaps[i];
        if (map->encoding == FT_ENCODING_UNICODE) m_unicodeMap = map;
        else if ((map->encoding == FT_ENCODING_MS_SYMBOL || map->encoding == FT_ENCODING_ADOBE_CUSTOM) && !m_symbolMap)
            m_symbolMap = map;
    }
    if (m_unicodeMap) FT_Set_Charmap(m_face, m_unicodeMap);
    m_symbolFamily = family.contains(QLatin1String("symbol"), Qt::CaseInsensitive);
    m_family = QString::fromUtf8(m_face->family_name);
    m_style = QString::fromUtf8(m_face->style_name);
    readHeights();
    // The text of the reports is Latin-1 almost whole: these advances are read without the lock.
    for (char16_t c = 0; c < 256; ++c) m_latin[c] = advanceLocked(c);
}

FontFace::~FontFace()
{
    if (!m_face) return;
    std::lock_guard lock(registry().mutex);
    FT_Done_Face(m_face);
}

// The painter's heights: the horizontal header's, replaced by the OS/2 table's (its typographic
// values when the font asks for them, else the Windows ones); a font with bitmap strikes keeps
// FreeType's.
void FontFace::readHeights()
{
    qint64 ascent = m_face->size->metrics.ascender;
    qint64 descent = -m_face->size->metrics.descender;
    const bool bitmaps = !loadTable(m_face, "EBLC").isEmpty() || !loadTable(m_face, "CBLC").isEmpty() ||
                         !loadTable(m_face, "sbix").isEmpty();
    const qint64 em = FT_IS_SCALABLE(m_face) ? m_face->units_per_EM : m_face->size->metrics.y_ppem;
    if (!bitmaps) {
        const QByteArray hhea = loadTable(m_face, "hhea");
        if (hhea.size() >= 10 && (s16(hhea, 4) != 0 || s16(hhea, 6) != 0)) {
            ascent = scaled(s16(hhea, 4), em);
            descent = scaled(-s16(hhea, 6), em);
        }
        const QByteArray os2 = loadTable(m_face, "OS/2");
        if (os2.size() >= 78) {
            constexpr quint16 kUseTypoMetrics = 0x80;
            if (u16(os2, 62) & kUseTypoMetrics) {
                if (s16(os2, 68) != 0 || s16(os2, 70) != 0) {
                    ascent = scaled(s16(os2, 68), em);
                    descent = scaled(-s16(os2, 70), em);
                }
            } else if (u16(os2, 74) != 0 || u16(os2, 76) != 0) {
                ascent = scaled(u16(os2, 74), em);
                descent = scaled(u16(os2, 76), em);
            }
        }
    }
    m_ascent = double(ascent) / 64.0;
    m_descent = double(descent) / 64.0;
    m_height = double(ascent + descent) / 64.0;
}

// A tab or a no-break space the font lacks is drawn as a blank; symbol fonts are also looked up
// in their own character map.
quint32 FontFace::glyphIndexLocked(char32_t c) const
{
    FT_UInt glyph = FT_Get_Char_Index(m_face, c);
    if (glyph) return glyph;
    if (c == 0xA0 || c == u'\t') return FT_Get_Char_Index(m_face, u' ');
    if (m_symbolMap) {
        FT_Set_Charmap(m_face, m_symbolMap);
        glyph = FT_Get_Char_Index(m_face, c);
        if (m_unicodeMap) FT_Set_Charmap(m_face, m_unicodeMap);
        if (!glyph && m_symbolFamily && c < 0x100) glyph = FT_Get_Char_Index(m_face, c + 0xF000);
    }
    return glyph;
}

// The unscaled advance from the metrics table, scaled linearly: hinting never moves it.
double FontFace::advanceLocked(char16_t c) const
{
    if (QChar::category(char32_t(c)) == QChar::Mark_NonSpacing) return 0;
    FT_Fixed advance = 0;
    if (FT_Get_Advance(m_face, glyphIndexLocked(c), kLoadFlags, &advance) != 0) return 0;
    return double(advance >> 10) / 64.0;
}

double FontFace::advance(char16_t c) const
{
    if (!m_face) return 0;
    if (c < 256) return m_latin[c];
    std::lock_guard lock(m_mutex);
    return advanceLocked(c);
}

QByteArray FontFace::table(const char* tag) const
{
    if (!m_face) return {};
    std::lock_guard lock(m_mutex);
    return loadTable(m_face, tag);
}

std::vector<quint32> FontFace::glyphIndexes(QStringView text) const
{
    std::vector<quint32> ids;
    if (!m_face) return ids;
    const QList<uint> points = text.toUcs4();
    ids.reserve(size_t(points.size()));
    std::lock_guard lock(m_mutex);
    for (const uint c : points) ids.push_back(glyphIndexLocked(c));
    return ids;
}

} // namespace tcecv::report
