/*
 * Checks the FUNDEF education annexes VI, VII and VIII against hand-computed figures. Each fixture
 * adds revenue or expense rows on top of HealthAnnexTest's SetUp, and the local run helper builds
 * a form through a factory, puts the month in Tag, presses the run button and returns the last
 * printed document. Tests read band lines, summary labels and PDF text from that document, one
 * case per month or per annex over the same seeded data.
 */
#include "tests/annexes_health/HealthFixture.h"
#include "annexes/education/Ensino6.h"
#include "annexes/education/Ensino7.h"
#include "annexes/education/Ensino8.h"
#include "tests/annexes_lc101/PdfText.h"
#include <QRegularExpression>
#include <functional>
#include <memory>

using namespace tcecv::testing;
using tcecv::frame::AnnexContext;
using tcecv::frame::AnnexForm;

namespace {

// Tag carries the month to the form; the document is returned by value, so it stays usable after
// the form goes away.
tcecv::report::Document run(const AnnexContext &context, const Factory &create, int month)
{
    auto form = create(context);
    form->Tag = month;
    form->SpeedButton1Click();
    return form->lastDocument();
}

} // namespace

// FUNDEF revenue codes: a summary code without postings of its own, the state share (an item
// of another TIPO, with a deduction in March and a posting after it) and the federal
// complement (January only). Financial income of a FUNDEF item and of another item.
class Ensino6Test : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Item 4's code 1325.01.01.00 has no RECTAB row and its TIPO is 'OU'; the April posting of
        // 999 lies after March, and item 3's February income counts only in the year column.
        exec({
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1724.00.00.00', 'Transferências Multigovernamentais')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1724.01.01.00', 'FUNDEF - Cota-Parte Estadual')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1724.02.00.00', 'Complementação da União')",
            "INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1325.01.02.00', 'Rendimentos - FUNDEF')",
            "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (1, '1724.01.01.00', 'OU')",
            "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (2, '1724.02.00.00', 'FU')",
            "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (3, '1325.01.02.00', 'FU')",
            "INSERT INTO RECDIS (FICHA, CODRE, TIPO) VALUES (4, '1325.01.01.00', 'OU')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 1000, '2007-01-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 500, '2007-03-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, -50, '2007-03-20')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 999, '2007-04-01')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (2, 200, '2007-01-15')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 10, '2007-03-05')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (3, 5, '2007-02-05')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (4, 77, '2007-03-05')",
        });
    }
};

