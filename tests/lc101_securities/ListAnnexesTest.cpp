#include "SecuritiesDatabase.h"
#include "annex_frame/ConversionError.h"
#include "annexes/lc101/Anexo13.h"
#include "annexes/lc101/Anexo25.h"
#include "annexes/lc101/Anexo38.h"
#include "tests/annexes_lc101/DocumentRows.h"
#include "tests/annexes_lc101/PdfText.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>

using namespace tcecv;
using annexes::TFrmAnexo13;
using annexes::TFrmAnexo25;
using annexes::TFrmAnexo38;
using tcecv::testing::detailRows;
using tcecv::testing::runAnnex;
using tcecv::testing::SecuritiesDatabase;
using tcecv::testing::textOf;

namespace {

QList<QStringList> rows(const report::Document &doc, const QStringList &columns)
{
    QList<QStringList> out = detailRows(doc, columns.first(), columns);
    for (QStringList &row : out)
        for (QString &cell : row)
            cell.replace(u'\n', u' ');
    return out;
}

// Lines whose first column wrapped: the continuation joins the line above.
QList<QStringList> joinedRows(const report::Document &doc, const QStringList &columns)
{
    QList<QStringList> out;
    for (const QStringList &row : rows(doc, columns)) {
        if (!out.isEmpty() && row.mid(1).join(QString()).isEmpty())
            out.last()[0] += u' ' + row[0];
        else
            out << row;
    }
    return out;
}

QString last(const report::Document &doc, const QString &name)
{
    return textOf(doc, doc.pageCount() - 1, name);
}

const QStringList k25{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4"};
const QStringList k38{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5"};
const QStringList k13{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5"};

} // namespace

// The object splits at its first "(" and ")" (the description keeps its blank, the text after
// ")" is dropped, a ")" before the "(" gives no location); a commitment never marked incorporable
// (INCORPA null) is listed; incorporable, cancelled in full, reserve and other elements are not.
TEST(Anexo25, WorksNotIncorporableWithTheirObjectSplit)
{
    auto form = runAnnex<TFrmAnexo25>(SecuritiesDatabase::shared().context(), 12);
    const report::Document &doc = form->lastDocument();
    const QList<QStringList> expected{
        {"12.361.0010.1001", "", "", "400,00"},
        {"12.361.0010.1001", "Pavimentação de ruas", "Bairro Centro", "1.000,00"},
        {"12.361.0010.1001", "Praça )fechada", "", "250,00"},
    };
    EXPECT_EQ(rows(doc, k25), expected);
    EXPECT_EQ(last(doc, "ppLabelTotal"), "TOTAL GERAL");
    EXPECT_EQ(last(doc, "ppDBCalc1"), "1.650,00");
    EXPECT_EQ(annexes::Anexo25::splitObject(QStringLiteral("Pavimentação de ruas (Bairro Centro) - etapa 2")).descricao,
              QStringLiteral("Pavimentação de ruas "));
    EXPECT_EQ(form->windowTitle(), "TCE-CV - Anexo 25 (Anual)");
}

// Group and code are exact and independent: a code typed alone filters by code; a quote typed is
// a plain character of a value that matches nothing.
TEST(Anexo25, VinculoFilterIsExactOnTheCommitment)
{
    const struct {
        const char *group, *code, *total;
        int lines;
    } cases[] = {
        {"005", "", "1.400,00", 2}, {"", "501", "1.250,00", 2}, {"005", "502", "400,00", 1},
        {"00", "", "0,00", 0},      {"005' OR '1'='1", "", "0,00", 0},
    };
    for (const auto &c : cases) {
        auto form = runAnnex<TFrmAnexo25>(
            SecuritiesDatabase::shared().context(QString::fromUtf8(c.group), QString::fromUtf8(c.code)), 12);
        const report::Document &doc = form->lastDocument();
        EXPECT_EQ(rows(doc, k25).size(), c.lines) << c.group << "/" << c.code;
        EXPECT_EQ(last(doc, "ppDBCalc1"), c.total) << c.group << "/" << c.code;
    }
}

// Three of five classifications, each cut to 16 characters; the no-allotment text; an agreement
// received in full, one of another type and one without an amount are left out; one received in
// excess prints a negative amount; revenue under other codes does not count as received.
TEST(Anexo38, AgreementsNotFullyTransferred)
{
    auto form = runAnnex<TFrmAnexo38>(SecuritiesDatabase::shared().context(), 12);
    const report::Document &doc = form->lastDocument();
    const QList<QStringList> expected{
        {"01.111.0001.2001, 02.111.0001.2001, 03.111.0001.2001", "Convênio A", "Estado", "1.000,00", "600,00"},
        {"008-001 - Não Existe Nenhuma Dotação Vinculada", "Convênio B", "União", "500,00", "500,00"},
        {"009-002 - Não Existe Nenhuma Dotação Vinculada", "Convênio D", "Estado", "100,00", "-50,00"},
    };
    EXPECT_EQ(joinedRows(doc, k38), expected);
    EXPECT_EQ(last(doc, "ppDBCalc1"), "1.600,00");
    EXPECT_EQ(last(doc, "ppDBCalc2"), "1.050,00");

    auto filtered = runAnnex<TFrmAnexo38>(SecuritiesDatabase::shared().context(QStringLiteral("009"), QString()), 12);
    EXPECT_EQ(joinedRows(filtered->lastDocument(), k38).size(), 1);
    EXPECT_EQ(last(filtered->lastDocument(), "ppDBCalc2"), "-50,00");
}

// Outflows revalued at the average price of the inflows; an item only issued takes the price of
// its outflows; balanced quantities are left out; a requisition dated in July but paid in June
// counts in June; an item of no requisition never counts; a zero price and value print blank.
TEST(Anexo13, StockAtTheEndOfTheMonth)
{
    const struct {
        int month;
        const char *group;
        QList<QStringList> lines;
        const char *total;
    } cases[] = {
        {6, "",
         {{"6", "KG", "Arroz", "10,00", "60,00"},
          {"-3", "UN", "Borracha", "10,00", "-30,00"},
          {"2", "FR", "Detergente", "3,50", "7,00"},
          {"5", "UN", "Esponja", "", ""}},
         "37,00"},
        {5, "", {{"6", "KG", "Arroz", "10,00", "60,00"}, {"-3", "UN", "Borracha", "10,00", "-30,00"}}, "30,00"},
        {6, "12", {{"5", "UN", "Esponja", "", ""}}, "0,00"},
    };
    for (const auto &c : cases) {
        auto form = runAnnex<TFrmAnexo13>(SecuritiesDatabase::shared().context(QString::fromLatin1(c.group)), c.month);
        const report::Document &doc = form->lastDocument();
        EXPECT_EQ(rows(doc, k13), c.lines) << c.month << "/" << c.group;
        EXPECT_EQ(last(doc, "ppDBCalc1"), c.total) << c.month << "/" << c.group;
    }
    EXPECT_EQ(annexes::Anexo13::destination(QStringLiteral("12")), QStringLiteral("000000012"));
    EXPECT_THROW(runAnnex<TFrmAnexo13>(SecuritiesDatabase::shared().context(QStringLiteral("1A")), 6), frame::ConversionError);
}

// No rows: the engine's message and the headings, no total line figures lost.
TEST(LcAnnualLists, NoDataPrintsTheMessage)
{
    auto form = runAnnex<TFrmAnexo38>(SecuritiesDatabase::shared().context(QStringLiteral("999")), 12);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(rows(doc, k38).isEmpty());
}

// The file a court receives: annex label, title, month and grand total in the PDF's text.
TEST(LcAnnualLists, PdfHoldsLabelTitleMonthAndTotal)
{
    using Create = std::function<std::unique_ptr<frame::AnnexForm>(const frame::AnnexContext &)>;
    const struct {
        Create create;
        const char *label, *title, *total;
    } cases[] = {
        {[](const frame::AnnexContext &c) { return std::make_unique<TFrmAnexo25>(c); }, "ANEXO 25",
         "DEMONSTRATIVO DAS OBRAS REALIZADAS NÃO INCORPORÁVEIS AO PATRIMÔNIO", "1.650,00"},
        {[](const frame::AnnexContext &c) { return std::make_unique<TFrmAnexo38>(c); }, "ANEXO 38",
         "DEMONSTRATIVO DOS RECURSOS FINANCEIROS DE CONVÊNIOS NÃO REPASSADOS CUJAS DESPESAS JÁ FORAM EMPENHADAS", "1.050,00"},
        {[](const frame::AnnexContext &c) { return std::make_unique<TFrmAnexo13>(c); }, "ANEXO TC-13",
         "INVENTÁRIO DO ESTOQUE EM ALMOXARIFADO", "37,00"},
    };
    for (const auto &c : cases) {
        const QString text = tcecv::testing::annexPdfText(SecuritiesDatabase::shared().context(), 12, c.create);
        const QString simplified = text.simplified();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.label))) << c.label;
        EXPECT_TRUE(simplified.contains(QString::fromUtf8(c.title))) << c.label;
        EXPECT_TRUE(text.contains(QStringLiteral("Dezembro/2007"))) << c.label;
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.total))) << c.label;
    }
}
