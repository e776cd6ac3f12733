// Lays out the sample report and writes the files given as arguments under a core application
// only, as the batch program runs.
#include "SampleReport.h"
#include <QCoreApplication>
#include <cstdio>
#include <exception>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    tcecv::report::test::SampleReport sample{60};
    try {
        for (const QString& file : app.arguments().mid(1)) sample.report.exportTo(file);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
