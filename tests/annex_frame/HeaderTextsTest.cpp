/*
 * Checks the Portuguese header texts: the month names, the 'Month/year' label with its range
 * check, the upper-cased place with a long date, the two place-and-date forms, and which entity
 * name is shown. Each test compares exact strings, so any change of accent, padding or case in the
 * producing code fails here.
 */
#include "annex_frame/HeaderTexts.h"
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tcecv::frame;

TEST(HeaderTexts, MonthNamesAndLabel)
{
    const QStringList expected = {QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                                  QStringLiteral("Abril"), QStringLiteral("Maio"), QStringLiteral("Junho"),
                                  QStringLiteral("Julho"), QStringLiteral("Agosto"), QStringLiteral("Setembro"),
                                  QStringLiteral("Outubro"), QStringLiteral("Novembro"), QStringLiteral("Dezembro")};
    EXPECT_EQ(MESES(), expected);
    EXPECT_EQ(monthLabel(6, QStringLiteral("2007")), QStringLiteral("Junho/2007"));
    EXPECT_EQ(monthLabel(3, QStringLiteral("2008")), QStringLiteral("Março/2008"));
    // Months are 1-based, so 0 and 13 must throw std::out_of_range rather than clamp to the
    // nearest name.
    EXPECT_THROW(monthLabel(0, QStringLiteral("2007")), std::out_of_range);
    EXPECT_THROW(monthLabel(13, QStringLiteral("2007")), std::out_of_range);
}

TEST(HeaderTexts, PlaceAndDate)
{
    EXPECT_EQ(datedPlaceText(QStringLiteral("São João do Sul"), QDate(2007, 6, 30)),
              QStringLiteral("SÃO JOÃO DO SUL, 30 de junho de 2007"));
    // The day is zero-padded to two digits ('01 de março'), and the month name is lower-case even
    // though the city is upper-cased.
    EXPECT_EQ(datedPlaceText(QStringLiteral("Corvália"), QDate(2008, 3, 1)),
              QStringLiteral("CORVÁLIA, 01 de março de 2008"));
    EXPECT_EQ(longDateText(QDate(2007, 6, 30)), QStringLiteral("sábado, 30 de junho de 2007"));
}

TEST(HeaderTexts, BothFormsAndTheEntityName)
{
    const QDate lastDay(2007, 3, 31), today(2008, 1, 15);
    // Dated folds the city and the period's last day into city and leaves date empty; DateLabel
    // keeps the city as typed and puts today's long date in date.
    const PlaceAndDate dated = placeAndDate(PlaceDateForm::Dated, QStringLiteral("Corvália"), lastDay, today);
    EXPECT_EQ(dated.city, QStringLiteral("CORVÁLIA, 31 de março de 2007"));
    EXPECT_EQ(dated.date, QString());
    const PlaceAndDate label = placeAndDate(PlaceDateForm::DateLabel, QStringLiteral("Corvália"), lastDay, today);
    EXPECT_EQ(label.city, QStringLiteral("Corvália"));
    EXPECT_EQ(label.date, QStringLiteral("terça-feira, 15 de janeiro de 2008"));

    const struct {
        const char *typed;
        bool shows;
        const char *expected;
    } cases[] = {{"01", true, "Recursos Próprios"}, {"", true, "Prefeitura"}, {" ", true, "Recursos Próprios"},
                 {"01", false, "Prefeitura"}};
    for (const auto &c : cases)
        EXPECT_EQ(entityNameText(QStringLiteral("Prefeitura"), QString::fromUtf8(c.typed),
                                 QStringLiteral("Recursos Próprios"), c.shows),
                  QString::fromUtf8(c.expected))
            << c.typed << c.shows;
}
