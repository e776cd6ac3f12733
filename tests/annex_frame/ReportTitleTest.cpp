/*
 * Checks the title built from a window caption, a month and a year. The 'TCE-CV' prefix and a dash
 * after it disappear, an empty caption becomes 'Relatório', and month 0 leaves out the month and
 * the year.
 */
#include "annex_frame/ReportTitle.h"
#include <gtest/gtest.h>

using tcecv::frame::annexReportTitle;

namespace {

TEST(ReportTitle, AnnexAndMonthWithoutTheProgramsPrefix)
{
    const struct {
        const char *window;
        int month;
        const char *year, *title;
    } cases[] = {
        {"TCE-CV Anexo 19", 3, "2007", "Anexo 19 - Março/2007"},
        {"TCE-CV SAÚDE - ANEXO XIII", 12, "2005", "Saúde - Anexo XIII - Dezembro/2005"},
        {"TCE-CV SAÚDE - ANEXO XIII A", 1, "2006 ", "Saúde - Anexo XIII A - Janeiro/2006"},
        {"TCE-CV - SAÚDE - ANEXO XII", 6, "2007", "Saúde - Anexo XII - Junho/2007"},
        {"", 3, "2007", "Relatório - Março/2007"},
        {"TCE-CV Anexo 1", 0, "2007", "Anexo 1"}, // no month chosen: no month named
    };
    // Blanks after the year are dropped, as the '2006 ' case shows.
    for (const auto &c : cases)
        EXPECT_EQ(annexReportTitle(QString::fromUtf8(c.window), c.month, QString::fromUtf8(c.year)).toStdString(),
                  c.title)
            << c.window;
}

} // namespace
