/*
 * Tests that report layouts survive being written to template files as JSON and read back. The
 * first test saves and loads the built-in health annex 12 layout, prints it before and after
 * against the same in-memory data, and compares the pages. The next tests round-trip a layout that
 * uses the whole model through toJson/fromJson and check that unknown keys are dropped and missing
 * keys keep their defaults. Damaged, newer and non-regular files must raise TemplateError, whose
 * message names the file and, for bad values, the key path. Saving must replace the target file
 * with no leftover files.
 */
#include "annexes/health/Saude12_2005.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/template/TemplateError.h"
#include "platform/report/template/TemplateFile.h"
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace tcecv::report;

namespace {

// Every primitive of every page, as text: two documents print the same when these are equal.
QStringList printed(const Document &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const Primitive &i : doc.pages[p].items) {
            // The primitive stores only an index into the document's font table, so the face is
            // looked up here.
            const FontSpec &f = doc.fonts.at(i.font);
            // Each primitive becomes one pipe-joined row: page, kind, geometry rounded to three
            // decimals, source, text, font family, size and bold flag, and the image bytes in
            // base64. Any drift in position or styling therefore changes the list.
            out << QStringList{QString::number(p), QString::number(int(i.kind)), QString::number(i.x, 'f', 3),
                               QString::number(i.y, 'f', 3), QString::number(i.w, 'f', 3), QString::number(i.h, 'f', 3),
                               i.source, i.text, f.family, QString::number(f.sizePt), QString::number(int(f.bold)),
                               i.image >= 0 ? QString::fromLatin1(doc.images.at(i.image).toBase64()) : QString()}
                       .join(QLatin1Char('|'));
        }
    return out;
}

Document printWith(const ReportLayout &layout)
{
    // The report finds its data through pipelines looked up by name. These names and field lists
    // are the ones the layouts printed here read from.
    MemoryPipeline lines(QStringLiteral("ppDBPipeline1"),
                         {QStringLiteral("NOMRE"), QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("PERCE")});
    lines.addRow({QStringLiteral("IPTU"), 30.0, 180.0, 16.67});
    // The second row carries negative amounts and the observation holds a line break, so the print
    // also has signs and a two-line text to lay out.
    lines.addRow({QStringLiteral("IRRF"), -20.0, -20.0, 100.0});
    MemoryPipeline obs(QStringLiteral("Pipeline_obs"), {QStringLiteral("OBS")});
    obs.addRow({QStringLiteral("Observação\ncom duas linhas")});
    Report report(layout);
    // The report keeps pointers to these pipelines, which live on this stack frame until run()
    // returns the finished Document.
    report.addPipeline(&lines);
    report.addPipeline(&obs);
    return report.run();
}

