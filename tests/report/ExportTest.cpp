/*
 * Writes SampleReport to every file format and checks the results, mostly with outside tools:
 * pdftotext, pdfinfo and pdffonts for PDF, unzip for the spreadsheet, and a separate probe program
 * built without a GUI application. exportTo picks the format from the file's extension and returns
 * the files it wrote. The Export fixture gives each test a temporary directory that is removed
 * with it. Further cases cover a PDF encoded while layout runs, the on-disk render cache, the text
 * grid, XHTML page links, spreadsheet amounts, the archive round trip and the ReportError raised
 * on failure.
 */
#include "FileExport.h"
#include "PdfExporter.h"
#include "ReportArchive.h"
#include "ReportError.h"
#include "SampleReport.h"
#include "TextExporter.h"
#include "XlsxExporter.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tcecv::report;
using namespace tcecv::report::test;

namespace {

// Waits up to 30 seconds. A program that cannot start, hangs or exits non-zero yields "<failed:
// stderr>", so the contains checks that follow fail with that text rather than the whole run
// stopping.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

class Export : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Sixty detail rows lay out on exactly two pages; later checks rely on that page count.
    SampleReport sample{60};
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(Export, PdfReadsBackWithSelectableTextAndEmbeddedFonts)
{
    const Document doc = sample.report.run();
    ASSERT_EQ(doc.pageCount(), 2);
    const QStringList files = sample.report.exportTo(path(QStringLiteral("anexo19.pdf")));
    ASSERT_EQ(files, QStringList{path(QStringLiteral("anexo19.pdf"))});
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), files[0], QStringLiteral("-")});
    for (const char* expected : {"TRIBUNAL DE CONTAS", "ESTADO DE CORVÁLIA", "PREFEITURA MUNICIPAL DE EXEMPLO",
                                 "ANEXO TC-19", "Página 1", "Página 2", "Março/2007", "RELAÇÃO DOS PAGAMENTOS EFETUADOS NO MÊS",
                                 "1.234,56", "-30,00", "TOTAL GERAL", "320,06", "CIDADE, 31 de março de 2007",
                                 "Observação do mês.", "aquisição de material de"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // pdftotext ends each page with a form feed, so two form feeds mean two pages.
    EXPECT_EQ(text.count(u'\f'), 2);
    const QString info = run(QStringLiteral("pdfinfo"), {files[0]});
    // 612 x 792 points is US Letter: 8.5 x 11 inches at 72 points per inch.
    EXPECT_TRUE(info.contains(QStringLiteral("612 x 792 pts"))) << info.toStdString();
    const QString fonts = run(QStringLiteral("pdffonts"), {files[0]});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans"))) << fonts.toStdString();
    // The first two lines of pdffonts output are the header. Each remaining font row must contain
    // " yes ", which is taken to mean the font is embedded.
    for (const QString& line : fonts.split(u'\n').mid(2))
        if (!line.trimmed().isEmpty()) {
            EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << line.toStdString();
        }
}

// The batch program lays out and writes its files without a GUI application: text measured and
// fonts embedded from the font files give the bytes that a process with one writes.
TEST_F(Export, PdfAndTextWithoutAGuiApplicationAreTheSame)
{
    const QStringList names{QStringLiteral("anexo19.pdf"), QStringLiteral("anexo19.txt")};
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A cache folder of its own makes the probe compute its font programs itself, rather than
    // reusing those cached by this process.
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("probe-cache"))); // its own font programs
    probe.setProcessEnvironment(env);
    // The probe writes the same two files with a "core-" prefix. It gets 60 seconds because it
    // lays out the report from scratch.
    probe.start(QStringLiteral(TCECV_CORE_PROBE), {path(QStringLiteral("core-") + names[0]), path(QStringLiteral("core-") + names[1])});
    ASSERT_TRUE(probe.waitForFinished(60000));
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    for (const QString& name : names) {
        sample.report.exportTo(path(name));
        QFile gui(path(name)), core(path(QStringLiteral("core-") + name));
        ASSERT_TRUE(gui.open(QIODevice::ReadOnly) && core.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray bytes = gui.readAll();
        EXPECT_FALSE(bytes.isEmpty());
        // The files must match byte for byte, not just in content.
        EXPECT_TRUE(core.readAll() == bytes) << name.toStdString();
    }
}