// Month 3 traced: the state share has 500 - 50 = 450 in the month and 1000 + 450 = 1450 in the
// year, so 450 / 1450 = 31,03%, with the April 999 left out; the complement has no March posting,
// so its month cell is blank and its year is 200; the subtotal is 450 against 1450 + 200 = 1650,
// 27,27%.
TEST_F(Ensino6Test, LinesSubtotalIncomeAndTotalByMonth)
{
    const QStringList columns{QStringLiteral("MES"), QStringLiteral("ANO"), QStringLiteral("PERCE")};
    const QStringList incomeColumns{QStringLiteral("MES2"), QStringLiteral("ANO2"), QStringLiteral("PERCE2")};
    // Income for month 3 comes only from item 3: 10 in March, 15 in the year, 66,67%; item 4's 77
    // is of TIPO 'OU' and stays out. Totals add subtotal and income: 460 against 1665, 27,63%. In
    // January only the 1000 and the complement's 200 exist, so each percentage is 100,00 and the
    // income line is blank.
    const struct {
        int month;
        QList<QStringList> lines;
        QStringList subtotal, income, total;
    } cases[] = {
        {3,
         table({{"", "", ""}, {"450,00", "1.450,00", "31,03"}, {"", "200,00", "0,00"}}),
         {QStringLiteral("450,00"), QStringLiteral("1.650,00"), QStringLiteral("27,27")},
         {QStringLiteral("10,00"), QStringLiteral("15,00"), QStringLiteral("66,67")},
         {QStringLiteral("460,00"), QStringLiteral("1.665,00"), QStringLiteral("27,63")}},
        {1,
         table({{"", "", ""}, {"1.000,00", "1.000,00", "100,00"}, {"200,00", "200,00", "100,00"}}),
         {QStringLiteral("1.200,00"), QStringLiteral("1.200,00"), QStringLiteral("100,00")},
         {QString(), QString(), QString()},
         {QStringLiteral("1.200,00"), QStringLiteral("1.200,00"), QStringLiteral("100,00")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        // Each case builds a fresh form from the factory over the same seeded rows.
        const tcecv::report::Document doc = run(context(), factory<tcecv::annexes::TFrmEnsino6>(), c.month);
        ASSERT_EQ(doc.pageCount(), 1);
        // The first expected line is blank in every column: the summary code 1724.00.00.00 prints
        // its name but no values.
        QList<QStringList> got = lines(doc, 0, QStringLiteral("NOMRE"), columns);
        EXPECT_EQ(got, c.lines);
        // Income is a single line; its name label is checked on its own because the expected rows
        // hold only the value columns.
        EXPECT_EQ(lines(doc, 0, QStringLiteral("NOMRE2"), incomeColumns), QList<QStringList>{c.income});
        EXPECT_EQ(text(doc, 0, QStringLiteral("NOMRE2")).trimmed(), QStringLiteral("Rend. Aplicações Financeiras"));
        EXPECT_EQ(QStringList({text(doc, 0, QStringLiteral("SUBMES")), text(doc, 0, QStringLiteral("SUBANO")),
                               text(doc, 0, QStringLiteral("ppLabel14"))}),
                  c.subtotal);
        EXPECT_EQ(QStringList({text(doc, 0, QStringLiteral("TOTMES")), text(doc, 0, QStringLiteral("TOTANO")),
                               text(doc, 0, QStringLiteral("TOTPERCE"))}),
                  c.total);
    }
}

// Without transfer codes: the bands, the message, and "0,00" percentages.
TEST_F(Ensino6Test, NoTransferCode)
{
    // Without the 1724 codes and item 3's income every sum is zero, so each ratio has a zero base;
    // the annex is still expected to print its title and show the percentages as 0,00.
    exec({"DELETE FROM RECTAB WHERE CODRE LIKE '1724%'", "DELETE FROM RECEIT WHERE FICHA = 3"});
    const tcecv::report::Document doc = run(context(), factory<tcecv::annexes::TFrmEnsino6>(), 3);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(text(doc, 0, QStringLiteral("ppLabel14")), QStringLiteral("0,00"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("TOTPERCE")), QStringLiteral("0,00"));
    EXPECT_NE(doc.findText(0, QStringLiteral("ANEXO VI")), nullptr);
}

// FUNDEF items: 1 budgetary 'FM'; 2 extra 'FM' whose unit is missing; 3 extra 'FM' with its
// unit; 4 budgetary 'FO'. Commitment 3 is a reserve (paid in March), 4 annuls part of it;
// commitment 6's element has no name.
class FundefExpensesTest : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        exec({
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '005', '01', '0200501', 'Secretaria de Educação')",
            "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.01', 'Vencimentos')",
            "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.01', 'Material de Consumo')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, CODLO) VALUES (1, 'N', 'FM', '0200501')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, CODLO) VALUES (2, 'S', 'FM', '0299999')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, CODLO) VALUES (3, 'S', 'FM', '0200501')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, CODLO) VALUES (4, 'N', 'FO', '0200501')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 0, 1, 'OR', 1, '2007-03-05', 1000, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 0, 1, 'OR', 2, '2007-01-10', 300, '3.1.90.11.10')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 0, 1, 'RD', 3, '2007-03-06', 500, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 3, 1, 'OR', 4, '2007-03-08', -100, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 0, 1, 'OR', 5, '2007-03-09', 80, '3.3.90.30.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 0, 1, 'OR', 6, '2007-03-09', 70, '3.3.90.36.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 0, 2, 'OR', 7, '2007-03-09', 55, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 0, 3, 'OR', 8, '2007-03-09', 40, '3.3.90.39.00')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (9, 0, 4, 'OR', 9, '2007-03-02', 60, '3.1.90.11.01')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 1, 600, '2007-03-20', 1)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 2, 100, '2007-02-20', 2)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (3, 1, 200, '2007-03-07', 3)",
        });
    }
};