// A layout that uses every part of the model with values other than the defaults.
ReportLayout everything()
{
    namespace mk = tcecv::report::make;
    ReportLayout l;
    l.name = QStringLiteral("TUDO");
    l.paper = Paper::Legal;
    l.orientation = Orientation::Landscape;
    // Fractional margins check that doubles come back exactly. The test later expects margins.top
    // to be 8.25, the second value here.
    l.margins = {7.5, 8.25, 9, 11};
    l.passes = 2;
    l.noData = NoDataBehaviour::BandsOnly;
    l.previewZoom = PreviewZoom::Default;
    l.noDataMessage = QStringLiteral("Sem dados.");
    l.mainPipeline = QStringLiteral("principal");
    Component label = mk::label(QStringLiteral("Rótulo"), 1.125, 2, 30, 4, QStringLiteral("Título \"aspas\""),
                                HAlign::Center);
    label.font = {QStringLiteral("DejaVu Serif"), 11.5, true, true, true};
    label.wordWrap = true;
    label.visible = false;
    // The top byte of this colour is set, so a writer that kept only the low 24 bits would fail
    // the check on the colour after loading.
    label.color = 0x80ff0000;
    Component text = mk::dataText(QStringLiteral("Valor"), 40, 0, 20, 4, QStringLiteral("principal"),
                                  QStringLiteral("VALOR"), QStringLiteral("#,0.00;-#,0.00"), HAlign::Right);
    text.blankWhenZero = true;
    text.shiftBelow = false;
    Component shape = mk::shape(QStringLiteral("Fundo"), 0, 0, 10, 10, 0xff00ff00, true);
    shape.filled = false;
    Component vline = mk::vLine(QStringLiteral("Poste"), 5, 0, 6);
    vline.penWidthPt = 1.25;
    l.pageHeader = mk::band(QStringLiteral("cab"), BandKind::PageHeader, 20,
                            {label, shape, vline, mk::pageNumber(QStringLiteral("Pag"), 0, 10, 20, 4),
                             mk::image(QStringLiteral("Emblema"), 0, 0, 14, 17, QByteArray("\x89PNG\0\1\2\xff", 8))});
    l.title = mk::band(QStringLiteral("tit"), BandKind::Title, 5);
    // The band itself is hidden, not just its components; the test checks that this flag survives
    // the round trip.
    l.title->visible = false;
    l.detail = mk::band(QStringLiteral("det"), BandKind::Detail, 4, {text});
    ChildReport child;
    child.name = QStringLiteral("filho");
    child.pipeline = QStringLiteral("itens");
    child.title = mk::band(QStringLiteral("filhoTit"), BandKind::Title, 3,
                           {mk::label(QStringLiteral("FT"), 0, 0, 10, 3, QStringLiteral("Itens"))});
    child.detail = mk::band(QStringLiteral("filhoDet"), BandKind::Detail, 3,
                            {mk::memo(QStringLiteral("Memo"), 0, 0, 50, 3, QStringLiteral("itens"), QStringLiteral("T"))});
    child.summary = mk::band(QStringLiteral("filhoSum"), BandKind::Summary, 3);
    Group g;
    g.name = QStringLiteral("grupo");
    g.breakField = QStringLiteral("CONTA");
    g.keepTogether = true;
    g.reprintHeaderOnNewPage = true;
    // The group header holds a sub-report with its own bands, so the serializer must nest a whole
    // child report inside a component.
    g.header = mk::band(QStringLiteral("gh"), BandKind::GroupHeader, 5,
                        {mk::subReport(QStringLiteral("Sub"), 0, 0, 100, 5, child)});
    g.footer = mk::band(QStringLiteral("gf"), BandKind::GroupFooter, 5,
                        {mk::sum(QStringLiteral("Soma"), 0, 0, 20, 4, QStringLiteral("principal"), QStringLiteral("VALOR"),
                                 QStringLiteral("#,0.00"), QStringLiteral("grupo")),
                         mk::variable(QStringLiteral("Var"), 30, 0, 20, 4, QStringLiteral("00000"))});
    l.groups.push_back(g);
    l.summary = mk::band(QStringLiteral("sum"), BandKind::Summary, 6);
    l.pageFooter = mk::band(QStringLiteral("rod"), BandKind::PageFooter, 2,
                            {mk::hLine(QStringLiteral("Linha"), 0, 0, 100)});
    return l;
}

QJsonObject parsed(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

QByteArray text(const QJsonObject &o)
{
    return QJsonDocument(o).toJson();
}

} // namespace

TEST(TemplateFile, BuiltInLayoutSavedAndLoadedPrintsTheSameDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TCE_CV_S12.RTM"));
    const ReportLayout builtIn = tcecv::annexes::Saude12_2005::layout();
    TemplateFile::save(path, builtIn);
    const ReportLayout loaded = TemplateFile::load(path);

    const Document before = printWith(builtIn), after = printWith(loaded);
    ASSERT_GT(before.pageCount(), 0);
    EXPECT_EQ(after.pageCount(), before.pageCount());
    for (int p = 0; p < before.pageCount(); ++p)
        EXPECT_EQ(after.pageTexts(p), before.pageTexts(p));
    EXPECT_EQ(printed(after), printed(before));
    EXPECT_TRUE(before.findText(0, QStringLiteral("TOTAL GERAL")));
    ASSERT_TRUE(loaded.findComponent(QStringLiteral("Emblema")));
    EXPECT_EQ(loaded.findComponent(QStringLiteral("Emblema"))->imageData,
              builtIn.findComponent(QStringLiteral("Emblema"))->imageData);
}