// The emblem's samples and the font programs are kept between runs: a run that finds them
// writes the very file that a run computing them wrote, and a damaged entry is computed again.
TEST_F(Export, PdfIsTheSameWithAnEmptyAWarmAndADamagedRenderCache)
{
    const QByteArray oldCache = qgetenv("XDG_CACHE_HOME");
    // Pointing the cache at an empty temporary folder makes the first export start cold; the old
    // value is put back at the end.
    qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toLocal8Bit());
    auto bytesOf = [&](const QString& name) {
        sample.report.exportTo(path(name));
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray cold = bytesOf(QStringLiteral("cold.pdf"));
    const QDir entries(path(QStringLiteral("cache/tcecv/render")));
    // After one export the cache holds exactly one image entry, the emblem's samples.
    const QStringList images = entries.entryList({QStringLiteral("image-*.bin")});
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(bytesOf(QStringLiteral("warm.pdf")), cold);
    QFile entry(entries.filePath(images[0]));
    ASSERT_TRUE(entry.open(QIODevice::ReadWrite));
    // Overwriting the entry's last byte leaves a damaged entry in place for the next export.
    entry.seek(entry.size() - 1);
    entry.write("\x7f");
    entry.close();
    // The damaged entry must be computed again; if it were reused, the bytes would differ from the
    // cold file.
    EXPECT_EQ(bytesOf(QStringLiteral("damaged.pdf")), cold);
    if (oldCache.isNull()) qunsetenv("XDG_CACHE_HOME");
    else qputenv("XDG_CACHE_HOME", oldCache);
}

TEST_F(Export, PdfEncodedDuringLayoutIsTheSameFileAndFreesThePages)
{
    // Four hundred rows give more than five pages, enough to reach the failing fourth page below.
    SampleReport longer{400};
    const Document whole = longer.report.run();
    ASSERT_GT(whole.pageCount(), 5);
    PdfExporter::write(whole, path(QStringLiteral("after.pdf")));

    // prepare returns an observer that run feeds page by page as layout produces them. write then
    // completes the file with the same observer, instead of encoding the whole document
    // afterwards.
    const std::unique_ptr<PageObserver> early = FileExport::prepare(FileFormat::Pdf);
    Document streamed = longer.report.run(early.get());
    FileExport::write(streamed, FileFormat::Pdf, path(QStringLiteral("during.pdf")), early.get());
    QFile after(path(QStringLiteral("after.pdf"))), during(path(QStringLiteral("during.pdf")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly) && during.open(QIODevice::ReadOnly));
    EXPECT_TRUE(after.readAll() == during.readAll());
    // Only the file needed the pages: the document keeps their count, the memory went back.
    EXPECT_EQ(streamed.pageCount(), whole.pageCount());
    // Once streamed, each page's items have been released, while the page count is kept.
    for (const Page& page : streamed.pages) EXPECT_TRUE(page.items.empty());

    // A layout failing half-way stops the encoding before its pages go.
    longer.report.hooks().onBeforePrint(QStringLiteral("detalhe"), [](HookContext& ctx) {
        if (ctx.pageNumber() == 4) throw ReportError(QStringLiteral("falha no meio"));
    });
    const std::unique_ptr<PageObserver> failing = FileExport::prepare(FileFormat::Pdf);
    EXPECT_THROW(longer.report.run(failing.get()), ReportError);
    // exportTo fails the same way and leaves no partial file behind.
    EXPECT_THROW(longer.report.exportTo(path(QStringLiteral("failed.pdf"))), ReportError);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("failed.pdf"))));
}

TEST_F(Export, LandscapeLegalPdfKeepsItsPageSize)
{
    sample.report.layout().paper = Paper::Legal;
    sample.report.layout().orientation = Orientation::Landscape;
    const QStringList files = sample.report.exportTo(path(QStringLiteral("legal.pdf")), FileFormat::Pdf);
    const QString info = run(QStringLiteral("pdfinfo"), {files[0]});
    // 1008 x 612 points is Legal turned sideways: 14 x 8.5 inches at 72 points per inch.
    EXPECT_TRUE(info.contains(QStringLiteral("1008 x 612 pts"))) << info.toStdString();
}