// Month 3 for VII traced: the salary line commits commitment 1's 1000 while reserve 3 and its
// annulment 4 stay out; paid in the month is 600 of commitment 1 plus 200 of reserve 3 = 800, and
// the February 100 brings the year to 900. Commitment 2 (element 3.1.90.11.10, January) lands on
// the 13º Salário line, in the year column only for March.
TEST_F(FundefExpensesTest, FixedAndPerItemLines)
{
    const QStringList columns{QStringLiteral("EMPMES"), QStringLiteral("EMPANO"), QStringLiteral("PAGMES"),
                              QStringLiteral("PAGANO")};
    // A fixed line whose four value cells are all 0,00; fixed lines print even when nothing is
    // posted to them.
    auto zeros = [](const char *name) { return QStringList{QString::fromUtf8(name), "0,00", "0,00", "0,00", "0,00"}; };
    // Item 3's 40 shows under its unit name and commitment 5's 80 under its element name; item 2's
    // 55, whose unit is missing, and commitment 6's 70 appear on no line. Totals: 1000 + 80 + 40 =
    // 1120 in the month and 1420 with January's 300. VIII takes only the 'FO' item, commitment 9's
    // 60.
    const struct {
        const char *name;
        Factory create;
        int month;
        QList<QStringList> lines;
        QStringList totals;
    } cases[] = {
        // The reserve and its annulment stay out of what was committed; its payment counts.
        {"VII", factory<tcecv::annexes::TFrmEnsino7>(), 3,
         {{"Salário ou Vencimento Bruto", "1.000,00", "1.000,00", "800,00", "900,00"},
          zeros("Substituições"),
          {"13º Salário", "0,00", "300,00", "0,00", "0,00"},
          zeros("Férias"), zeros("Auxilio Doença"), zeros("Abonos"), zeros("Gratificações e Adicionais"),
          zeros("Ajuda de Custo"), zeros("Horas Extras"), zeros("Salário Família (estatutários)"),
          zeros("Encargos Patronais"), zeros("OUTRAS"),
          {"  Material de Consumo", "80,00", "80,00", "0,00", "0,00"},
          {"  Secretaria de Educação", "40,00", "40,00", "0,00", "0,00"}},
         {"1.120,00", "1.420,00", "800,00", "900,00"}},
        {"VII", factory<tcecv::annexes::TFrmEnsino7>(), 1,
         {zeros("Salário ou Vencimento Bruto"), zeros("Substituições"),
          {"13º Salário", "300,00", "300,00", "0,00", "0,00"},
          zeros("Férias"), zeros("Auxilio Doença"), zeros("Abonos"), zeros("Gratificações e Adicionais"),
          zeros("Ajuda de Custo"), zeros("Horas Extras"), zeros("Salário Família (estatutários)"),
          zeros("Encargos Patronais"), zeros("OUTRAS"), zeros("  Material de Consumo"), zeros("  Secretaria de Educação")},
         {"300,00", "300,00", "0,00", "0,00"}},
        {"VIII", factory<tcecv::annexes::TFrmEnsino8>(), 3,
         {{"Remuneração de Pessoal Técnico-Adm", "60,00", "60,00", "0,00", "0,00"},
          zeros("Capacitação de RH"), zeros("Aquisição de Equipamentos"), zeros("Ampliação da Rede Física"),
          zeros("Manutenção de Equip. e Intalações"), zeros("Estudos e Pesquisas"), zeros("Serviços Diversos"),
          zeros("Material didático-escolar"), zeros("Transporte Escolar"), zeros("OUTRAS")},
         {"60,00", "60,00", "0,00", "0,00"}},
    };
    // In January the per-item lines still print, with zeros, because their commitments fall in
    // March.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.month));
        const tcecv::report::Document doc = run(context(), c.create, c.month);
        ASSERT_EQ(doc.pageCount(), 1);
        // The name column ppDBText1 is both the key and the first compared column, so names and
        // values are checked together.
        EXPECT_EQ(lines(doc, 0, QStringLiteral("ppDBText1"), QStringList{QStringLiteral("ppDBText1")} + columns), c.lines);
        EXPECT_EQ(QStringList({text(doc, 0, QStringLiteral("TOTEMPMES")), text(doc, 0, QStringLiteral("TOTEMPANO")),
                               text(doc, 0, QStringLiteral("TOTPAGMES")), text(doc, 0, QStringLiteral("TOTPAGANO"))}),
                  c.totals);
    }
}

TEST_F(FundefExpensesTest, PdfText)
{
    const struct {
        Factory create;
        const char *label;
        const char *title;
        const char *total;
    } cases[] = {
        {factory<tcecv::annexes::TFrmEnsino7>(), "ANEXO VII", "RECURSOS DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO E", "1.120,00"},
        {factory<tcecv::annexes::TFrmEnsino8>(), "ANEXO VIII", "RECURSOS DO FUNDEF NO ENSINO FUNDAMENTAL", "60,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Renders month 3 through the given factory; each expected total is the month-committed
        // figure from the line test.
        QString pdf = annexPdfText(context(), 3, c.create);
        // Runs of spaces collapse to one before searching, so text laid out with extra spacing
        // still matches the phrases.
        pdf.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        for (const char *t : {c.label, c.title, "Março/2007", "TOTAL", c.total})
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << pdf.toStdString();
    }
}

TEST_F(Ensino6Test, PdfText)
{
    QString pdf = annexPdfText(context(), 3, factory<tcecv::annexes::TFrmEnsino6>());
    pdf.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    // 1.665,00 is the year total from the month-3 case, and the last phrase is the income line's
    // label.
    for (const char *t : {"ANEXO VI", "DEMONSTRATIVO DAS RECEITAS DO FUNDEF", "Março/2007", "RECEITA TOTAL", "1.665,00",
                          "Rend. Aplicações Financeiras"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << pdf.toStdString();
}
