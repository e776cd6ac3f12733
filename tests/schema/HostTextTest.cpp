// Portuguese text goes into the single-byte host tables and comes back unchanged.
#include "HostDatabase.h"
#include "ResultRows.h"
#include "platform/db/Query.h"
#include <gtest/gtest.h>

using tcecv::testing::HostDatabase;
using tcecv::testing::resultRows;
using Rows = std::vector<std::string>;

namespace {

class HostTextTest : public ::testing::TestWithParam<const char *> {
protected:
    // One counter for all cases, so each case writes rows under its own key into the shared
    // database, where earlier rows stay.
    static int s_next;
};

int HostTextTest::s_next = 0;

TEST_P(HostTextTest, RoundTripsThroughVarcharAndTextBlob)
{
    const QString text = QString::fromUtf8(GetParam());
    HostDatabase &db = HostDatabase::shared();
    // Keys start at 1. The VINGRUPO key is 'T' plus two digits, so key 3 gives 'T03', the three
    // characters of that CHAR(3) column.
    const int key = ++s_next;
    tcecv::db::Query insert(db.connection());
    insert.prepare(QStringLiteral("INSERT INTO CV_OBS (INS, ANEXO, ANO, MES, OBS) VALUES ('13', :ANEXO, 2007, 3, :OBS)"));
    insert.bind(QStringLiteral("ANEXO"), QString::number(key));
    insert.bind(QStringLiteral("OBS"), text);
    insert.exec();
    tcecv::db::Query insertName(db.connection());
    insertName.prepare(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES (:K, :NOME)"));
    insertName.bind(QStringLiteral("K"), QStringLiteral("T%1").arg(key, 2, 10, QLatin1Char('0')));
    insertName.bind(QStringLiteral("NOME"), text);
    insertName.exec();
    // Both inserts are committed together before anything is read back.
    db.connection().commit();

    // The expected length counts the QString's UTF-16 units. For these words each accented letter
    // is one unit, so 'Março' must come back as 'Março|5'.
    const std::string expected = text.toStdString();
    EXPECT_EQ(resultRows(db.connection(), QStringLiteral("SELECT OBS FROM CV_OBS WHERE ANEXO = :ANEXO"),
                         {{"ANEXO", QString::number(key)}}),
              (Rows{expected}));
    // One character per letter: the text is stored in the database's single-byte charset.
    EXPECT_EQ(resultRows(db.connection(),
                         QStringLiteral("SELECT VINGRUPONOME || '|' || CHAR_LENGTH(VINGRUPONOME) FROM VINGRUPO "
                                        "WHERE VINGRUPO = :K"),
                         {{"K", QStringLiteral("T%1").arg(key, 2, 10, QLatin1Char('0'))}}),
              (Rows{expected + "|" + std::to_string(text.size())}));
}

INSTANTIATE_TEST_SUITE_P(Words, HostTextTest,
                         ::testing::Values("Março", "SAÚDE", "Não", "Não Existe Nenhuma Dotação Vinculada",
                                           "Rend. Aplicações Financeiras", "ÁÉÍÓÚ àâãç ÇÕÔ ü º ª"));

TEST(HostTextLiteralTest, AccentedLiteralsInStatementsAreStoredAsSent)
{
    HostDatabase &db = HostDatabase::shared();
    // load() sends the accented text inside the statement itself, not as a bound parameter, and
    // commits it.
    db.load(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'EXTRA - Desp. Patr. Previdenciárias');"));
    // The '_' wildcard stands for the accented letter, so the row matches only if that letter is
    // stored as one character. UPPER must also turn á into Á.
    EXPECT_EQ(resultRows(db.connection(), QStringLiteral("SELECT NOME, UPPER(NOME) FROM DESFOR WHERE NOME LIKE '%Previdenci_rias'")),
              (Rows{"EXTRA - Desp. Patr. Previdenciárias|EXTRA - DESP. PATR. PREVIDENCIÁRIAS"}));
}

} // namespace
