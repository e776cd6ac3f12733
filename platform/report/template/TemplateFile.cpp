/*
 * Saves a ReportLayout as indented JSON tagged with a type string and a format number, and reads
 * such JSON back. Writing walks the layout, its bands, components and nested sub-reports into JSON
 * objects, with the name tables turning enums into text. Reading follows the same path through
 * Reader. Reader leaves any absent key at the default of the struct being filled, and throws
 * TemplateError naming the file and a dotted location for a value of the wrong type or range. load
 * opens and bounds the file before fromJson parses it, and save replaces the file only after a
 * complete write.
 */
#include "TemplateFile.h"
#include "TemplateError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <utility>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tcecv::report {

namespace {

// fromJson rejects any root whose "type" string differs from this value, so JSON from elsewhere is
// not taken for a template.
const QString kType = QStringLiteral("tcecv-report-template");
// A template of a few hundred components is some hundred kilobytes; anything far larger is not one.
constexpr qint64 kMaxFileSize = 64ll * 1024 * 1024;
// Sub-reports nest; a file can only make them as deep as this.
constexpr int kMaxDepth = 8;

// Pairs an enum value with the word stored in the file. nameOf uses the same tables for writing
// and readEnum uses them for reading, so the two directions always agree.
template <class E>
struct EnumName {
    E value;
    const char *name;
};

// Lookups scan these tables linearly, so entry order does not matter. An enum value without an
// entry is written as a name that readEnum then refuses, so every value that can occur needs one.
constexpr EnumName<ComponentKind> kComponentKinds[] = {
    {ComponentKind::Label, "Label"},       {ComponentKind::DataText, "DataText"},
    {ComponentKind::DataMemo, "DataMemo"}, {ComponentKind::Sum, "Sum"},
    {ComponentKind::Variable, "Variable"}, {ComponentKind::Line, "Line"},
    {ComponentKind::Shape, "Shape"},       {ComponentKind::Image, "Image"},
    {ComponentKind::PageNumber, "PageNumber"}, {ComponentKind::SubReport, "SubReport"},
};
constexpr EnumName<BandKind> kBandKinds[] = {
    {BandKind::PageHeader, "PageHeader"}, {BandKind::Title, "Title"},     {BandKind::Detail, "Detail"},
    {BandKind::GroupHeader, "GroupHeader"}, {BandKind::GroupFooter, "GroupFooter"},
    {BandKind::Summary, "Summary"},       {BandKind::PageFooter, "PageFooter"},
};
constexpr EnumName<HAlign> kAlignments[] = {{HAlign::Left, "Left"}, {HAlign::Center, "Center"}, {HAlign::Right, "Right"}};
constexpr EnumName<LineDirection> kDirections[] = {{LineDirection::Horizontal, "Horizontal"},
                                                   {LineDirection::Vertical, "Vertical"}};
constexpr EnumName<Paper> kPapers[] = {{Paper::Letter, "Letter"}, {Paper::Legal, "Legal"}};
constexpr EnumName<Orientation> kOrientations[] = {{Orientation::Portrait, "Portrait"},
                                                   {Orientation::Landscape, "Landscape"}};
constexpr EnumName<NoDataBehaviour> kNoData[] = {{NoDataBehaviour::MessageAndBands, "MessageAndBands"},
                                                 {NoDataBehaviour::BandsOnly, "BandsOnly"},
                                                 {NoDataBehaviour::BlankPage, "BlankPage"}};
constexpr EnumName<PreviewZoom> kZooms[] = {{PreviewZoom::PageWidth, "PageWidth"}, {PreviewZoom::Default, "Default"}};

// Returns the table's name for value, or an empty string when the value has no entry.
template <class E, std::size_t N>
QString nameOf(const EnumName<E> (&table)[N], E value)
{
    for (const auto &e : table)
        if (e.value == value)
            return QLatin1String(e.name);
    return {};
}

// Writes the colour as '#' followed by exactly eight lowercase hex digits, zero-padded. For
// example, 0x80 gives "#00000080" and 0xFF336699 gives "#ff336699". readColor accepts only this
// length.
QString colorText(quint32 argb)
{
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0'));
}

// Writing -----------------------------------------------------------------------------------

QJsonObject writeBand(const Band &band);

// Title and summary are written only when present, but detail is always written. Sub-reports
// nested inside the bands recurse back through writeComponent.
QJsonObject writeChild(const ChildReport &child)
{
    QJsonObject o;
    o[QStringLiteral("name")] = child.name;
    o[QStringLiteral("pipeline")] = child.pipeline;
    if (child.title)
        o[QStringLiteral("title")] = writeBand(*child.title);
    o[QStringLiteral("detail")] = writeBand(child.detail);
    if (child.summary)
        o[QStringLiteral("summary")] = writeBand(*child.summary);
    return o;
}

// Every field is written, even ones the component's kind does not use, so a reload restores the
// component unchanged. Image bytes go in as base64 only when non-empty, and a sub-report only when
// it is set.
QJsonObject writeComponent(const Component &c)
{
    QJsonObject o;
    o[QStringLiteral("name")] = c.name;
    o[QStringLiteral("kind")] = nameOf(kComponentKinds, c.kind);
    o[QStringLiteral("x")] = c.x;
    o[QStringLiteral("y")] = c.y;
    o[QStringLiteral("width")] = c.width;
    o[QStringLiteral("height")] = c.height;
    o[QStringLiteral("font")] = QJsonObject{{QStringLiteral("family"), c.font.family},
                                            {QStringLiteral("sizePt"), c.font.sizePt},
                                            {QStringLiteral("bold"), c.font.bold},
                                            {QStringLiteral("italic"), c.font.italic},
                                            {QStringLiteral("underline"), c.font.underline}};
    o[QStringLiteral("alignment")] = nameOf(kAlignments, c.alignment);
    o[QStringLiteral("wordWrap")] = c.wordWrap;
    o[QStringLiteral("stretch")] = c.stretch;
    o[QStringLiteral("shiftBelow")] = c.shiftBelow;
    o[QStringLiteral("stretchWithBand")] = c.stretchWithBand;
    o[QStringLiteral("visible")] = c.visible;
    o[QStringLiteral("caption")] = c.caption;
    o[QStringLiteral("pipeline")] = c.pipeline;
    o[QStringLiteral("field")] = c.field;
    o[QStringLiteral("displayFormat")] = c.displayFormat;
    o[QStringLiteral("blankWhenZero")] = c.blankWhenZero;
    o[QStringLiteral("resetGroup")] = c.resetGroup;
    o[QStringLiteral("direction")] = nameOf(kDirections, c.direction);
    o[QStringLiteral("penWidthPt")] = c.penWidthPt;
    o[QStringLiteral("color")] = colorText(c.color);
    o[QStringLiteral("fillColor")] = colorText(c.fillColor);
    o[QStringLiteral("filled")] = c.filled;
    o[QStringLiteral("outlined")] = c.outlined;
    if (!c.imageData.isEmpty())
        o[QStringLiteral("image")] = QString::fromLatin1(c.imageData.toBase64());
    if (c.subReport)
        o[QStringLiteral("subReport")] = writeChild(*c.subReport);
    return o;
}

// The "kind" written here lets readBand restore the band's stored kind rather than the one implied
// by its key.
QJsonObject writeBand(const Band &band)
{
    QJsonObject o;
    o[QStringLiteral("name")] = band.name;
    o[QStringLiteral("kind")] = nameOf(kBandKinds, band.kind);
    o[QStringLiteral("height")] = band.height;
    o[QStringLiteral("visible")] = band.visible;
    QJsonArray components;
    for (const Component &c : band.components)
        components.append(writeComponent(c));
    o[QStringLiteral("components")] = components;
    return o;
}

// Keys are written in the same order readReport reads them. An absent optional band leaves its key
// out, so on reading it stays std::nullopt. Groups keep their order in the array.
QJsonObject writeReport(const ReportLayout &l)
{
    QJsonObject o;
    o[QStringLiteral("name")] = l.name;
    o[QStringLiteral("paper")] = nameOf(kPapers, l.paper);
    o[QStringLiteral("orientation")] = nameOf(kOrientations, l.orientation);
    o[QStringLiteral("margins")] = QJsonObject{{QStringLiteral("left"), l.margins.left},
                                               {QStringLiteral("top"), l.margins.top},
                                               {QStringLiteral("right"), l.margins.right},
                                               {QStringLiteral("bottom"), l.margins.bottom}};
    o[QStringLiteral("passes")] = l.passes;
    o[QStringLiteral("noData")] = nameOf(kNoData, l.noData);
    o[QStringLiteral("previewZoom")] = nameOf(kZooms, l.previewZoom);
    o[QStringLiteral("noDataMessage")] = l.noDataMessage;
    o[QStringLiteral("mainPipeline")] = l.mainPipeline;
    if (l.pageHeader)
        o[QStringLiteral("pageHeader")] = writeBand(*l.pageHeader);
    if (l.title)
        o[QStringLiteral("title")] = writeBand(*l.title);
    o[QStringLiteral("detail")] = writeBand(l.detail);
    QJsonArray groups;
    for (const Group &g : l.groups) {
        QJsonObject go;
        go[QStringLiteral("name")] = g.name;
        go[QStringLiteral("breakField")] = g.breakField;
        go[QStringLiteral("keepTogether")] = g.keepTogether;
        go[QStringLiteral("reprintHeaderOnNewPage")] = g.reprintHeaderOnNewPage;
        if (g.header)
            go[QStringLiteral("header")] = writeBand(*g.header);
        if (g.footer)
            go[QStringLiteral("footer")] = writeBand(*g.footer);
        groups.append(go);
    }
    o[QStringLiteral("groups")] = groups;
    if (l.summary)
        o[QStringLiteral("summary")] = writeBand(*l.summary);
    if (l.pageFooter)
        o[QStringLiteral("pageFooter")] = writeBand(*l.pageFooter);
    return o;
}

// Reading -----------------------------------------------------------------------------------

// Reads one object of the file; every wrong value throws, naming the file and where it is.
class Reader {
public:
    // A Reader holds only the file path, which every error message names.
    explicit Reader(const QString &file) : m_file(file) {}

