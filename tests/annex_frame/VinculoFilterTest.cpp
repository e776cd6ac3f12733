/*
 * Checks the SQL text and the parameters of the vínculo filter without a database. It covers the
 * AND and WHERE forms, how the group and the code are trimmed and joined, that hostile text ends
 * up only in the bound values, how a typed prefix becomes a LIKE pattern, and that the table name
 * must be an identifier. G and C are the exact conditions expected for DESPES.
 */
#include "annex_frame/VinculoFilter.h"
#include <gtest/gtest.h>
#include <stdexcept>

using namespace tcecv::frame;

namespace {
// Each condition casts its parameter to VARCHAR(255) and declares backslash as the escape
// character, so any typed backslash has to be escaped in the pattern.
const QString G = QStringLiteral("DESPES.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(255)) ESCAPE '\\'");
const QString C = QStringLiteral("DESPES.VINCODIGO LIKE CAST(:VINCODIGO AS VARCHAR(255)) ESCAPE '\\'");
using Params = QList<QPair<QString, QString>>;
} // namespace

TEST(VinculoFilter, FormsAndJoining)
{
    const struct {
        const char *name;
        QString group, code;
        FilterForm form;
        QString sql;
        Params params;
    } cases[] = {
        {"group, AND form", QStringLiteral("01"), QString(), FilterForm::And, QStringLiteral(" AND ") + G,
         {{QStringLiteral("VINGRUPO"), QStringLiteral("01%")}}},
        {"both, AND form", QStringLiteral("01"), QStringLiteral("002"), FilterForm::And,
         QStringLiteral(" AND ") + G + QStringLiteral(" AND ") + C,
         {{QStringLiteral("VINGRUPO"), QStringLiteral("01%")}, {QStringLiteral("VINCODIGO"), QStringLiteral("002%")}}},
        {"both, WHERE form", QStringLiteral("01"), QStringLiteral("002"), FilterForm::Where,
         QStringLiteral(" WHERE ") + G + QStringLiteral(" AND ") + C,
         {{QStringLiteral("VINGRUPO"), QStringLiteral("01%")}, {QStringLiteral("VINCODIGO"), QStringLiteral("002%")}}},
        {"code only, WHERE form", QString(), QStringLiteral("3"), FilterForm::Where, QStringLiteral(" WHERE ") + C,
         {{QStringLiteral("VINCODIGO"), QStringLiteral("3%")}}},
        {"code only, AND form", QStringLiteral("   "), QStringLiteral("3"), FilterForm::And, QStringLiteral(" AND ") + C,
         {{QStringLiteral("VINCODIGO"), QStringLiteral("3%")}}},
        {"blanks around are dropped", QStringLiteral("  01 \t"), QStringLiteral("\t2 "), FilterForm::And,
         QStringLiteral(" AND ") + G + QStringLiteral(" AND ") + C,
         {{QStringLiteral("VINGRUPO"), QStringLiteral("01%")}, {QStringLiteral("VINCODIGO"), QStringLiteral("2%")}}},
        {"inner blanks stay", QStringLiteral("0 1"), QString(), FilterForm::And, QStringLiteral(" AND ") + G,
         {{QStringLiteral("VINGRUPO"), QStringLiteral("0 1%")}}},
        {"nothing typed, AND", QString(), QString(), FilterForm::And, QString(), {}},
        {"nothing typed, WHERE", QStringLiteral(" "), QStringLiteral(" "), FilterForm::Where, QString(), {}},
    };
    // Blanks and tabs around each text are dropped but inner ones stay, '%' is appended for a
    // prefix match, and a blank-only text counts as not typed. With nothing typed, both the SQL
    // and the parameters are empty.
    for (const auto &c : cases) {
        const VinculoFilter f = RETORNA_FILTRO(QStringLiteral("DESPES"), c.group, c.code, c.form);
        EXPECT_EQ(f.sql, c.sql) << c.name;
        EXPECT_EQ(f.parameters, c.params) << c.name;
        EXPECT_EQ(f.isEmpty(), c.params.isEmpty()) << c.name;
    }
    // DEVOLVE_FILTRO gives the WHERE form and RETORNA_FILTRO_RESUMO gives the AND form.
    EXPECT_EQ(DEVOLVE_FILTRO(QStringLiteral("DESPES"), QStringLiteral("1"), QString()).sql, QStringLiteral(" WHERE ") + G);
    EXPECT_EQ(RETORNA_FILTRO_RESUMO(QStringLiteral("DESPES"), QStringLiteral("1"), QString()).sql, QStringLiteral(" AND ") + G);
    // The table name qualifies the columns exactly as given.
    EXPECT_EQ(RETORNA_FILTRO(QStringLiteral("A"), QStringLiteral("1"), QString(), FilterForm::And).sql,
              QStringLiteral(" AND A.VINGRUPO LIKE CAST(:VINGRUPO AS VARCHAR(255)) ESCAPE '\\'"));
    // The empty table name only tells whether a filter is set.
    EXPECT_FALSE(RETORNA_FILTRO(QString(), QStringLiteral("1"), QString(), FilterForm::And).isEmpty());
    // The fragment ends with a quote, so text may follow it without a blank ("…'ORDER BY 1, 2, 3, 4").
    EXPECT_TRUE(RETORNA_FILTRO(QStringLiteral("DESPES"), QStringLiteral("1"), QStringLiteral("2"), FilterForm::Where)
                    .sql.endsWith(u'\''));
}

