/*
 * Tests DatasetTableModel as a Qt item model over a live ClientDataset. The fixture builds the
 * model from three DatasetColumn entries of field name, header title and a flag, which the
 * editability checks show marks a column read-only. Reads go through data() with display or edit
 * role, the row count follows the dataset's filter, and setData converts typed text into the field
 * through an edit and a post, calling the beforePost callback and emitting rowEdited, or emitting
 * editFailed when the text will not convert.
 */
#include "Support.h"
#include "platform/dataset/DatasetTableModel.h"
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using namespace tcecv::dataset::xmltest;

namespace {

class TableModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        fillSmall(ds);
        model = std::make_unique<DatasetTableModel>(
            ds, std::vector<DatasetColumn>{{QStringLiteral("MES"), QStringLiteral("Mês"), true},
                                           {QStringLiteral("NOME"), QStringLiteral("Nome"), true},
                                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), false}});
    }
    // Reads one cell through index() and data() as text, by default in the display role.
    QString text(int row, int column, int role = Qt::DisplayRole)
    {
        return model->data(model->index(row, column), role).toString();
    }
    ClientDataset ds;
    std::unique_ptr<DatasetTableModel> model;
};

} // namespace

TEST_F(TableModel, ShowsTheColumnsWithTitlesAndMoneyFormat)
{
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mês"));
    EXPECT_EQ(text(1, 1), QStringLiteral("Fevereiro"));
    // Row 1 holds 25000 scaled, which shows as 2,50 under the display format while the edit role
    // gives the bare value 2,5.
    EXPECT_EQ(text(1, 2), QStringLiteral("2,50"));
    EXPECT_EQ(text(1, 2, Qt::EditRole), QStringLiteral("2,5"));
    EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(model->flags(model->index(0, 2)) & Qt::ItemIsEditable);

    ds.setFilter(QStringLiteral("MES > 1"));
    ds.setFiltered(true);
    // The model follows the dataset's filter without being rebuilt: MES > 1 leaves Fevereiro and
    // Março.
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(text(0, 1), QStringLiteral("Fevereiro"));
}

TEST_F(TableModel, TypedAmountGoesThroughEditAndPost)
{
    int beforePost = 0;
    // The callback runs while the dataset is still in Edit state, that is, before the post.
    model->setBeforePost([&](ClientDataset &d) {
        ++beforePost;
        EXPECT_EQ(d.state(), DatasetState::Edit);
    });
    QSignalSpy edited(model.get(), &DatasetTableModel::rowEdited);
    // Typed text uses dots for thousands and a comma for decimals: "1.234,56" becomes 1234.56 ×
    // 10000 = 12345600, and a leading "R$ " is accepted.
    const struct { const char *typed; qint64 scaled; } cases[] = {
        {"1.234,56", 12345600}, {"1234,5", 12345000}, {"0,25", 2500}, {"-7", -70000}, {"R$ 2.000.000,01", 20000000100LL}};
    for (const auto &c : cases) {
        EXPECT_TRUE(model->setData(model->index(2, 2), QString::fromUtf8(c.typed))) << c.typed;
        // Record numbers start at 1, so record 3 is model row 2.
        ds.setRecNo(3);
        EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).asCurrency(), Currency::fromScaled(c.scaled)) << c.typed;
    }
    // One callback and one rowEdited signal per typed amount, and each edit ends posted, back in
    // Browse.
    EXPECT_EQ(beforePost, 5);
    EXPECT_EQ(edited.count(), 5);
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    // setData returns false on a read-only column instead of writing it.
    EXPECT_FALSE(model->setData(model->index(2, 1), QStringLiteral("outro nome"))) << "read-only column";
}

TEST_F(TableModel, ANonNumberIsRefusedWithAConversionError)
{
    QSignalSpy failed(model.get(), &DatasetTableModel::editFailed);
    // Rejected text returns false and reports the conversion message through editFailed.
    EXPECT_FALSE(model->setData(model->index(0, 2), QStringLiteral("abc")));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("'abc' is not a valid floating point value"));
    // The failed edit is not left open and the first row keeps its original 10000.
    EXPECT_EQ(ds.state(), DatasetState::Browse);
    ds.first();
    EXPECT_EQ(ds.fieldByName(QStringLiteral("VALOR")).asCurrency(), Currency::fromScaled(10000));
}