TEST_F(Export, PngOneFilePerPageAt96Dpi)
{
    const QStringList files = sample.report.exportTo(path(QStringLiteral("pagina.png")));
    // PNG export writes one file per page; the second takes the base name with "_2" added.
    ASSERT_EQ(files, (QStringList{path(QStringLiteral("pagina.png")), path(QStringLiteral("pagina_2.png"))}));
    for (const QString& f : files) {
        QImage img(f);
        ASSERT_FALSE(img.isNull());
        // 816 x 1056 pixels is Letter, 8.5 x 11 inches, at 96 dpi. Images use an 8-bit palette.
        // The bottom centre is white, and the top-left corner, where the emblem sits, is not.
        EXPECT_EQ(img.size(), QSize(816, 1056));
        EXPECT_EQ(img.format(), QImage::Format_Indexed8);
        EXPECT_EQ(img.pixelColor(408, 1000), QColor(Qt::white));
        EXPECT_NE(img.pixelColor(60, 60), QColor(Qt::white)); // emblem
    }
}

TEST_F(Export, PlainTextOnTheDotMatrixGrid)
{
    const Document doc = sample.report.run();
    const QString text = TextExporter::toText(doc);
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // Setting DUMP_TEXT prints the whole text to stderr for inspection.
    if (qEnvironmentVariableIsSet("DUMP_TEXT")) fprintf(stderr, "%s", text.toUtf8().constData());
    ASSERT_EQ(pages.size(), 2);
    const QStringList lines = pages[0].split(u'\n');
    // Header lines sit on their grid rows: "ANEXO TC-19" at (10 + 150 + 45) mm / 2.54, top row 10 mm / 4.23.
    ASSERT_GE(lines.size(), 3);
    // Columns are 2.54 mm wide (10 per inch) and rows 4.23 mm tall (6 per inch). 205 mm is 80.7
    // columns and the title ends at 81; the top of 10 mm falls on row 2.
    EXPECT_EQ(lines[2].indexOf(QStringLiteral("ANEXO TC-19")) + 11, 81);
    EXPECT_EQ(lines[2].indexOf(QStringLiteral("TRIBUNAL DE CONTAS")), 12);
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"1.234,56"); });
    ASSERT_NE(row, lines.end());
    // Right-aligned amounts end at the column of their box's right edge: (10 + 194) mm / 2.54.
    EXPECT_EQ(row->indexOf(QStringLiteral("1.234,56")) + 8, 80);
    EXPECT_TRUE(row->contains(QStringLiteral("02/03/2007 CREDOR 1 serviços")));
    // A long description wraps onto a following line of the same page.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("aquisição de material de expediente para as")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("escolas da rede municipal")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("TOTAL GERAL")));
    TextExporter::write(doc, path(QStringLiteral("a.txt")));
    QFile f(path(QStringLiteral("a.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The written file holds exactly the UTF-8 text of toText.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), text);
}

TEST_F(Export, XhtmlPagesLinkBackAndForward)
{
    const QStringList files = sample.report.exportTo(path(QStringLiteral("anexo.html")));
    ASSERT_EQ(files.size(), 2);
    QStringList pages;
    for (const QString& f : files) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        pages << QString::fromUtf8(file.readAll());
        // Reading each page to the end with QXmlStreamReader checks it is well-formed XML, as
        // XHTML must be.
        QXmlStreamReader xml(pages.last());
        while (!xml.atEnd()) xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    }
    // The first page has a forward link but only a plain span for "<<", having no page before it;
    // the second page links back to the base file name.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("<a href=\"anexo_2.html\">&gt;&gt;</a>")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("<span>&lt;&lt;</span>")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("<a href=\"anexo.html\">&lt;&lt;</a>")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("TRIBUNAL DE CONTAS")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("position:absolute")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("data:image/png;base64,")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("TOTAL GERAL")));
}

TEST_F(Export, SpreadsheetCellsHoldAmountsAsNumbers)
{
    const QStringList files = sample.report.exportTo(path(QStringLiteral("anexo.xlsx")));
    ASSERT_EQ(files.size(), 1);
    // unzip -p prints one entry of the workbook to standard output.
    const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), files[0], QStringLiteral("xl/worksheets/sheet1.xml")});
    const QString strings = run(QStringLiteral("unzip"), {QStringLiteral("-p"), files[0], QStringLiteral("xl/sharedStrings.xml")});
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>1234.56</v>"))) << sheet.left(2000).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>320.06</v>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<v>-30</v>")));
    EXPECT_TRUE(strings.contains(QStringLiteral("TOTAL GERAL")));
    // The "<" after "CREDOR 1" makes the string end there, so a longer name does not match.
    EXPECT_TRUE(strings.contains(QStringLiteral("CREDOR 1<")));
    // The formatted "1.234,56" must not appear among the strings, showing the amount went into a
    // number cell.
    EXPECT_FALSE(strings.contains(QStringLiteral("1.234,56")));
}

