/*
 * Runs the vínculo filter against a test database. For ordinary input it must select the rows a
 * plain prefix match would, and quotes, comment markers or separators typed by a user must only
 * change the bound values, never the statement. The fixture holds DESPES with VARCHAR columns and
 * DESDIS with CHAR columns. keys() prepares a statement, binds the filter's values and collects
 * the first column as integers.
 */
#include "annex_frame/VinculoFilter.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"
#include <gtest/gtest.h>
#include <iterator>

using namespace tcecv::frame;
using tcecv::db::Query;
using tcecv::testing::TestDatabase;

namespace {

class VinculoFilterOnData : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &c = db.connection();
        c.executeImmediate(QStringLiteral("CREATE TABLE DESPES (PKEMP INTEGER NOT NULL, VINGRUPO VARCHAR(3), VINCODIGO VARCHAR(3))"));
        c.executeImmediate(QStringLiteral("CREATE TABLE DESDIS (FICHA INTEGER NOT NULL, VINGRUPO CHAR(3), VINCODIGO CHAR(3))"));
        Query ins(c);
        ins.prepare(QStringLiteral("INSERT INTO DESPES VALUES (:P, :G, :C)"));
        const struct {
            int pk;
            const char *g, *c;
        } rows[] = {{1, "001", "001"}, {2, "001", "002"}, {3, "002", "001"}, {4, "0_1", "001"},
                    {5, "0%1", "001"}, {6, "0'1", "003"}, {7, "011", "001"}, {8, "1", "1"}};
        // Rows 4 to 6 hold a literal '_', '%' and a quote in the group, and row 8 has
        // one-character values, so prefix matching and wildcard handling can be told apart.
        for (const auto &r : rows) {
            ins.bind(QStringLiteral("P"), r.pk);
            ins.bind(QStringLiteral("G"), QString::fromUtf8(r.g));
            ins.bind(QStringLiteral("C"), QString::fromUtf8(r.c));
            ins.exec();
        }
        // CHAR(3) stores '01' and '2' padded with blanks, which the union test relies on to check
        // matching on fixed-length columns.
        c.executeImmediate(QStringLiteral("INSERT INTO DESDIS VALUES (10, '01', '2')"));
        c.executeImmediate(QStringLiteral("INSERT INTO DESDIS VALUES (11, '012', '2')"));
    }

    QList<int> keys(const QString &sql, const VinculoFilter &filter)
    {
        Query q(db.connection());
        q.prepare(sql);
        // The statement text only carries placeholders, and the filter supplies their values by
        // name.
        filter.bindTo(q);
        q.exec();
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }

    TestDatabase db;
};

} // namespace

TEST_F(VinculoFilterOnData, SameRowsForCleanInputAndNoneForHostileInput)
{
    const struct {
        const char *group, *code;
        QList<int> expected;
    } cases[] = {
        {"", "", {1, 2, 3, 4, 5, 6, 7, 8}},
        {"0", "", {1, 2, 3, 4, 5, 6, 7}},
        {"001", "", {1, 2}},          // a full three-character prefix fits the pattern
        {" 001 ", "002", {2}},
        {"", "00", {1, 2, 3, 4, 5, 6, 7}},
        {"0_", "", {1, 2, 3, 4, 5, 6, 7}}, // typed wildcards stay wildcards
        {"0_1", "", {1, 2, 4, 5, 6, 7}},
        {"0%1", "", {1, 2, 4, 5, 6, 7}},
        {"0'", "", {6}},
        {"' OR '1'='1", "", {}},
        {"1'; DELETE FROM DESPES; --", "", {}},
        {"/*", "*/", {}},
        {"--", "", {}},
        {"999", "", {}},              // a prefix that matches nothing: an empty report
    };
    // A typed '_' or '%' still acts as a wildcard, so '0_1' also matches rows 4 and 5. A typed
    // quote is a plain character and matches only row 6. Texts such as "' OR '1'='1" return no
    // rows rather than every row or an error.
    for (const auto &c : cases) {
        const QString g = QString::fromUtf8(c.group), cd = QString::fromUtf8(c.code);
        // The appended text and the bound values come from two separate calls, so both must get
        // identical arguments.
        EXPECT_EQ(keys(QStringLiteral("SELECT PKEMP FROM DESPES") + DEVOLVE_FILTRO(QStringLiteral("DESPES"), g, cd).sql
                           + QStringLiteral(" ORDER BY 1"),
                       DEVOLVE_FILTRO(QStringLiteral("DESPES"), g, cd)),
                  c.expected)
            << c.group << "/" << c.code;
        // The AND form goes after an existing WHERE and must select the same rows as the WHERE
        // form.
        const VinculoFilter andForm = RETORNA_FILTRO(QStringLiteral("DESPES"), g, cd, FilterForm::And);
        // As the payment lists use it: right after the statement's text, "ORDER BY" with no blank.
        EXPECT_EQ(keys(QStringLiteral("SELECT PKEMP FROM DESPES WHERE PKEMP > 0") + andForm.sql
                           + QStringLiteral("ORDER BY 1"),
                       andForm),
                  c.expected)
            << c.group << "/" << c.code;
    }
    // An empty filter binds nothing, so a statement without placeholders runs unchanged.
    EXPECT_EQ(keys(QStringLiteral("SELECT COUNT(*) FROM DESPES"), {}), QList<int>{8});
}