TEST(TemplateFile, KeepsEveryPartOfTheLayout)
{
    const ReportLayout l = everything();
    // Comparing the serialized text of the copy with the original catches any field lost or
    // altered on either side. The spot checks that follow make the expected values explicit.
    const ReportLayout back = TemplateFile::fromJson(TemplateFile::toJson(l), QStringLiteral("t.RTM"));
    EXPECT_EQ(TemplateFile::toJson(back), TemplateFile::toJson(l));

    EXPECT_EQ(back.paper, Paper::Legal);
    EXPECT_EQ(back.orientation, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(back.margins.top, 8.25);
    EXPECT_EQ(back.passes, 2);
    const Component *label = back.findComponent(QStringLiteral("Rótulo"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->font, (FontSpec{QStringLiteral("DejaVu Serif"), 11.5, true, true, true}));
    EXPECT_EQ(label->alignment, HAlign::Center);
    EXPECT_FALSE(label->visible);
    EXPECT_EQ(label->color, 0x80ff0000u);
    EXPECT_EQ(label->caption, QStringLiteral("Título \"aspas\""));
    EXPECT_TRUE(back.findComponent(QStringLiteral("Valor"))->blankWhenZero);
    EXPECT_EQ(back.findComponent(QStringLiteral("Emblema"))->imageData, QByteArray("\x89PNG\0\1\2\xff", 8));
    EXPECT_EQ(back.findComponent(QStringLiteral("Soma"))->resetGroup, QStringLiteral("grupo"));
    // Sub-reports are searched too.
    const Component *memo = back.findComponent(QStringLiteral("Memo"));
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->kind, ComponentKind::DataMemo);
    ASSERT_EQ(back.groups.size(), 1u);
    EXPECT_TRUE(back.groups[0].keepTogether);
    EXPECT_FALSE(back.title->visible);

    // The file is readable: names and texts appear as they are, and no code.
    const QString json = QString::fromUtf8(TemplateFile::toJson(l));
    // Indented Qt JSON puts a space after each colon, and the UTF-8 name must appear unescaped.
    EXPECT_TRUE(json.contains(QStringLiteral("\"format\": 1")));
    EXPECT_TRUE(json.contains(QStringLiteral("\"name\": \"Rótulo\"")));
}

TEST(TemplateFile, UnknownKeysAreIgnoredAndMissingOnesKeepTheDefaults)
{
    const ReportLayout l = everything();
    QJsonObject root = parsed(TemplateFile::toJson(l));
    // Unknown keys are added at three depths: the root, the report object and a single component.
    root[QStringLiteral("gravadoPor")] = QStringLiteral("outra estação");
    QJsonObject report = root[QStringLiteral("report")].toObject();
    report[QStringLiteral("futuro")] = QJsonArray{1, 2, 3};
    QJsonObject detail = report[QStringLiteral("detail")].toObject();
    QJsonArray components = detail[QStringLiteral("components")].toArray();
    QJsonObject c = components[0].toObject();
    c[QStringLiteral("rotation")] = 90;
    components[0] = c;
    detail[QStringLiteral("components")] = components;
    report[QStringLiteral("detail")] = detail;
    root[QStringLiteral("report")] = report;
    // The re-serialized layout equals the original, so every added key was ignored on reading and
    // none was written back.
    EXPECT_EQ(TemplateFile::toJson(TemplateFile::fromJson(text(root), QStringLiteral("t.RTM"))), TemplateFile::toJson(l));

    const ReportLayout minimal = TemplateFile::fromJson(
        R"({"type": "tcecv-report-template", "format": 1, "report": {"detail": {"components": [{"name": "A"}]}}})",
        QStringLiteral("t.RTM"));
    const ReportLayout defaults;
    EXPECT_EQ(minimal.paper, defaults.paper);
    EXPECT_EQ(minimal.noDataMessage, defaults.noDataMessage);
    ASSERT_EQ(minimal.detail.components.size(), 1u);
    EXPECT_EQ(minimal.detail.components[0].font, FontSpec{});
    EXPECT_TRUE(minimal.detail.components[0].visible);
}

TEST(TemplateFile, DamagedOrNewerFilesAreRefusedNamingTheFile)
{
    const QByteArray good = TemplateFile::toJson(everything());
    // Each case starts from a fresh parse of the good file, applies one change and serializes
    // again, so the cases do not affect each other.
    auto edited = [&](auto change) {
        QJsonObject root = parsed(good);
        change(root);
        return text(root);
    };
    // Replaces a single key of the report object with the given value, leaving the rest of the
    // file valid.
    auto inReport = [&](const char *key, QJsonValue value) {
        return edited([&](QJsonObject &root) {
            QJsonObject r = root[QStringLiteral("report")].toObject();
            r[QLatin1String(key)] = value;
            root[QStringLiteral("report")] = r;
        });
    };
    const struct Case {
        const char *what;
        QByteArray contents;
        const char *expected;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), "danificado"},
        {"empty", QByteArray(), "danificado"},
        {"not an object", "[1, 2]", "danificado"},
        {"another program's file", edited([](QJsonObject &r) { r[QStringLiteral("type")] = QStringLiteral("x"); }),
         "danificado"},
        {"no format", edited([](QJsonObject &r) { r.remove(QStringLiteral("format")); }), "danificado"},
        {"newer format", edited([](QJsonObject &r) { r[QStringLiteral("format")] = 2; }), "versão mais nova"},
        {"unknown paper", inReport("paper", QStringLiteral("A4")), "report.paper"},
        {"text for a number", inReport("passes", QStringLiteral("dois")), "report.passes"},
        {"band not an object", inReport("summary", 3), "report.summary"},
        {"bad picture", edited([](QJsonObject &root) {
             // The report and header objects are copied out, edited and written back level by
             // level, because QJsonObject values are edited as copies.
             QJsonObject r = root[QStringLiteral("report")].toObject();
             QJsonObject h = r[QStringLiteral("pageHeader")].toObject();
             QJsonArray cs = h[QStringLiteral("components")].toArray();
             QJsonObject img = cs[4].toObject();
             img[QStringLiteral("image")] = QStringLiteral("não é base64!");
             cs[4] = img;
             h[QStringLiteral("components")] = cs;
             r[QStringLiteral("pageHeader")] = h;
             root[QStringLiteral("report")] = r;
         }),
         "report.pageHeader.components[4].image"},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Every case writes to the same path; Truncate discards the previous case's contents.
        const QString path = dir.filePath(QStringLiteral("TCE_CV_S12.RTM"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.contents);
        f.close();
        try {
            TemplateFile::load(path);
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const TemplateError &e) {
            // The message shows the path with native separators, while file() returns the path
            // exactly as passed to load.
            EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(path))) << c.what;
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.expected))) << c.what << ": " << e.what();
            EXPECT_EQ(e.file(), path);
        }
    }
    // A file that does not exist is refused with the same exception type.
    EXPECT_THROW(TemplateFile::load(dir.filePath(QStringLiteral("ausente.RTM"))), TemplateError);
}