    // Every reading failure ends here. The message shows the path with native separators and the
    // given detail.
    [[noreturn]] void damaged(const QString &detail) const
    {
        throw TemplateError(m_file, QStringLiteral("O modelo de relatório \"%1\" está danificado e não pode ser "
                                                   "lido (%2).")
                                        .arg(QDir::toNativeSeparators(m_file), detail));
    }

    // Throws unless the value is an object, including when the key is missing. Callers that allow
    // an absent object test contains() first.
    QJsonObject object(const QJsonObject &o, const QString &key, const QString &where) const
    {
        const QJsonValue v = o.value(key);
        if (!v.isObject())
            damaged(QStringLiteral("\"%1\" não é um objeto").arg(path(where, key)));
        return v.toObject();
    }

    // A missing key leaves out untouched, so the default already in the struct survives. A present
    // value of another type throws.
    void read(const QJsonObject &o, const QString &key, const QString &where, QString &out) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return;
        if (!v.isString())
            wrong(where, key);
        out = v.toString();
    }
    // Both bounds are inclusive. With low 0 and high 200, a margin of 200 passes and 200.5 throws.
    void read(const QJsonObject &o, const QString &key, const QString &where, double &out, double low,
              double high) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return;
        if (!v.isDouble() || !(v.toDouble() >= low && v.toDouble() <= high))
            wrong(where, key);
        out = v.toDouble();
    }
    // d starts from out, so a missing key keeps the old value. A fractional number is refused even
    // when it is inside the range: "passes": 1.5 throws, while 2 gives 2.
    void read(const QJsonObject &o, const QString &key, const QString &where, int &out, int low, int high) const
    {
        double d = out;
        read(o, key, where, d, low, high);
        if (d != double(int(d)))
            wrong(where, key);
        out = int(d);
    }
    void read(const QJsonObject &o, const QString &key, const QString &where, bool &out) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return;
        if (!v.isBool())
            wrong(where, key);
        out = v.toBool();
    }
    // The text must be '#' plus eight characters that parse as hex. "#FFF" has the wrong length,
    // the value stays 0 with ok false, and it throws instead of storing a colour.
    void readColor(const QJsonObject &o, const QString &key, const QString &where, quint32 &out) const
    {
        QString text;
        if (!o.contains(key))
            return;
        read(o, key, where, text);
        bool ok = false;
        const quint32 value = text.startsWith(QLatin1Char('#')) && text.size() == 9 ? text.mid(1).toUInt(&ok, 16) : 0;
        if (!ok)
            wrong(where, key);
        out = value;
    }
    // Matching is exact and case-sensitive against the table names. A string found in no entry
    // throws, as does a non-string value.
    template <class E, std::size_t N>
    void readEnum(const QJsonObject &o, const QString &key, const QString &where, const EnumName<E> (&table)[N],
                  E &out) const
    {
        if (!o.contains(key))
            return;
        QString text;
        read(o, key, where, text);
        for (const auto &e : table)
            if (text == QLatin1String(e.name)) {
                out = e.value;
                return;
            }
        wrong(where, key);
    }

    // Joins a location and a key with a dot, so "report" and "margins" give "report.margins".
    // Nested calls build paths such as "report.detail.components[2].font".
    static QString path(const QString &where, const QString &key) { return where + QLatin1Char('.') + key; }

