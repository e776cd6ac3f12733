/*
 * Tests the editing cycle of ClientDataset on a four-field fixture. Rows go in through add, which
 * appends and posts. The tests check where insert and append place rows, how state moves between
 * Browse, Insert and Edit, when AfterInsert runs, how an index orders rows with nulls and ties and
 * moves the cursor after a post, and how text is ordered, filtered and located.
 */
#include "Rows.h"
#include "platform/dataset/DatasetError.h"
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::column;

namespace {

// The shape of the annex-09 working file: month, group, line and text.
class Editing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.addField(FieldDef::integer(QStringLiteral("MES")));
        ds.addField(FieldDef::integer(QStringLiteral("GRUPO")));
        ds.addField(FieldDef::integer(QStringLiteral("LINHA")));
        ds.addField(FieldDef::string(QStringLiteral("NOME"), 70));
        ds.createDataSet();
    }
    // linha is a QVariant so that an empty one leaves LINHA null.
    void add(int mes, int grupo, QVariant linha, const QString &nome)
    {
        ds.append();
        ds.fieldByName(QStringLiteral("MES")).setAsInteger(mes);
        ds.fieldByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
        ds.fieldByName(QStringLiteral("LINHA")).setValue(linha);
        ds.fieldByName(QStringLiteral("NOME")).setAsString(nome);
        ds.post();
    }
    QStringList names() { return column(ds, QStringLiteral("NOME")); }
    ClientDataset ds;
};

} // namespace

TEST_F(Editing, InsertGoesBeforeTheCurrentRowAndAppendAtTheEnd)
{
    add(1, 1, 1, QStringLiteral("a"));
    add(1, 1, 2, QStringLiteral("c"));
    ds.locate(QStringLiteral("NOME"), QStringLiteral("c"));
    // insert puts the new row before the current one ("c"), and after the post the cursor stays on
    // it at position 2.
    ds.insert();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("b"));
    ds.post();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("b"));
    EXPECT_EQ(ds.recNo(), 2);
    ds.first();
    ds.insert();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("0"));
    ds.post();
    // append always adds at the end, whatever the current row is.
    add(1, 1, 3, QStringLiteral("d"));
    EXPECT_EQ(names(), (QStringList{"0", "a", "b", "c", "d"}));
}

TEST_F(Editing, ManyInsertsAtOnePlaceKeepTheirOrder)
{
    add(1, 1, 1, QStringLiteral("first"));
    add(1, 1, 2, QStringLiteral("last"));
    QStringList expected{"first"};
    for (int i = 0; i < 40; ++i) {
        // Each pass locates "last" again and inserts before it, so the new rows keep the order in
        // which they were made: 0 to 39.
        ds.locate(QStringLiteral("NOME"), QStringLiteral("last"));
        ds.insert();
        ds.fieldByName(QStringLiteral("NOME")).setAsString(QString::number(i));
        ds.post();
        expected << QString::number(i);
    }
    expected << "last";
    EXPECT_EQ(names(), expected);
}

TEST_F(Editing, StateFollowsTheEditCycle)
{
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    ds.append();
    EXPECT_EQ(ds.state(), DatasetState::Insert);
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("descartada"));
    // Cancelling a row that was never posted drops it and leaves the dataset empty.
    ds.cancel();
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_TRUE(ds.isEmpty());

    add(3, 1, 1, QStringLiteral("original"));
    ds.edit();
    EXPECT_EQ(ds.state(), DatasetState::Edit);
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("mudada"));
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("mudada"));
    ds.cancel();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("NOME")).asString(), QStringLiteral("original"));

    // Moving away posts a pending edit.
    ds.edit();
    ds.fieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("gravada"));
    // Moving the cursor while in Edit posts the change instead of dropping it.
    ds.first();
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    EXPECT_EQ(names(), QStringList{"gravada"});
}