TEST_F(VinculoFilterOnData, SharedParametersAcrossJoinsAndUnions)
{
    // Fixed-length columns and one filter per union branch: one value per parameter name.
    const VinculoFilter onDesdis = RETORNA_FILTRO(QStringLiteral("DESDIS"), QStringLiteral("01"), QStringLiteral("2"),
                                                  FilterForm::And);
    const QString branch = QStringLiteral("SELECT FICHA FROM DESDIS WHERE FICHA > 0") + onDesdis.sql;
    // Both union branches use the same placeholder names, and one value per name serves both, so
    // each row comes back twice. '01' matches the padded CHAR values of rows 10 and 11.
    EXPECT_EQ(keys(branch + QStringLiteral(" UNION ALL ") + branch + QStringLiteral(" ORDER BY 1"), onDesdis),
              (QList<int>{10, 10, 11, 11}));
    EXPECT_EQ(keys(QStringLiteral("SELECT FICHA FROM DESDIS WHERE FICHA > 0")
                       + RETORNA_FILTRO(QStringLiteral("DESDIS"), QStringLiteral("012"), QString(), FilterForm::And).sql,
                   RETORNA_FILTRO(QStringLiteral("DESDIS"), QStringLiteral("012"), QString(), FilterForm::And)),
              QList<int>{11});
}

TEST_F(VinculoFilterOnData, TypedTextsAsTheUsersTypeThem)
{
    auto &c = db.connection();
    // VARCHAR(20) leaves room for longer typed texts, backslashes and mixed case.
    c.executeImmediate(QStringLiteral("CREATE TABLE T (K INTEGER NOT NULL, VINGRUPO VARCHAR(20), VINCODIGO VARCHAR(20))"));
    Query ins(c);
    ins.prepare(QStringLiteral("INSERT INTO T VALUES (:K, :G, '1')"));
    const char *values[] = {"001", "0011", "011", "0_1", "o'brien", "O'BRIEN", "a\\b", "ab", "a%b", "a\\\\b"};
    for (int k = 1; k <= int(std::size(values)); ++k) {
        ins.bind(QStringLiteral("K"), k);
        ins.bind(QStringLiteral("G"), QString::fromUtf8(values[k - 1]));
        ins.exec();
    }
    const struct {
        const char *typed;
        QList<int> expected;
    } cases[] = {
        {"00%", {1, 2}},
        {"0_1", {1, 2, 3, 4}},
        {"o'brien", {5}},       // a quote is a plain character (and the match keeps its case)
        {"a\\b", {7}},          // so is a backslash: neither "ab" nor "a%b" nor a doubled one
        {"a%", {7, 8, 9, 10}},
        {"a\\\\", {10}},
        {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    // The match keeps its case, so 'o'brien' skips row 6. A typed backslash is a plain character:
    // 'a\b' finds only row 7, and two backslashes find only row 10. An empty text adds no filter.
    for (const auto &t : cases) {
        const VinculoFilter f = RETORNA_FILTRO(QStringLiteral("T"), QString::fromUtf8(t.typed), QString(), FilterForm::Where);
        EXPECT_EQ(keys(QStringLiteral("SELECT K FROM T") + f.sql + QStringLiteral(" ORDER BY 1"), f), t.expected) << t.typed;
    }
}