TEST(VinculoFilter, HostileTextNeverReachesTheSql)
{
    const QString hostile[] = {
        QStringLiteral("0'"), QStringLiteral("' OR '1'='1"), QStringLiteral("1'; DROP TABLE DESPES; --"),
        QStringLiteral("--"), QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral(":VINCODIGO"),
        QStringLiteral("\\"), QStringLiteral("\"x\""), QStringLiteral("a;b"), QStringLiteral("?"),
    };
    const QString both = QStringLiteral(" AND ") + G + QStringLiteral(" AND ") + C;
    // Whatever the typed text, the SQL is the same fixed pair of conditions. The text shows up
    // only at the start of the bound group value, with a leading backslash doubled.
    for (const QString &text : hostile) {
        const VinculoFilter f = RETORNA_FILTRO(QStringLiteral("DESPES"), text, text, FilterForm::And);
        EXPECT_EQ(f.sql, both) << text.toStdString();
        ASSERT_EQ(f.parameters.size(), 2);
        EXPECT_TRUE(f.parameters[0].second.startsWith(text.left(1) == QLatin1String("\\") ? QStringLiteral("\\\\") : text))
            << text.toStdString();
    }
}

TEST(VinculoFilter, WildcardsTypedStayWildcardsAndBackslashIsPlain)
{
    const struct {
        const char *typed, *pattern;
    } cases[] = {{"0%", "0%%"}, {"_1", "_1%"}, {"a\\b", "a\\\\b%"}, {"%_", "%_%"}, {"01", "01%"}, {"\\%", "\\\\%%"}};
    // Typed '%' and '_' stay wildcards, a backslash is doubled, and a '%' is appended. A run of
    // 1000 backslashes must still produce a pattern that fits the 255-character cast.
    for (const auto &c : cases)
        EXPECT_EQ(likePrefixPattern(QString::fromUtf8(c.typed)), QString::fromUtf8(c.pattern)) << c.typed;
    // An absurdly long prefix stays within the cast, escapes included.
    EXPECT_LE(likePrefixPattern(QString(1000, u'\\')).size(), 255);
}

TEST(VinculoFilter, TableMustBeAnIdentifier)
{
    // A blank, a semicolon, a dot, a quote or a leading digit makes the table name throw
    // std::invalid_argument, while a lower-case name is accepted.
    for (const char *table : {"DESPES X", "DESPES;", "1A", "A.B", "A'"})
        EXPECT_THROW(RETORNA_FILTRO(QString::fromUtf8(table), QStringLiteral("1"), QString(), FilterForm::And),
                     std::invalid_argument)
            << table;
    EXPECT_NO_THROW(RETORNA_FILTRO(QStringLiteral("viewdesdis"), QStringLiteral("1"), QString(), FilterForm::And));
}

TEST(VinculoFilter, TrimTyped)
{
    // Trimming removes blanks and control characters such as tab, CR, LF and 0x01 at both ends,
    // but keeps the no-break space 0xA0.
    EXPECT_EQ(trimTyped(QStringLiteral(" \t\r\n01\x01 ")), QStringLiteral("01"));
    EXPECT_EQ(trimTyped(QStringLiteral("\xA0" "01")), QStringLiteral("\xA0" "01")); // only blanks and control characters
}
