// Prints the layout time of a report whose one band holds many components (not a test):
// 1,000, 10,000 and 80,000 by default, or the counts given as arguments.
#include "platform/report/ComponentFactory.h"
#include "platform/report/MemoryPipeline.h"
#include "platform/report/Report.h"
#include <QGuiApplication>
#include <QElapsedTimer>
#include <cstdio>

using namespace tcecv::report;

namespace {

/// A title band of `count` components, four per line: a label, a field, a rule and a stretching
/// memo every so often, so that components below it shift.
ReportLayout layoutOf(int count)
{
    ReportLayout r;
    r.name = QStringLiteral("components");
    r.mainPipeline = QStringLiteral("dados");
    Band title = make::band(QStringLiteral("titulo"), BandKind::Title, 0);
    title.components.reserve(size_t(count));
    const double row = 4.5;
    for (int i = 0; i < count; ++i) {
        const double y = (i / 4) * row;
        const QString name = QStringLiteral("c%1").arg(i);
        switch (i % 4) {
        case 0: title.components.push_back(make::label(name, 0, y, 40, 4, QStringLiteral("Linha %1").arg(i / 4))); break;
        case 1:
            title.components.push_back(make::dataText(name, 42, y, 40, 4, QStringLiteral("dados"), QStringLiteral("V"),
                                                      QStringLiteral("#,0.00;-#,0.00"), HAlign::Right));
            break;
        case 2: title.components.push_back(make::hLine(name, 0, y + 4.2, 180)); break;
        default: {
            Component memo = make::memo(name, 84, y, 90, 4, QStringLiteral("dados"), QStringLiteral("T"));
            memo.stretch = i % 400 == 3;
            title.components.push_back(memo);
        }
        }
    }
    title.height = (count / 4 + 1) * row;
    r.title = title;
    r.detail = make::band(QStringLiteral("det"), BandKind::Detail, 0);
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QList<int> counts;
    for (int i = 1; i < argc; ++i) counts << QString::fromLocal8Bit(argv[i]).toInt();
    if (counts.isEmpty()) counts = {1000, 10000, 80000};
    MemoryPipeline data(QStringLiteral("dados"), {"V", "T"});
    data.addRow({1234.56, QStringLiteral("texto que ocupa mais de uma linha quando a caixa estica com ele, "
                                         "como as observações dos anexos")});
    for (int count : counts) {
        Report report(layoutOf(count));
        report.addPipeline(&data);
        QElapsedTimer t;
        t.start();
        const Document doc = report.run();
        const double seconds = t.elapsed() / 1000.0;
        std::printf("components %d: layout %.3f s, %d pages, %.1f us per component\n", count, seconds, doc.pageCount(),
                    seconds * 1e6 / count);
        std::fflush(stdout);
    }
    return 0;
}