private:
    [[noreturn]] void wrong(const QString &where, const QString &key) const
    {
        damaged(QStringLiteral("valor inválido em \"%1\"").arg(path(where, key)));
    }

    QString m_file;
};

// Lengths are millimetres on a page; anything outside this is not a layout.
constexpr double kMaxLength = 10000;

// Declared ahead because readBand reaches readChild through readComponent, and readChild calls
// readBand.
Band readBand(const Reader &r, const QJsonObject &o, const QString &where, BandKind kind, int depth);

// Depth grows only when readComponent enters a sub-report, and bands inside a child keep the
// child's depth. Top-level bands are depth 0, so children at depth 1 to 8 are read and a ninth
// level is refused. An absent detail keeps ChildReport's default band.
ChildReport readChild(const Reader &r, const QJsonObject &o, const QString &where, int depth)
{
    if (depth > kMaxDepth)
        r.damaged(QStringLiteral("sub-relatórios aninhados demais em \"%1\"").arg(where));
    ChildReport child;
    r.read(o, QStringLiteral("name"), where, child.name);
    r.read(o, QStringLiteral("pipeline"), where, child.pipeline);
    if (o.contains(QStringLiteral("title")))
        child.title = readBand(r, r.object(o, QStringLiteral("title"), where), Reader::path(where, QStringLiteral("title")),
                               BandKind::Title, depth);
    if (o.contains(QStringLiteral("detail")))
        child.detail = readBand(r, r.object(o, QStringLiteral("detail"), where),
                                Reader::path(where, QStringLiteral("detail")), BandKind::Detail, depth);
    if (o.contains(QStringLiteral("summary")))
        child.summary = readBand(r, r.object(o, QStringLiteral("summary"), where),
                                 Reader::path(where, QStringLiteral("summary")), BandKind::Summary, depth);
    return child;
}

