/*
 * Builds the TrueType program that a PDF embeds for a font face. of copies the glyph-drawing
 * tables listed in kTables, empties the outlines the given characters cannot reach through subset
 * and glyphsWithComponents, and reassembles the tables with sfnt. It also reads the bounding box,
 * ascent, descent and cap height, scaled to thousandths of an em. packedOf wraps of with the
 * render cache, keyed on the face's names, the characters and its head table, and returns the
 * program deflated with data left empty.
 */
#include "PdfFontProgram.h"
#include "FontFace.h"
#include "PdfSyntax.h"
#include "RenderCache.h"
#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QtEndian>
#include <array>
#include <cmath>
#include <vector>

namespace tcecv::report {

namespace {

// Tables a PDF viewer needs to draw the glyphs of a simple TrueType font.
constexpr std::array<const char*, 11> kTables = {"cmap", "cvt ", "fpgm", "glyf", "head", "hhea",
                                                  "hmtx", "loca", "maxp", "post", "prep"};

quint32 tag(const char* t)
{
    // Packs four characters big-endian, so the table name cvt keeps its trailing space as the
    // fourth byte.
    return quint32(quint8(t[0])) << 24 | quint32(quint8(t[1])) << 16 | quint32(quint8(t[2])) << 8 | quint8(t[3]);
}

quint32 checksum(const QByteArray& data)
{
    quint32 sum = 0;
    const int n = data.size();
    for (int i = 0; i < n; i += 4) {
        quint32 word = 0;
        // Sums big-endian 32-bit words modulo 2^32; a tail shorter than four bytes is zero-padded,
        // so 5 bytes give a second word with only its top byte set.
        for (int k = 0; k < 4; ++k) word = word << 8 | (i + k < n ? quint8(data[i + k]) : 0);
        sum += word;
    }
    return sum;
}

void put16(QByteArray& out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray& out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

qint16 s16(const QByteArray& t, int at) { return at + 2 <= t.size() ? qFromBigEndian<qint16>(t.constData() + at) : 0; }
quint16 u16(const QByteArray& t, int at) { return at + 2 <= t.size() ? qFromBigEndian<quint16>(t.constData() + at) : 0; }

QByteArray sfnt(const std::vector<std::pair<const char*, QByteArray>>& tables)
{
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) power *= 2, ++log2;
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, count);
    put16(out, quint16(power * 16));
    put16(out, log2);
    put16(out, quint16(count * 16 - power * 16));
    // The first table starts after the 12-byte header and one 16-byte directory entry per table,
    // which is 188 for 11 tables.
    quint32 offset = 12 + 16 * count;
    QByteArray body;
    for (const auto& [name, data] : tables) {
        QByteArray padded = data;
        // The head field at offset 8 is zeroed before the table's checksum is taken, because the
        // whole-file adjustment is written there afterwards.
        if (qstrcmp(name, "head") == 0 && padded.size() >= 12) padded.replace(8, 4, QByteArray(4, '\0'));
        put32(out, tag(name));
        put32(out, checksum(padded));
        put32(out, offset);
        put32(out, quint32(padded.size()));
        // Each table is padded to a multiple of four bytes so the next offset stays aligned, while
        // the directory keeps the unpadded length.
        padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
        body.append(padded);
        offset += quint32(padded.size());
    }
    out.append(body);
    // head.checkSumAdjustment makes the whole file sum to 0xB1B0AFBA.
    const int headAt = out.indexOf(QByteArray("head")) ;
    if (headAt >= 0) {
        // A directory entry holds tag, checksum, offset and length, so the offset field sits 8
        // bytes after the tag.
        const quint32 headOffset = qFromBigEndian<quint32>(out.constData() + headAt + 8);
        const quint32 adjust = 0xB1B0AFBAu - checksum(out);
        char b[4];
        qToBigEndian(adjust, b);
        out.replace(int(headOffset) + 8, 4, QByteArray(b, 4));
    }
    return out;
}

// The glyphs of `wanted` and the components of composite ones; .notdef always.
std::vector<bool> glyphsWithComponents(const QByteArray& glyf, const std::vector<quint32>& offsets, std::vector<quint32> wanted)
{
    const size_t count = offsets.size() - 1;
    std::vector<bool> keep(count, false);
    wanted.push_back(0);
    while (!wanted.empty()) {
        const quint32 g = wanted.back();
        wanted.pop_back();
        // Indexes beyond the font, and glyphs already kept, are skipped; this also stops cycles
        // between composites.
        if (g >= count || keep[g]) continue;
        keep[g] = true;
        const quint32 start = offsets[g], end = offsets[g + 1];
        // Glyphs of ten bytes or less, ranges that run past glyf, and a non-negative contour count
        // (a simple glyph) refer to no other glyph.
        if (end <= start + 10 || int(end) > glyf.size() || s16(glyf, int(start)) >= 0) continue;
        // Composite: flags, glyph index, arguments and an optional transform per component.
        int at = int(start) + 10;
        for (;;) {
            if (at + 4 > int(end)) break;
            const quint16 flags = u16(glyf, at);
            wanted.push_back(u16(glyf, at + 2));
            // Each component has flags and a glyph index, then 4 bytes of arguments when flag 0x1
            // is set or 2 otherwise, then 2, 4 or 8 bytes of transform for flags 0x8, 0x40 and
            // 0x80; the loop ends at the first component without flag 0x20 or at the glyph's end.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8) at += 2;
            else if (flags & 0x40) at += 4;
            else if (flags & 0x80) at += 8;
            if (!(flags & 0x20)) break;
        }
    }
    return keep;
}

// Keeps the font's glyph numbering (and so its cmap and metrics) but empties the outlines of
// every glyph the text cannot reach: the page text is WinAnsi, a few hundred of the font's
// thousands of glyphs. Returns false when the tables cannot be read as expected.
bool subset(std::vector<std::pair<const char*, QByteArray>>& tables, const std::vector<quint32>& used)
{
    auto table = [&](const char* name) -> QByteArray* {
        for (auto& [n, data] : tables)
            if (qstrcmp(n, name) == 0) return &data;
        return nullptr;
    };
    QByteArray* head = table("head");
    QByteArray* loca = table("loca");
    QByteArray* glyf = table("glyf");
    QByteArray* maxp = table("maxp");
    if (!head || !loca || !glyf || !maxp || head->size() < 54 || maxp->size() < 6) return false;
    // head offset 50 selects short or long loca entries, and maxp offset 4 holds the glyph count.
    const bool longOffsets = s16(*head, 50) == 1;
    const int glyphs = u16(*maxp, 4);
    if (loca->size() < (glyphs + 1) * (longOffsets ? 4 : 2)) return false;
    std::vector<quint32> offsets(size_t(glyphs) + 1);
    for (int i = 0; i <= glyphs; ++i)
        offsets[size_t(i)] = longOffsets ? qFromBigEndian<quint32>(loca->constData() + 4 * i) : quint32(u16(*loca, 2 * i)) * 2;
    for (int i = 0; i < glyphs; ++i)
        if (offsets[size_t(i)] > offsets[size_t(i) + 1] || int(offsets[size_t(i) + 1]) > glyf->size()) return false;
    const std::vector<bool> keep = glyphsWithComponents(*glyf, offsets, used);
    QByteArray newGlyf, newLoca;
    for (int i = 0; i < glyphs; ++i) {
        // A dropped glyph gets the same start as the next one, which is a zero-length outline, so
        // glyph numbers stay the same.
        put32(newLoca, quint32(newGlyf.size()));
        if (keep[size_t(i)]) {
            newGlyf.append(glyf->constData() + offsets[size_t(i)], int(offsets[size_t(i) + 1] - offsets[size_t(i)]));
            newGlyf.append(QByteArray((4 - newGlyf.size() % 4) % 4, '\0'));
        }
    }
    put32(newLoca, quint32(newGlyf.size()));
    *glyf = newGlyf;
    *loca = newLoca;
    // The new loca is written with 4-byte entries, so head has to say so.
    head->replace(50, 2, QByteArray("\0\1", 2)); // long loca offsets
    // Glyph names are for fonts used without a cmap; format 3 keeps the header only.
    if (QByteArray* post = table("post"); post && post->size() >= 32) {
        *post = post->left(32);
        post->replace(0, 4, QByteArray("\0\3\0\0", 4));
    }
    return true;
}

} // namespace

