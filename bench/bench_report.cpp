// Prints layout and PDF figures for a synthetic 20,000-row report (not a test).
#include "platform/report/ComponentFactory.h"
#include "LayoutEngine.h"
#include "platform/report/MemoryPipeline.h"
#include "PdfExporter.h"
#include "PaintFont.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>

using namespace tcecv::report;

namespace {

// CPU time of the whole process across all its threads. It is reported next to wall time because
// the wall time moves with other load on the machine.
double cpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

// ru_maxrss is a high-water mark in KiB that never falls. Each reading is therefore the largest
// resident size so far, not the current one.
long peakKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Landscape layout. A 25 mm page header holds two labels, the page number and a rule. Each 4.5 mm
// detail row has two data fields, a memo and two right-aligned values between four vertical rules.
// Two groups follow, then a summary with grand totals and a 3 mm footer rule.
ReportLayout benchLayout()
{
    ReportLayout r;
    r.name = QStringLiteral("bench");
    r.mainPipeline = QStringLiteral("dados");
    r.orientation = Orientation::Landscape;
    r.pageHeader = make::band(QStringLiteral("cab"), BandKind::PageHeader, 25,
                              {make::label(QStringLiteral("t1"), 0, 0, 100, 5, QStringLiteral("TRIBUNAL DE CONTAS")),
                               make::label(QStringLiteral("t2"), 0, 5, 100, 5, QStringLiteral("ESTADO DE CORVÁLIA")),
                               make::pageNumber(QStringLiteral("pg"), 200, 0, 59, 5),
                               make::hLine(QStringLiteral("l1"), 0, 24, 259)});
    r.detail = make::band(QStringLiteral("det"), BandKind::Detail, 4.5,
                          {make::dataText(QStringLiteral("d1"), 1, 0.5, 20, 4, QStringLiteral("dados"), QStringLiteral("DATA")),
                           make::dataText(QStringLiteral("d2"), 22, 0.5, 50, 4, QStringLiteral("dados"), QStringLiteral("NOME")),
                           make::memo(QStringLiteral("d3"), 73, 0.5, 90, 4, QStringLiteral("dados"), QStringLiteral("OBJETO")),
                           make::dataText(QStringLiteral("d4"), 165, 0.5, 30, 4, QStringLiteral("dados"), QStringLiteral("V1"),
                                          QStringLiteral("#,0.00;-#,0.00"), HAlign::Right),
                           make::dataText(QStringLiteral("d5"), 197, 0.5, 30, 4, QStringLiteral("dados"), QStringLiteral("V2"),
                                          QStringLiteral("#,0.00;-#,0.00"), HAlign::Right),
                           make::vLine(QStringLiteral("g0"), 0, 0, 4.5), make::vLine(QStringLiteral("g1"), 72, 0, 4.5),
                           make::vLine(QStringLiteral("g2"), 164, 0, 4.5), make::vLine(QStringLiteral("g3"), 259, 0, 4.5)});
    // Each group breaks on the column of its own name. Its footer sums V1 and V2 with the group
    // name passed as the sum's last argument, while the summary's sums get none.
    for (const char* level : {"ORGAO", "UNIDADE"}) {
        const QString n = QString::fromLatin1(level);
        Group g;
        g.name = n;
        g.breakField = n;
        g.keepTogether = true;
        g.header = make::band(n + u'h', BandKind::GroupHeader, 5,
                              {make::dataText(n + QStringLiteral("hv"), 0, 0, 60, 4, QStringLiteral("dados"), n)});
        g.footer = make::band(n + u'f', BandKind::GroupFooter, 5,
                              {make::label(n + QStringLiteral("fl"), 0, 0, 60, 4, QStringLiteral("TOTAL ") + n),
                               make::sum(n + QStringLiteral("s1"), 165, 0, 30, 4, QStringLiteral("dados"), QStringLiteral("V1"),
                                         QStringLiteral("#,0.00;-#,0.00"), n),
                               make::sum(n + QStringLiteral("s2"), 197, 0, 30, 4, QStringLiteral("dados"), QStringLiteral("V2"),
                                         QStringLiteral("#,0.00;-#,0.00"), n)});
        r.groups.push_back(g);
    }
    r.summary = make::band(QStringLiteral("sum"), BandKind::Summary, 10,
                           {make::label(QStringLiteral("tg"), 0, 0, 60, 4, QStringLiteral("TOTAL GERAL")),
                            make::sum(QStringLiteral("S1"), 165, 0, 30, 4, QStringLiteral("dados"), QStringLiteral("V1"), QStringLiteral("#,0.00;-#,0.00")),
                            make::sum(QStringLiteral("S2"), 197, 0, 30, 4, QStringLiteral("dados"), QStringLiteral("V2"), QStringLiteral("#,0.00;-#,0.00"))});
    r.pageFooter = make::band(QStringLiteral("rod"), BandKind::PageFooter, 3, {make::hLine(QStringLiteral("f"), 0, 0, 259)});
    return r;
}

/// The same primitives drawn straight onto a QPdfWriter, as the reference for our renderer.
double bareWriter(const Document& doc, const QString& path)
{
    // Timing starts before the writer exists, so creating and finishing the file are both counted.
    QElapsedTimer t;
    t.start();
    QPdfWriter w(path);
    w.setResolution(1200);
    w.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF()));
    QPainter p(&w);
    // Converts millimetres to 1200 dpi device units, about 47.24 per mm. A value column at x = 165
    // mm lands near 7795 units.
    const double k = 1200 / 25.4;
    std::vector<QFont> fonts;
    // Fonts are converted once and looked up by each primitive's font index.
    for (const FontSpec& f : doc.fonts) fonts.push_back(paintFont(f));
    for (int i = 0; i < doc.pageCount(); ++i) {
        if (i) w.newPage();
        for (const Primitive& pr : doc.pages[size_t(i)].items) {
            // Only Text and Line primitives are drawn; any other kind is passed over. The text
            // baseline sits at 80% of the box height: for y = 0.5 and h = 4 it falls at 3.7 mm.
            if (pr.kind == PrimitiveKind::Text) {
                p.setFont(fonts[pr.font]);
                p.drawText(QPointF(pr.x * k, (pr.y + pr.h * 0.8) * k), pr.text);
            } else if (pr.kind == PrimitiveKind::Line) {
                p.drawLine(QPointF(pr.x * k, pr.y * k), QPointF((pr.x + pr.w) * k, (pr.y + pr.h) * k));
            }
        }
    }
    // Ending the painter completes the PDF, so the returned time covers the whole file.
    p.end();
    return t.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The row count comes from the first argument. A non-numeric argument converts to 0 rows.
    const int rows = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    MemoryPipeline data(QStringLiteral("dados"), {"ORGAO", "UNIDADE", "DATA", "NOME", "OBJETO", "V1", "V2"});
    // ORGAO changes every 2,000 rows and UNIDADE every 200, so 20,000 rows give 10 and 100 groups.
    // Dates cycle through 1 to 28 March. Every fifth OBJETO is long enough to wrap the memo. V2
    // runs from 0 down to -123.75 (i = 99) in each block of 100 rows.
    for (int i = 0; i < rows; ++i)
        data.addRow({i / 2000, i / 200, QDate(2007, 3, 1 + i % 28), QStringLiteral("CREDOR NÚMERO %1").arg(i),
                     i % 5 == 0 ? QStringLiteral("aquisição de material de consumo e de expediente para as escolas da "
                                                 "rede municipal de ensino, conforme processo %1").arg(i)
                                : QStringLiteral("serviços prestados"),
                     1000.0 + i * 0.01, -(i % 100) * 1.25});
    const ReportLayout layout = benchLayout();
    // Peak so far, taken before layout, as a baseline for the later readings.
    const long before = peakKb();
    QElapsedTimer t;
    t.start();
    double cpu0 = cpuSeconds();
    LayoutEngine engine(layout, {&data}, ReportHooks());
    Document doc = engine.run();
    const double layoutS = t.elapsed() / 1000.0;
    const double layoutCpu = cpuSeconds() - cpu0;
    const long afterLayout = peakKb();
    // The flag is read only as the second argument, so a row count must precede it.
    if (argc > 2 && QByteArray(argv[2]) == "--layout-only") {
        std::printf("rows %d, pages %d, layout %.3f s, peak %.1f MB\n", rows, doc.pageCount(), layoutS, afterLayout / 1024.0);
        return 0;
    }
    QTemporaryDir dir;
    t.restart();
    cpu0 = cpuSeconds();
    PdfExporter::write(doc, dir.filePath(QStringLiteral("bench.pdf")));
    const double pdfS = t.elapsed() / 1000.0;
    const double pdfCpu = cpuSeconds() - cpu0;
    // The bare writer's CPU time is taken outside the call, while its wall time is measured inside
    // bareWriter.
    cpu0 = cpuSeconds();
    const double bareS = bareWriter(doc, dir.filePath(QStringLiteral("bare.pdf")));
    const double bareCpu = cpuSeconds() - cpu0;
    std::printf("rows %d, pages %d\n", rows, doc.pageCount());
    std::printf("layout: %.3f s (target <= 1.5 s)\n", layoutS);
    std::printf("layout + PDF: %.3f s (PDF alone %.3f s, target <= 2.5 s)\n", layoutS + pdfS, pdfS);
    // A ratio above 1 means the exporter took longer than drawing the same primitives straight
    // onto QPdfWriter.
    std::printf("bare QPdfWriter: %.3f s, ratio %.2f (target <= 1.3)\n", bareS, pdfS / bareS);
    std::printf("CPU time (the machine is shared): layout %.3f s, PDF %.3f s, bare %.3f s, ratio %.2f\n",
                layoutCpu, pdfCpu, bareCpu, pdfCpu / bareCpu);
    std::printf("peak memory: %.1f MB at start, %.1f MB after layout, %.1f MB after PDF (target <= 300 MB)\n",
                before / 1024.0, afterLayout / 1024.0, peakKb() / 1024.0);
    return 0;
}