// Any absent field keeps Component's default. Positions may be negative, from -10000 to 10000.
// Sizes range from 0 to 10000, font sizes from 1 to 500 points and pen widths from 0 to 100.
Component readComponent(const Reader &r, const QJsonObject &o, const QString &w, int depth)
{
    Component c;
    r.read(o, QStringLiteral("name"), w, c.name);
    r.readEnum(o, QStringLiteral("kind"), w, kComponentKinds, c.kind);
    r.read(o, QStringLiteral("x"), w, c.x, -kMaxLength, kMaxLength);
    r.read(o, QStringLiteral("y"), w, c.y, -kMaxLength, kMaxLength);
    r.read(o, QStringLiteral("width"), w, c.width, 0, kMaxLength);
    r.read(o, QStringLiteral("height"), w, c.height, 0, kMaxLength);
    if (o.contains(QStringLiteral("font"))) {
        const QJsonObject f = r.object(o, QStringLiteral("font"), w);
        const QString fw = Reader::path(w, QStringLiteral("font"));
        r.read(f, QStringLiteral("family"), fw, c.font.family);
        r.read(f, QStringLiteral("sizePt"), fw, c.font.sizePt, 1, 500);
        r.read(f, QStringLiteral("bold"), fw, c.font.bold);
        r.read(f, QStringLiteral("italic"), fw, c.font.italic);
        r.read(f, QStringLiteral("underline"), fw, c.font.underline);
    }
    r.readEnum(o, QStringLiteral("alignment"), w, kAlignments, c.alignment);
    r.read(o, QStringLiteral("wordWrap"), w, c.wordWrap);
    r.read(o, QStringLiteral("stretch"), w, c.stretch);
    r.read(o, QStringLiteral("shiftBelow"), w, c.shiftBelow);
    r.read(o, QStringLiteral("stretchWithBand"), w, c.stretchWithBand);
    r.read(o, QStringLiteral("visible"), w, c.visible);
    r.read(o, QStringLiteral("caption"), w, c.caption);
    r.read(o, QStringLiteral("pipeline"), w, c.pipeline);
    r.read(o, QStringLiteral("field"), w, c.field);
    r.read(o, QStringLiteral("displayFormat"), w, c.displayFormat);
    r.read(o, QStringLiteral("blankWhenZero"), w, c.blankWhenZero);
    r.read(o, QStringLiteral("resetGroup"), w, c.resetGroup);
    r.readEnum(o, QStringLiteral("direction"), w, kDirections, c.direction);
    r.read(o, QStringLiteral("penWidthPt"), w, c.penWidthPt, 0, 100);
    r.readColor(o, QStringLiteral("color"), w, c.color);
    r.readColor(o, QStringLiteral("fillColor"), w, c.fillColor);
    r.read(o, QStringLiteral("filled"), w, c.filled);
    r.read(o, QStringLiteral("outlined"), w, c.outlined);
    if (o.contains(QStringLiteral("image"))) {
        QString text;
        r.read(o, QStringLiteral("image"), w, text);
        // Strict decoding makes any character outside base64 a failure. The result converts to
        // false in that case and otherwise dereferences to the bytes.
        auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            r.damaged(QStringLiteral("imagem inválida em \"%1\"").arg(Reader::path(w, QStringLiteral("image"))));
        c.imageData = *decoded;
    }
    if (o.contains(QStringLiteral("subReport")))
        c.subReport = std::make_shared<ChildReport>(readChild(r, r.object(o, QStringLiteral("subReport"), w),
                                                              Reader::path(w, QStringLiteral("subReport")), depth + 1));
    return c;
}