PdfFontProgram PdfFontProgram::of(const FontFace& face, const QString& characters)
{
    PdfFontProgram p;
    if (!face.isValid()) return p;
    std::vector<std::pair<const char*, QByteArray>> tables;
    for (const char* name : kTables) {
        const QByteArray t = face.table(name);
        if (!t.isEmpty()) tables.emplace_back(name, t);
    }
    auto loaded = [&](const char* name) {
        for (const auto& [n, data] : tables)
            if (qstrcmp(n, name) == 0) return data;
        return QByteArray();
    };
    const QByteArray head = loaded("head");
    const QByteArray hhea = loaded("hhea");
    const QByteArray os2 = face.table("OS/2");
    const bool trueType = !loaded("glyf").isEmpty() && !head.isEmpty() && !loaded("loca").isEmpty();
    const double unitsPerEm = head.size() >= 20 ? u16(head, 18) : 2048;
    // Font units become thousandths of an em: 1434 at 2048 units per em gives 700; without a
    // readable head, 2048 is assumed.
    auto em = [&](int v) { return int(std::lround(v * 1000.0 / unitsPerEm)); };
    p.bbox = QByteArray::number(em(s16(head, 36))) + ' ' + QByteArray::number(em(s16(head, 38))) + ' ' +
             QByteArray::number(em(s16(head, 40))) + ' ' + QByteArray::number(em(s16(head, 42)));
    p.ascent = em(s16(hhea, 4));
    p.descent = em(s16(hhea, 6));
    // Cap height falls back to the ascent when OS/2 is too short to hold it.
    p.capHeight = os2.size() >= 90 ? em(s16(os2, 88)) : p.ascent;
    QString family = face.familyName();
    QString style = face.styleName();
    family.remove(u' ');
    style.remove(u' ');
    // Spaces are removed and a Regular style is left off: family Sans Serif with style Bold Italic
    // gives SansSerif-BoldItalic.
    p.postscriptName = (style.isEmpty() || style == u"Regular" ? family : family + u'-' + style).toLatin1();
    if (trueType) {
        const std::vector<quint32> used = face.glyphIndexes(characters);
        auto whole = tables;
        // subset edits tables in place; when it fails, the copy taken before it is used whole.
        p.data = sfnt(subset(tables, used) ? tables : whole);
    }
    return p;
}