TEST(TemplateFile, SavingReplacesTheFileWholeAndLeavesNothingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TCE_CV_S12.RTM"));
    TemplateFile::save(path, everything());
    ReportLayout changed = everything();
    changed.name = QStringLiteral("MUDADO");
    TemplateFile::save(path, changed);
    EXPECT_EQ(TemplateFile::load(path).name, QStringLiteral("MUDADO"));
    // Hidden files are listed too, so no temporary or backup file may remain next to the template
    // after the second save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("TCE_CV_S12.RTM")});

    // The parent folders do not exist, and saving must fail with the write-error message rather
    // than create them.
    const QString nowhere = dir.filePath(QStringLiteral("nao/existe/TCE_CV_S12.RTM"));
    try {
        TemplateFile::save(nowhere, changed);
        ADD_FAILURE() << "saved into a missing directory";
    } catch (const TemplateError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Não foi possível gravar o modelo de relatório"))) << e.what();
    }
}

TEST(TemplateFile, OnlyARegularFileIsReadAsATemplate)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("TCE_CV_FILA.RTM"));
    // Opening a FIFO for reading waits for a writer, so the file kind has to be checked before any
    // read.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString device = dir.filePath(QStringLiteral("TCE_CV_ZERO.RTM"));
    // The symlink resolves to a character device that never ends. The check must look at what the
    // link points to, not at the link itself.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString folder = dir.filePath(QStringLiteral("TCE_CV_PASTA.RTM"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString &path : {fifo, device, folder}) {
        try {
            TemplateFile::load(path);
            ADD_FAILURE() << path.toStdString() << ": loaded";
        } catch (const TemplateError &e) {
            // The same message is expected for the FIFO, the device and the folder.
            EXPECT_EQ(e.message(), QStringLiteral("O modelo de relatório \"%1\" não é um arquivo comum (é uma pasta, um "
                                                  "dispositivo ou uma fila) e não pode ser lido.")
                                       .arg(QDir::toNativeSeparators(path)));
            EXPECT_EQ(e.file(), path);
        }
    }
}