// kind is the kind implied by the key the band sits under. A "kind" stored in the band overrides
// it. A missing "components" key gives a band with no components, while a value that is present
// but not an array throws.
Band readBand(const Reader &r, const QJsonObject &o, const QString &where, BandKind kind, int depth)
{
    Band band;
    band.kind = kind;
    r.read(o, QStringLiteral("name"), where, band.name);
    r.readEnum(o, QStringLiteral("kind"), where, kBandKinds, band.kind);
    r.read(o, QStringLiteral("height"), where, band.height, 0, kMaxLength);
    r.read(o, QStringLiteral("visible"), where, band.visible);
    const QJsonValue list = o.value(QStringLiteral("components"));
    if (list.isUndefined())
        return band;
    if (!list.isArray())
        r.damaged(QStringLiteral("\"%1\" não é uma lista").arg(Reader::path(where, QStringLiteral("components"))));
    const QJsonArray components = list.toArray();
    for (qsizetype i = 0; i < components.size(); ++i) {
        const QString w = QStringLiteral("%1.components[%2]").arg(where).arg(i);
        if (!components.at(i).isObject())
            r.damaged(QStringLiteral("\"%1\" não é um objeto").arg(w));
        band.components.push_back(readComponent(r, components.at(i).toObject(), w, depth));
    }
    return band;
}

// An absent key gives std::nullopt, and a present value that is not an object throws. Bands
// reached here are top level, so they start at depth 0.
std::optional<Band> optionalBand(const Reader &r, const QJsonObject &o, const QString &key, const QString &where,
                                 BandKind kind)
{
    if (!o.contains(key))
        return std::nullopt;
    return readBand(r, r.object(o, key, where), Reader::path(where, key), kind, 0);
}