PdfFontProgram PdfFontProgram::packedOf(const FontFace& face, const QString& characters)
{
    if (!face.isValid()) return {};
    // The font file is known by its names and its header (revision, dates, checksum); the
    // version at the start moves whenever the program is built differently.
    QCryptographicHash key(QCryptographicHash::Md5);
    key.addData(QByteArrayView("font-program-1|"));
    // The characters are part of the key because they decide which outlines the program keeps.
    key.addData((face.familyName() + u'|' + face.styleName() + u'|' + characters).toUtf8());
    key.addData(face.table("head"));
    const QString name = QStringLiteral("font-") + QString::fromLatin1(key.result().toHex()) + QStringLiteral(".bin");
    const QByteArray stored = RenderCache::get(name, [&] {
        PdfFontProgram p = of(face, characters);
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        // The stored size is that of the unpacked sfnt, which the PDF needs as Length1; the data
        // itself is deflated at level 6.
        s << p.postscriptName << p.bbox << qint32(p.ascent) << qint32(p.descent) << qint32(p.capHeight)
          << qint32(p.data.size()) << (p.data.isEmpty() ? QByteArray() : pdf::deflate(p.data, 6));
        return out;
    });
    PdfFontProgram p;
    QDataStream s(stored);
    qint32 ascent = 0, descent = 0, capHeight = 0, size = 0;
    s >> p.postscriptName >> p.bbox >> ascent >> descent >> capHeight >> size >> p.packed;
    if (s.status() != QDataStream::Ok) {
        p = of(face, characters); // an entry of another layout: computed here, not trusted
        p.unpackedSize = int(p.data.size());
        p.packed = p.data.isEmpty() ? QByteArray() : pdf::deflate(p.data, 6);
        p.data.clear();
        return p;
    }
    p.ascent = ascent;
    p.descent = descent;
    p.capHeight = capHeight;
    p.unpackedSize = size;
    return p;
}

} // namespace tcecv::report
