// tcecv-demo DIR [--year Y] [--scale N] [--seed S] [--force]
// Creates DIR/Vorp.ini and DIR/ARQ<Y>/VORP<Y>.FDB with a synthetic municipality.
#include "DemoGenerator.h"
#include "platform/db/DbError.h"
#include <QElapsedTimer>
#include <QString>
#include <cstdio>
#include <exception>

namespace {

// Prints the usage text to stderr, filling in the generator's default year and seed. It returns
// exit code 2, which every argument error in main passes back.
int usage()
{
    std::fprintf(stderr, "uso: tcecv-demo DIR [--year Y] [--scale N] [--seed S] [--force]\n"
                         "  --year Y   exercício, padrão %d\n"
                         "  --scale N  porte do município (1 para testes, 100 para medições), padrão 1\n"
                         "  --seed S   semente dos dados, padrão %llu\n"
                         "  --force    substitui um banco de dados existente\n",
                 tcecv::demo::DemoGenerator::kDefaultYear,
                 static_cast<unsigned long long>(tcecv::demo::DemoGenerator::kDefaultSeed));
    return 2;
}

// Parses the text as an unsigned whole number through QString; anything else returns false and
// stores 0.
bool number(const char *text, qulonglong &out)
{
    bool ok = false;
    out = QString::fromLocal8Bit(text).toULongLong(&ok);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QString dir;
    qulonglong year = tcecv::demo::DemoGenerator::kDefaultYear, scale = 1, seed = tcecv::demo::DemoGenerator::kDefaultSeed;
    bool force = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // The three numeric options share one parsing path: target points at the variable the next
        // argument fills, or is null for any other argument.
        qulonglong *target = arg == QLatin1String("--year") ? &year
            : arg == QLatin1String("--scale")               ? &scale
            : arg == QLatin1String("--seed")                ? &seed
                                                            : nullptr;
        if (target) {
            // The value is taken by pre-incrementing i, so "--year 2024" uses two slots; a missing
            // or non-numeric value ends with the usage exit.
            if (i + 1 >= argc || !number(argv[++i], *target))
                return usage();
        } else if (arg == QLatin1String("--force")) {
            force = true;
        } else if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) {
            usage();
            return 0;
        } else if (arg.startsWith(QLatin1Char('-')) || !dir.isEmpty()) {
            // Only one positional DIR is accepted; a second one, or any unknown dash option, is an
            // error.
            return usage();
        } else {
            dir = arg;
        }
    }
    // Ranges are checked on the 64-bit values before they are narrowed to int, so --scale 100001
    // is rejected rather than passed on.
    if (dir.isEmpty() || year < 1900 || year > 9999 || scale < 1 || scale > 100000)
        return usage();

    tcecv::demo::DemoGenerator generator(dir, int(year), int(scale), seed);
    generator.setForce(force);
    // Percentages are shown only from scale 5 up, and "\r" rewrites them on one line.
    const bool showProgress = scale >= 5;
    QElapsedTimer timer;
    timer.start();
    try {
        generator.run([&](int percent) {
            if (showProgress) {
                std::fprintf(stderr, "\r%3d%%", percent);
                std::fflush(stderr);
            }
        });
    } catch (const tcecv::db::DbError &e) {
        // When progress was shown, a newline first ends the percentage line.
        std::fprintf(stderr, "%stcecv-demo: %s\n", showProgress ? "\n" : "", e.what());
        // A DbError carries the statement that failed, and it is printed when present.
        if (!e.statement().isEmpty())
            std::fprintf(stderr, "comando: %s\n", e.statement().toLocal8Bit().constData());
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%stcecv-demo: %s\n", showProgress ? "\n" : "", e.what());
        return 1;
    }
    if (showProgress)
        std::fprintf(stderr, "\n");
    // Row counts are summed over every generated table for the summary; the count for each table
    // is listed after it.
    qint64 total = 0;
    for (const auto &[table, rows] : generator.rows())
        total += rows;
    std::printf("Criados %s\n         %s\n", generator.iniPath().toLocal8Bit().constData(),
                generator.databasePath().toLocal8Bit().constData());
    std::printf("Exercício %d, porte %d: %lld linhas em %.1f s\n", generator.year(), generator.scale(),
                static_cast<long long>(total), double(timer.elapsed()) / 1000.0);
    for (const auto &[table, rows] : generator.rows())
        std::printf("  %-18s %lld\n", table.toLocal8Bit().constData(), static_cast<long long>(rows));
    return 0;
}