// Where the file omits a value, the ReportLayout default stays. Margins must be 0 to 200 and
// passes must be 1 or 2. A missing "groups" key turns into an empty array and gives no groups,
// while any other non-array value throws.
ReportLayout readReport(const Reader &r, const QJsonObject &o)
{
    const QString w = QStringLiteral("report");
    ReportLayout l;
    r.read(o, QStringLiteral("name"), w, l.name);
    r.readEnum(o, QStringLiteral("paper"), w, kPapers, l.paper);
    r.readEnum(o, QStringLiteral("orientation"), w, kOrientations, l.orientation);
    if (o.contains(QStringLiteral("margins"))) {
        const QJsonObject m = r.object(o, QStringLiteral("margins"), w);
        const QString mw = Reader::path(w, QStringLiteral("margins"));
        r.read(m, QStringLiteral("left"), mw, l.margins.left, 0, 200);
        r.read(m, QStringLiteral("top"), mw, l.margins.top, 0, 200);
        r.read(m, QStringLiteral("right"), mw, l.margins.right, 0, 200);
        r.read(m, QStringLiteral("bottom"), mw, l.margins.bottom, 0, 200);
    }
    r.read(o, QStringLiteral("passes"), w, l.passes, 1, 2);
    r.readEnum(o, QStringLiteral("noData"), w, kNoData, l.noData);
    r.readEnum(o, QStringLiteral("previewZoom"), w, kZooms, l.previewZoom);
    r.read(o, QStringLiteral("noDataMessage"), w, l.noDataMessage);
    r.read(o, QStringLiteral("mainPipeline"), w, l.mainPipeline);
    l.pageHeader = optionalBand(r, o, QStringLiteral("pageHeader"), w, BandKind::PageHeader);
    l.title = optionalBand(r, o, QStringLiteral("title"), w, BandKind::Title);
    if (auto detail = optionalBand(r, o, QStringLiteral("detail"), w, BandKind::Detail))
        l.detail = std::move(*detail);
    const QJsonValue groups = o.value(QStringLiteral("groups"));
    if (!groups.isUndefined() && !groups.isArray())
        r.damaged(QStringLiteral("\"report.groups\" não é uma lista"));
    const QJsonArray list = groups.toArray();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString gw = QStringLiteral("report.groups[%1]").arg(i);
        if (!list.at(i).isObject())
            r.damaged(QStringLiteral("\"%1\" não é um objeto").arg(gw));
        const QJsonObject go = list.at(i).toObject();
        Group g;
        r.read(go, QStringLiteral("name"), gw, g.name);
        r.read(go, QStringLiteral("breakField"), gw, g.breakField);
        r.read(go, QStringLiteral("keepTogether"), gw, g.keepTogether);
        r.read(go, QStringLiteral("reprintHeaderOnNewPage"), gw, g.reprintHeaderOnNewPage);
        g.header = optionalBand(r, go, QStringLiteral("header"), gw, BandKind::GroupHeader);
        g.footer = optionalBand(r, go, QStringLiteral("footer"), gw, BandKind::GroupFooter);
        l.groups.push_back(std::move(g));
    }
    l.summary = optionalBand(r, o, QStringLiteral("summary"), w, BandKind::Summary);
    l.pageFooter = optionalBand(r, o, QStringLiteral("pageFooter"), w, BandKind::PageFooter);
    return l;
}

} // namespace

