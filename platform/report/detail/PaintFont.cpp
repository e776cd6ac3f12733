/*
 * Builds the Qt font for a report FontSpec at its point size, with hinting, kerning and fallback
 * font merging off and outline fonts preferred.
 */
#include "PaintFont.h"

namespace tcecv::report {

QFont paintFont(const FontSpec& f)
{
    QFont q(f.family);
    q.setPointSizeF(f.sizePt);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoFontMerging));
    return q;
}

} // namespace tcecv::report
