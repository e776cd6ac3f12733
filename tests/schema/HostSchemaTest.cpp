// The host schema builds on a fresh database and keeps the structural rules
// that the reports' SQL relies on.
#include "HostDatabase.h"
#include "ResultRows.h"
#include "db/HostSchema.h"
#include <gtest/gtest.h>

using tcecv::testing::HostDatabase;
using tcecv::testing::resultRows;

namespace {

// Fixture for catalogue checks. Every test reads system tables of the shared database that holds
// no fixture.
class HostSchemaTest : public ::testing::Test {
protected:
    // Each result row comes back as one string with its cells joined by '|'.
    static std::vector<std::string> rows(const QString &sql)
    {
        return resultRows(HostDatabase::shared().connection(), sql);
    }
};

TEST_F(HostSchemaTest, ScriptsAreEmbeddedInCreationOrder)
{
    const auto scripts = tcecv::hostdb::hostSchemaScripts();
    std::vector<std::string> names;
    for (const auto &s : scripts) {
        names.push_back(s.name.toStdString());
        EXPECT_FALSE(s.sql.trimmed().isEmpty()) << s.name.toStdString();
    }
    // The names must match in exactly this order, so an added, renamed or reordered script fails
    // here.
    EXPECT_EQ(names, (std::vector<std::string>{"01_functions.sql", "02_tables.sql", "03_views.sql",
                                               "04_procedures.sql"}));
}

TEST_F(HostSchemaTest, CreatesEveryHostObject)
{
    // Tables are the non-system relations without view BLR. The list is complete, so adding or
    // dropping a table must update it.
    EXPECT_EQ(rows("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                   "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL ORDER BY 1"),
              (std::vector<std::string>{
                  "BANCOS",     "CADCLI",    "CADCONV",   "CADDECRETO", "CADEST",   "CHEQORD",
                  "CONDIA",     "CONPLA",    "CVE1",      "CVS1",       "CV_OBS",   "DESALD",
                  "DESCON",     "DESDIS",    "DESFOR",    "DESPES",     "DESSUB",   "ICADREQ",
                  "ORDCAI",     "ORDPAG",    "PARAMORC",  "RATEIO_PAGAMENTO", "RECDIS", "RECEIT",
                  "RECTAB",     "REQUI",     "TABCATEC",  "TABORGAO",   "TABPROJATIV", "TABUNIDADE",
                  "VINCODIGO",  "VINGRUPO"}));
    // Views are the non-system relations that carry view BLR.
    EXPECT_EQ(rows("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                   "WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL ORDER BY 1"),
              (std::vector<std::string>{"VIEWDESDIS", "VIEWLIQ", "VIEWVAPAG"}));
    // Type 1 = selectable.
    EXPECT_EQ(rows("SELECT TRIM(RDB$PROCEDURE_NAME) || ':' || RDB$PROCEDURE_TYPE FROM RDB$PROCEDURES "
                   "WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"),
              (std::vector<std::string>{"CALCULA_SITUACAO:1", "DESPESA_NIVEL:1", "RECEITA_NIVEL:1",
                                        "VIEWVAPAG_ORDPG:1"}));
    // Only the four functions tested in HostFunctionsTest are user functions.
    EXPECT_EQ(rows("SELECT TRIM(RDB$FUNCTION_NAME) FROM RDB$FUNCTIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"),
              (std::vector<std::string>{"LTRIM", "RTRIM", "STRLEN", "SUBSTR"}));
}

// Counts every foreign key constraint in the database; the expected count is zero.
TEST_F(HostSchemaTest, HasNoForeignKeys)
{
    // Reports must cope with orphan codes, so the fixture must be able to hold them.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"),
              (std::vector<std::string>{"0"}));
}

// Lists every user column whose domain has field type 35. The expected result is empty.
TEST_F(HostSchemaTest, DatesAreDatesNotTimestamps)
{
    // 35 = TIMESTAMP: a period test "<= last day" would drop postings made later that day.
    EXPECT_EQ(rows("SELECT TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 AND F.RDB$FIELD_TYPE = 35"),
              std::vector<std::string>{});
}

// DISTINCT folds the same column across tables into one row. A column with a different type or
// length in some table would add a second row and fail. Field type 14 is CHAR, here with length 3.
TEST_F(HostSchemaTest, CodesHaveTheirTextTypes)
{
    // Vinculo codes are CHAR(3) everywhere (the code tree and the 6-character keys
    // concatenate them); codes matched with LIKE are VARCHAR, never padded CHAR.
    EXPECT_EQ(rows("SELECT DISTINCT TRIM(RF.RDB$FIELD_NAME) || ':' || F.RDB$FIELD_TYPE || ':' || "
                   "F.RDB$CHARACTER_LENGTH "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                   "WHERE R.RDB$SYSTEM_FLAG = 0 AND RF.RDB$FIELD_NAME IN ('VINGRUPO', 'VINCODIGO') ORDER BY 1"),
              (std::vector<std::string>{"VINCODIGO:14:3", "VINGRUPO:14:3"}));
    // Field type 37 is VARCHAR. Every listed name must have it in every user table that holds it.
    EXPECT_EQ(rows("SELECT DISTINCT TRIM(RF.RDB$FIELD_NAME) || ':' || F.RDB$FIELD_TYPE "
                   "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                   "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                   "WHERE R.RDB$SYSTEM_FLAG = 0 AND RF.RDB$FIELD_NAME IN "
                   "('BALCO', 'CATEC', 'CFPRO', 'CODRE', 'DISCRI', 'SUBFUNCAO', 'CONTA') ORDER BY 1"),
              (std::vector<std::string>{"BALCO:37", "CATEC:37", "CFPRO:37", "CODRE:37", "CONTA:37",
                                        "DISCRI:37", "SUBFUNCAO:37"}));
}

struct ForbiddenColumns {
    const char *source;
    // The entries are quoted and comma separated because the text is spliced verbatim into an IN
    // list.
    const char *columns; // SQL list of names the reports read unqualified from a joined source
};

// Inherits rows(), so each case queries the same shared database as the other schema tests.
class ForbiddenColumnsTest : public HostSchemaTest, public ::testing::WithParamInterface<ForbiddenColumns> {};

TEST_P(ForbiddenColumnsTest, SourceLacksColumnsThatWouldBeAmbiguous)
{
    const ForbiddenColumns c = GetParam();
    // Any name returned is a column the source has and a joined report must not find there. Views
    // work too, since their columns are listed in RDB$RELATION_FIELDS as well.
    EXPECT_EQ(rows(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                  "WHERE RDB$RELATION_NAME = '%1' AND RDB$FIELD_NAME IN (%2)")
                       .arg(QLatin1String(c.source), QLatin1String(c.columns))),
              std::vector<std::string>{});
}

// Each case names columns that a query in QuotedStatementsTest reads unqualified in a join. For
// example, DESDIS must lack VADEM because the contracts query reads VADEM bare while joining
// DESPES and DESDIS.
INSTANTIATE_TEST_SUITE_P(
    JoinedSources, ForbiddenColumnsTest,
    ::testing::Values(
        ForbiddenColumns{"DESDIS", "'VALOR','DTLAN','VADEM','TPEM','PKEMPA','DATAE','LICIT','VAPAG','DTPAG'"},
        ForbiddenColumns{"DESFOR", "'VADEM','TPEM','PKEMPA','LICIT'"},
        ForbiddenColumns{"VINCODIGO", "'DATAE'"},
        ForbiddenColumns{"VIEWVAPAG", "'EXTRA'"},
        ForbiddenColumns{"ORDPAG", "'ID'"},
        ForbiddenColumns{"RECDIS", "'VAREC','DTLAN','N1','N2','N3','N4','N5','N6','N7','NOME1','NOME2','NOME3',"
                                   "'NOME4','NOME5','NOME6','NOME7','ORCADA_ATUAL','MES','ATUAL','AGENCIA',"
                                   "'RECUR','BANCO','TITCO'"},
        ForbiddenColumns{"RECEIT", "'AGENCIA','RECUR','BANCO','TITCO'"},
        ForbiddenColumns{"CONPLA", "'AGENCIA','RECUR','BANCO'"},
        ForbiddenColumns{"DESCON", "'TITCO'"}));

} // namespace