struct AmountCase {
    const char* text;
    bool ok;
    double value;
};

class AmountText : public ::testing::TestWithParam<AmountCase> {};

// Only the return value and, when it is true, the parsed value are checked; the third argument is
// not checked.
TEST_P(AmountText, RecognisesPrintedAmounts)
{
    double v = 0;
    int d = 0;
    EXPECT_EQ(XlsxExporter::parseAmount(QString::fromUtf8(GetParam().text), v, d), GetParam().ok);
    if (GetParam().ok) {
        EXPECT_DOUBLE_EQ(v, GetParam().value);
    }
}

// A leading blank and minus are accepted, as in a negative mask section. "00123", a date, a word
// and "1.2,3" are all rejected.
INSTANTIATE_TEST_SUITE_P(Cases, AmountText, ::testing::Values(
    AmountCase{"1.234,56", true, 1234.56}, AmountCase{" -1.234,56", true, -1234.56}, AmountCase{"0,00", true, 0},
    AmountCase{"6,5", true, 6.5}, AmountCase{"00123", false, 0}, AmountCase{"31/03/2007", false, 0},
    AmountCase{"TOTAL", false, 0}, AmountCase{"1.2,3", false, 0}));

// A .rel export is reloaded and compared page by page: texts, item counts, and the position and
// kind of each page's last item.
TEST_F(Export, ArchiveReopensTheSameDocument)
{
    const Document doc = sample.report.run();
    const QString file = path(QStringLiteral("anexo.rel"));
    ASSERT_EQ(sample.report.exportTo(file), QStringList{file});
    const Document back = ReportArchive::load(file);
    ASSERT_EQ(back.pageCount(), doc.pageCount());
    EXPECT_EQ(back.pageWidth, doc.pageWidth);
    EXPECT_EQ(back.images, doc.images);
    for (int i = 0; i < doc.pageCount(); ++i) {
        EXPECT_EQ(back.pageTexts(i), doc.pageTexts(i));
        ASSERT_EQ(back.pages[size_t(i)].items.size(), doc.pages[size_t(i)].items.size());
        const Primitive& a = back.pages[size_t(i)].items.back();
        const Primitive& b = doc.pages[size_t(i)].items.back();
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(int(a.kind), int(b.kind));
    }
}

// A file that is not an archive, a missing file, an unknown extension and a missing directory each
// raise ReportError.
TEST_F(Export, FailuresRaiseReportErrors)
{
    QFile junk(path(QStringLiteral("junk.rel")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an archive");
    junk.close();
    EXPECT_THROW(ReportArchive::load(junk.fileName()), ReportError);
    EXPECT_THROW(ReportArchive::load(path(QStringLiteral("missing.rel"))), ReportError);
    EXPECT_THROW(sample.report.exportTo(path(QStringLiteral("a.doc"))), ReportError);
    EXPECT_THROW(sample.report.exportTo(path(QStringLiteral("no/such/dir/a.txt"))), ReportError);
}

} // namespace