TEST_F(Editing, AfterInsertFillsTheNewRow)
{
    int calls = 0;
    // The callback runs for both append and insert, and its value is visible before the post.
    ds.setAfterInsert([&](ClientDataset &d) {
        ++calls;
        d.fieldByName(QStringLiteral("MES")).setAsInteger(7);
    });
    ds.append();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("MES")).asInteger(), 7);
    ds.post();
    ds.insert();
    ds.post();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(column(ds, QStringLiteral("MES")), (QStringList{"7", "7"}));
}

// Null LINHA sorts before 2, and the two rows with equal keys (1, 3, 2) keep their insertion
// order.
TEST_F(Editing, IndexOrdersAscendingNullsFirstTiesInInsertionOrder)
{
    add(2, 1, 1, QStringLiteral("m2 g1 l1"));
    add(1, 3, 2, QStringLiteral("m1 g3 l2 first"));
    add(1, 3, QVariant(), QStringLiteral("m1 g3 sem linha"));
    add(1, 1, 5, QStringLiteral("m1 g1 l5"));
    add(1, 3, 2, QStringLiteral("m1 g3 l2 second"));
    ds.clearIndexDefs();
    ds.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("MES;GRUPO;LINHA"));
    ds.setIndexName(QStringLiteral("INDICE"));
    const QStringList indexed{"m1 g1 l5", "m1 g3 sem linha", "m1 g3 l2 first", "m1 g3 l2 second", "m2 g1 l1"};
    EXPECT_EQ(names(), indexed);

    // A posted row takes its place in the index; the cursor follows it.
    ds.setRecNo(5);
    ds.edit();
    ds.fieldByName(QStringLiteral("MES")).setAsInteger(0);
    ds.post();
    EXPECT_EQ(ds.recNo(), 1);
    add(1, 3, 1, QStringLiteral("m1 g3 l1"));
    // (1, 3, 1) sorts after the null-LINHA row and before the LINHA 2 rows, which puts it at
    // position 4.
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_EQ(names(), (QStringList{"m2 g1 l1", "m1 g1 l5", "m1 g3 sem linha", "m1 g3 l1", "m1 g3 l2 first", "m1 g3 l2 second"}));

    // No index: insertion order again.
    ds.setIndexName(QString());
    // Without the index the rows go back to insertion order, and the edited row keeps its original
    // first place.
    EXPECT_EQ(names(), (QStringList{"m2 g1 l1", "m1 g3 l2 first", "m1 g3 sem linha", "m1 g1 l5", "m1 g3 l2 second", "m1 g3 l1"}));
}

TEST_F(Editing, UnknownIndexFieldIsRefused)
{
    ds.addIndexDef(QStringLiteral("INDICE"), QStringLiteral("MES;NADA"));
    // The index refers to a field that does not exist, so setIndexName throws and the index name
    // stays empty.
    EXPECT_THROW(ds.setIndexName(QStringLiteral("INDICE")), DatasetError);
    EXPECT_EQ(ds.indexName(), QString());
}

TEST_F(Editing, TextIndexOrdersAsReadersExpect)
{
    for (const char *n : {"Zeca", "Ágata", "abel", "Abel", "Bruno", "ação", "acao"})
        add(1, 1, 1, QString::fromUtf8(n));
    ds.setIndexFieldNames(QStringLiteral("NOME"));
    // "acao" is inserted after "ação" but sorts before it, and "Ágata" sorts among the A names
    // before "Bruno".
    EXPECT_EQ(names(), (QStringList{"abel", "Abel", "acao", "ação", "Ágata", "Bruno", "Zeca"}));
    // The filter compares with the same ordering as the index, so "Ágata" counts as less than 'B'.
    ds.setFilter(QStringLiteral("NOME < 'B'"));
    ds.setFiltered(true);
    EXPECT_EQ(names(), (QStringList{"abel", "Abel", "acao", "ação", "Ágata"}));
    EXPECT_TRUE(ds.locate(QStringLiteral("NOME"), QStringLiteral("ação")));
    EXPECT_EQ(ds.recNo(), 4) << "locate matches exactly, accents and case included";
}
