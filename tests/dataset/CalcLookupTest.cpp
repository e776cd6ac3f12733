/*
 * Tests calculated, internally calculated and lookup fields of ClientDataset, and field handles
 * that outlive a reload. Each test defines its fields in code, calls createDataSet, fills rows
 * through addRow, and then checks the values read back after edits, filters, a save and load, or
 * closing the lookup source. The OnCalcFields callback checks state() to tell its passes apart.
 * Plain calculated fields are recomputed in CalcFields state on every read. Internally calculated
 * ones run in InternalCalc state once per posted row and are then stored. Lookup fields match
 * their key fields against another dataset each time they are read.
 */
#include "Rows.h"
#include "platform/dataset/DatasetError.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tcecv::dataset;
using tcecv::dataset::testing::column;

namespace {

// Assigns values by field position, so the list must follow the addField order. Fields past the
// end of the list, such as PERCE at index 2 when given {25.0, 100.0}, are left alone and keep
// whatever the dataset computes.
void addRow(ClientDataset &ds, const QVariantList &values)
{
    ds.append();
    for (int i = 0; i < values.size(); ++i)
        ds.field(i).setValue(values[i]);
    ds.post();
}

} // namespace

TEST(CalculatedFields, AreComputedWhenReadAndFollowEdits)
{
    ClientDataset ds;
    ds.addField(FieldDef::floating(QStringLiteral("EMPMES")));
    ds.addField(FieldDef::floating(QStringLiteral("EMPANO")));
    ds.addField(FieldDef::floating(QStringLiteral("PERCE")).calculated());
    // PERCE is EMPMES / EMPANO * 100, and it is 0 when EMPANO is 0 so that nothing divides by
    // zero. Row one gives 25 / 100 * 100 = 25, and row two (5, 0) takes the zero branch.
    ds.setOnCalcFields([](ClientDataset &d) {
        EXPECT_EQ(d.state(), DatasetState::CalcFields);
        const double ano = d.fieldByName(QStringLiteral("EMPANO")).asFloat();
        d.fieldByName(QStringLiteral("PERCE")).setAsFloat(ano != 0 ? d.fieldByName(QStringLiteral("EMPMES")).asFloat() / ano * 100 : 0);
    });
    ds.createDataSet();
    addRow(ds, {25.0, 100.0});
    addRow(ds, {5.0, 0.0});
    EXPECT_EQ(column(ds, QStringLiteral("PERCE")), (QStringList{"25", "0"}));
    ds.first();
    ds.edit();
    ds.fieldByName(QStringLiteral("EMPANO")).setAsFloat(50);
    // The edit is not posted yet, but reading PERCE already uses the new EMPANO: 25 / 50 * 100 =
    // 50.
    EXPECT_DOUBLE_EQ(ds.fieldByName(QStringLiteral("PERCE")).asFloat(), 50) << "the row being edited";
    ds.post();
    EXPECT_EQ(column(ds, QStringLiteral("PERCE")), (QStringList{"50", "0"}));

    // Filters may test calculated fields.
    ds.setFilter(QStringLiteral("PERCE > 10"));
    // The filter sees computed values: 50 passes PERCE > 10 and 0 does not, so one row is left.
    ds.setFiltered(true);
    EXPECT_EQ(ds.recordCount(), 1);
}