// The root holds the type tag, the format number this build writes, and the report itself.
// fromJson checks the first two before reading the third.
QByteArray TemplateFile::toJson(const ReportLayout &layout)
{
    QJsonObject root;
    root[QStringLiteral("type")] = kType;
    root[QStringLiteral("format")] = kFormat;
    root[QStringLiteral("report")] = writeReport(layout);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// The checks run in order: JSON syntax, with the byte offset of the error; an object root; the
// type tag; and a whole format number of at least 1. Any format up to kFormat goes through the
// same reader, with missing keys keeping their defaults. A newer format gets its own message
// instead of being called damaged. Errors inside the report object are located under
// "modelo.report".
ReportLayout TemplateFile::fromJson(const QByteArray &json, const QString &path)
{
    const Reader r(path);
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        r.damaged(QStringLiteral("texto JSON inválido na posição %1").arg(error.offset));
    if (!doc.isObject())
        r.damaged(QStringLiteral("o conteúdo não é um objeto JSON"));
    const QJsonObject root = doc.object();
    if (root.value(QStringLiteral("type")).toString() != kType)
        r.damaged(QStringLiteral("não é um modelo de relatório deste programa"));
    const QJsonValue format = root.value(QStringLiteral("format"));
    if (!format.isDouble() || format.toDouble() != double(format.toInt()) || format.toInt() < 1)
        r.damaged(QStringLiteral("número de formato ausente ou inválido"));
    if (format.toInt() > kFormat)
        throw TemplateError(path, QStringLiteral("O modelo de relatório \"%1\" foi gravado por uma versão mais nova "
                                                 "do programa (formato %2; esta versão lê até o formato %3). "
                                                 "Atualize o programa ou restaure o layout inicial.")
                                      .arg(QDir::toNativeSeparators(path))
                                      .arg(format.toInt())
                                      .arg(kFormat));
    return readReport(r, r.object(root, QStringLiteral("report"), QStringLiteral("modelo")));
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A failed open, a
// short write or a failed commit leaves the old template in place and throws with Qt's error text.
void TemplateFile::save(const QString &path, const ReportLayout &layout)
{
    const QByteArray json = toJson(layout);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit())
        throw TemplateError(path, QStringLiteral("Não foi possível gravar o modelo de relatório \"%1\" (%2).")
                                      .arg(QDir::toNativeSeparators(path), file.errorString()));
}

// Both branches end with a regular file open for reading, or throw TemplateError. The Unix branch
// also gives readable messages for a missing file and for a lack of permission.
ReportLayout TemplateFile::load(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
#ifdef Q_OS_UNIX
    // Opened without blocking and checked on the open descriptor: a FIFO would hang the run here,
    // a device (a link to /dev/zero) would never end, and a check by name could be outrun.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw TemplateError(path, QStringLiteral("Não foi possível abrir o modelo de relatório \"%1\" (%2).")
                                      .arg(shown, errno == ENOENT   ? QStringLiteral("o arquivo não existe")
                                                  : errno == EACCES ? QStringLiteral("sem permissão de leitura")
                                                                    : QString::fromLocal8Bit(std::strerror(errno))));
    struct stat st {};
    // fstat checks the descriptor that was actually opened, so the file checked is the file read.
    // The descriptor is closed on every throw until QFile takes it over.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw TemplateError(path, QStringLiteral("O modelo de relatório \"%1\" não é um arquivo comum (é uma pasta, um "
                                                 "dispositivo ou uma fila) e não pode ser lido.")
                                      .arg(shown));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle, QFile owns the descriptor from here and closes it. It is closed by
    // hand only when the open fails.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw TemplateError(path, QStringLiteral("Não foi possível abrir o modelo de relatório \"%1\".").arg(shown));
    }
#else
    if (!QFileInfo(path).isFile())
        throw TemplateError(path, QStringLiteral("O modelo de relatório \"%1\" não existe ou não é um arquivo comum.").arg(shown));
    if (!file.open(QIODevice::ReadOnly))
        throw TemplateError(path, QStringLiteral("Não foi possível abrir o modelo de relatório \"%1\" (%2).")
                                      .arg(shown, file.errorString()));
#endif
    // The limit is 64 MiB, 67108864 bytes. A file that is already larger is refused before any
    // byte is read.
    if (file.size() > kMaxFileSize)
        Reader(path).damaged(QStringLiteral("arquivo grande demais"));
    // Read no further than the limit, should the file grow meanwhile.
    const QByteArray json = file.read(kMaxFileSize + 1);
    // Reading one byte past the limit shows whether the file grew after the size check. Exactly
    // 67108864 bytes is accepted, and 67108865 is refused.
    if (json.size() > kMaxFileSize)
        Reader(path).damaged(QStringLiteral("arquivo grande demais"));
    return fromJson(json, path);
}

} // namespace tcecv::report