TEST(CalculatedFields, InternalOnesRunOncePerRowAndAreStored)
{
    ClientDataset ds;
    ds.addField(FieldDef::currency(QStringLiteral("VALOR")));
    ds.addField(FieldDef::currency(QStringLiteral("TOTALPAGOMES")).internalCalc());
    ds.addField(FieldDef::string(QStringLiteral("TEXTO"), 20).calculated());
    Currency running;
    int internalRuns = 0;
    // The callback captures running and internalRuns by reference, so the total carries across
    // rows in posting order.
    ds.setOnCalcFields([&](ClientDataset &d) {
        if (d.state() == DatasetState::InternalCalc) {
            ++internalRuns;
            // The running total after each post is 10.10, then 10.10 + 0.20 = 10.30, then 10.30 +
            // 5 = 15.30. The currency text drops trailing zeros, which gives "10.1", "10.3" and
            // "15.3".
            running += d.fieldByName(QStringLiteral("VALOR")).asCurrency();
            d.fieldByName(QStringLiteral("TOTALPAGOMES")).setAsCurrency(running);
        } else {
            // Writes to internally calculated fields outside their pass change nothing.
            d.fieldByName(QStringLiteral("TOTALPAGOMES")).setAsFloat(-1);
            d.fieldByName(QStringLiteral("TEXTO")).setAsString(QStringLiteral("calc ") + d.fieldByName(QStringLiteral("VALOR")).asString());
        }
    });
    ds.createDataSet();
    addRow(ds, {QStringLiteral("10.10")});
    addRow(ds, {QStringLiteral("0.20")});
    addRow(ds, {QStringLiteral("5")});
    // Each of the three posts ran the internal pass exactly once.
    EXPECT_EQ(internalRuns, 3);
    // Reading the column twice must give the same stored totals both times.
    for (int pass = 0; pass < 2; ++pass)
        EXPECT_EQ(column(ds, QStringLiteral("TOTALPAGOMES")), (QStringList{"10.1", "10.3", "15.3"}));
    EXPECT_EQ(column(ds, QStringLiteral("TEXTO")), (QStringList{"calc 10.1", "calc 0.2", "calc 5"}));
    EXPECT_EQ(internalRuns, 3) << "reading never recomputes";

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("T.XML"));
    ds.saveToFile(file);
    ds.close();
    // The internal pass must not run for loaded rows, so TOTALPAGOMES has to come back from the
    // saved file.
    ds.loadFromFile(file);
    EXPECT_EQ(column(ds, QStringLiteral("TOTALPAGOMES")), (QStringList{"10.1", "10.3", "15.3"}));
    EXPECT_EQ(internalRuns, 3) << "a loaded row keeps its stored value";
}

TEST(LookupFields, FindSingleAndCompoundKeys)
{
    ClientDataset grupos(QStringLiteral("Query2"));
    grupos.addField(FieldDef::string(QStringLiteral("balco"), 6));
    grupos.addField(FieldDef::string(QStringLiteral("titco"), 40));
    grupos.createDataSet();
    addRow(grupos, {"11", "DISPONÍVEL"});
    addRow(grupos, {"12", "REALIZÁVEL"});

    ClientDataset pagos(QStringLiteral("qrPago"));
    pagos.addField(FieldDef::string(QStringLiteral("PODER"), 2));
    pagos.addField(FieldDef::string(QStringLiteral("ORGAO"), 4));
    pagos.addField(FieldDef::bcd(QStringLiteral("PAGO"), 15, 2));
    pagos.createDataSet();
    addRow(pagos, {"01", "0101", "100.25"});
    addRow(pagos, {"01", "0102", "7"});
    addRow(pagos, {"02", "0101", "3.5"});

    ClientDataset ds(QStringLiteral("qrAnalitico"));
    ds.addField(FieldDef::string(QStringLiteral("Grupo"), 6));
    ds.addField(FieldDef::string(QStringLiteral("PODER"), 2));
    ds.addField(FieldDef::string(QStringLiteral("ORGAO"), 4));
    // A single-key lookup: Grupo is matched to grupos.balco and titco is returned.
    ds.addField(FieldDef::lookup(QStringLiteral("NomeGrupo"), FieldType::String, QStringLiteral("Grupo"), &grupos,
                                 QStringLiteral("balco"), QStringLiteral("titco"), 40));
    // A compound key: the semicolon lists pair up by position, PODER with PODER and ORGAO with
    // ORGAO.
    ds.addField(FieldDef::lookup(QStringLiteral("TotPago"), FieldType::Currency, QStringLiteral("PODER;ORGAO"), &pagos,
                                 QStringLiteral("PODER;ORGAO"), QStringLiteral("PAGO")));
    ds.createDataSet();
    addRow(ds, {"11", "01", "0102"});
    addRow(ds, {"12", "02", "0101"});
    // Neither "13" nor ("02", "0102") exists in the sources, so this row shows how an unmatched
    // lookup behaves.
    addRow(ds, {"13", "02", "0102"});

    EXPECT_EQ(column(ds, QStringLiteral("NomeGrupo")), (QStringList{"DISPONÍVEL", "REALIZÁVEL", ""}));
    // ("01", "0102") finds 7 and ("02", "0101") finds 3.5.
    EXPECT_EQ(column(ds, QStringLiteral("TotPago")), (QStringList{"7", "3.5", ""}));
    ds.last();
    EXPECT_TRUE(ds.fieldByName(QStringLiteral("TotPago")).isNull());
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TotPago")).asCurrency(), Currency()) << "not found reads 0";

    // A changed lookup dataset is seen at the next read.
    pagos.locate(QStringLiteral("PODER;ORGAO"), {"01", "0102"});
    pagos.edit();
    pagos.fieldByName(QStringLiteral("PAGO")).setAsString(QStringLiteral("8.01"));
    pagos.post();
    ds.first();
    // Currency keeps four decimal places, so 8.01 is scaled to 80100 and 3.5 to 35000.
    EXPECT_EQ(ds.fieldByName(QStringLiteral("TotPago")).asCurrency(), Currency::fromScaled(80100));
    EXPECT_EQ(pagos.lookup(QStringLiteral("PODER;ORGAO"), {"02", "0101"}, QStringLiteral("PAGO")).value<Currency>(),
              Currency::fromScaled(35000));

    grupos.close();
    // A closed lookup source makes the read throw instead of returning empty.
    EXPECT_THROW(ds.fieldByName(QStringLiteral("NomeGrupo")).asString(), DatasetError);
}

TEST(LookupFields, AGoneLookupDatasetReadsAsClosed)
{
    // The source is on the heap so that it can be deleted while ds still refers to it.
    auto *source = new ClientDataset(QStringLiteral("lookconta"));
    source->addField(FieldDef::string(QStringLiteral("CONTA"), 10));
    source->addField(FieldDef::string(QStringLiteral("RECUR"), 10));
    source->createDataSet();
    addRow(*source, {"1", "R1"});
    ClientDataset ds;
    ds.addField(FieldDef::string(QStringLiteral("CONTA"), 10));
    ds.addField(FieldDef::lookup(QStringLiteral("recur"), FieldType::String, QStringLiteral("CONTA"), source,
                                 QStringLiteral("CONTA"), QStringLiteral("RECUR"), 10));
    ds.createDataSet();
    addRow(ds, {"1"});
    EXPECT_EQ(ds.fieldByName(QStringLiteral("recur")).asString(), QStringLiteral("R1"));
    delete source;
    EXPECT_THROW(ds.fieldByName(QStringLiteral("recur")).asString(), DatasetError);
}

TEST(FieldHandles, FindTheirFieldAgainAfterReopening)
{
    QTemporaryDir dir;
    ClientDataset a;
    a.addField(FieldDef::integer(QStringLiteral("X")));
    a.addField(FieldDef::string(QStringLiteral("NOME"), 10));
    a.createDataSet();
    addRow(a, {1, "um"});
    a.saveToFile(dir.filePath(QStringLiteral("a.XML")));
    ClientDataset b;
    b.addField(FieldDef::string(QStringLiteral("NOME"), 10));
    b.addField(FieldDef::integer(QStringLiteral("X")));
    b.createDataSet();
    addRow(b, {"dois", 2});
    b.saveToFile(dir.filePath(QStringLiteral("b.XML")));

    ClientDataset ds;
    ds.loadFromFile(dir.filePath(QStringLiteral("a.XML")));
    // The handle is taken while NOME is at index 1 in the a.XML layout.
    const Field nome = ds.fieldByName(QStringLiteral("NOME"));
    EXPECT_EQ(nome.asString(), QStringLiteral("um"));
    ds.loadFromFile(dir.filePath(QStringLiteral("b.XML")));
    // b.XML puts NOME at index 0. The same handle finds it by name after the reload and reports
    // the new index.
    EXPECT_EQ(nome.asString(), QStringLiteral("dois"));
    EXPECT_EQ(nome.index(), 0);
}
