/*
 * Tests FUNDEF annexes VIII (60 %) and IX (40 %), which ask how to compute their lines through the
 * context's choose callback. By element, they print fixed lines and then lines for uncovered
 * elements; by cost centre, they read CVE1 line conditions; typed, they read a saved client
 * dataset. Answer replays a chosen button and logs the question into the fixture's asked list.
 * SetUp seeds element and unit names, budget items, commitments (PKEMPA links a commitment to the
 * reserve it draws on), liquidations and payments, plus CVE1 conditions for annexes 8 and 9. The
 * tests compare printed lines and totals, the refusal of a writing condition, the missing-store
 * case and the PDF text.
 */
#include "annex_frame/RefusedFilterError.h"
#include "annexes/education_in14/Ensino8_2005.h"
#include "annexes/education_in14/Ensino9_2005.h"
#include "platform/dataset/ClientDataset.h"
#include "tests/annexes_health/HealthFixture.h"
#include "tests/annexes_lc101/PdfText.h"
#include <QTemporaryDir>

using namespace tcecv::testing;
using namespace tcecv::annexes;
using tcecv::dataset::ClientDataset;
using tcecv::dataset::Currency;
using tcecv::dataset::FieldDef;

namespace {

const QString kNome = QStringLiteral("ppDBTextNOME");
// The name cell anchors each row, followed by committed, liquidated and paid amounts for the month
// and the year.
const QStringList kColumns{kNome,   QStringLiteral("EMPMES"), QStringLiteral("EMPANO"),
                           QStringLiteral("LIQMES"), QStringLiteral("LIQANO"), QStringLiteral("PAGMES"),
                           QStringLiteral("PAGANO")};
// Six zeros, one for each amount column after the name.
const QStringList kZeros{"0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};

// Builds an expected row: the name first, then the amounts passed in.
QStringList line(const char *name, QStringList amounts)
{
    amounts.prepend(QString::fromUtf8(name));
    return amounts;
}

// Answers "Calcular por ?" with a button index (-1: the box closed) and records the question.
struct Answer {
    int index;
    QStringList *asked;
    // Appends the caption, the text and every button label to the shared list, so one question
    // adds 2 + the number of buttons entries.
    int operator()(const QString &caption, const QString &text, const QStringList &buttons) const
    {
        *asked << caption << text << buttons;
        return index;
    }
};

} // namespace

// FUNDEF expenses of March 2007. Item 1 (salaries, 60 %) has a January commitment, a reserve in
// March and a commitment drawn on that reserve, and an April commitment; item 2 is the 13th
// salary; items 3 and 4 are of elements outside the fixed lines, 3 budgetary and 4 extra-
// budgetary in the education unit; item 5 is of the 40 %; item 6 of other education.
class EnsinoLinhasPorMes : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Item 7's element 3.3.90.39.99 is missing from TABCATEC. Item 6 (EF) and item 5 (FO) are
        // not of the 60 % type, so they must stay out of annex VIII.
        exec({
            "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.07', 'Material de Consumo Escolar')",
            "INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.36.01', 'Outros Serviços de Pessoa Física')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '005', '01', '0200501', 'Secretaria de Educação')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (1, 'N', 'FM', '331101', '0200501', '3.1.90.11.01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (2, 'N', 'FM', '331101', '0200501', '3.1.90.11.10')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (3, 'N', 'FM', '331101', '0200501', '3.3.90.30.07')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (4, 'S', 'FM', '111111', '0200501', '3.3.90.36.01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (5, 'N', 'FO', '331101', '0200501', '3.3.90.39.04')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (6, 'N', 'EF', '331101', '0200501', '3.1.90.11.01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, TIPO, BALCO, CODLO, CATEC) VALUES (7, 'N', 'FM', '331101', '0200501', '3.3.90.39.99')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (1, 0, 1, 'OR', 1, '2007-01-10', 5000, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (2, 0, 1, 'OR', 2, '2007-03-05', 1000, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (3, 0, 1, 'RD', 3, '2007-03-06', 300, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (4, 3, 1, 'OR', 4, '2007-03-07', 200, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (5, 0, 1, 'OR', 5, '2007-04-02', 700, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (6, 0, 2, 'OR', 6, '2007-03-10', 400, '3.1.90.11.10')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (7, 0, 3, 'OR', 7, '2007-03-11', 150, '3.3.90.30.07')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (8, 0, 4, 'OR', 8, '2007-03-12', 90, '3.3.90.36.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (9, 0, 5, 'OR', 9, '2007-03-13', 600, '3.3.90.39.04')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (10, 0, 6, 'OR', 10, '2007-03-13', 999, '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, CATEC) VALUES (11, 0, 7, 'OR', 11, '2007-02-13', 25, '3.3.90.39.99')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, '2007-01-20', 5000, 5000, '2007-01-25', 30)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 1, '2007-03-15', 1000, 800, '2007-03-20', 31)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 1, '2007-03-15', 400, 400, '2007-03-16', 32)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 1, '2007-03-15', 150, 100, '2007-03-18', 33)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 1, '2007-03-15', 90, 90, '2007-03-19', 34)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (9, 1, '2007-03-15', 600, 600, '2007-03-20', 35)",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('8', 1, 'Pessoal do magistério', 'DESDIS.TIPO = ''FM'' AND DESPES.CATEC LIKE ''3.1.90.11%''')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('8', 2, 'Demais despesas', 'DESDIS.TIPO = ''FM'' AND DESPES.CATEC NOT LIKE ''3.1.90.11%''')",
            "INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('9', 1, 'Transporte', 'DESDIS.TIPO = ''FO''')",
        });
    }

    // Copies the fixture's context and installs an Answer that returns the given index. Every
    // question asked is recorded in asked.
    tcecv::frame::AnnexContext asking(int answer)
    {
        tcecv::frame::AnnexContext c = context();
        c.choose = Answer{answer, &asked};
        return c;
    }

    // Outlives each form, so the tests can inspect the questions after the run.
    QStringList asked;
};

TEST_F(EnsinoLinhasPorMes, ByElementPrintsEveryFixedLineThenTheOtherElements)
{
    // Salaries: March's 1.000 (the reserve and the commitment drawn on it never count, whatever
    // the flag), the year from January (6.000, April's after the month). Items 3, 4 and 7 follow
    // the twelve fixed lines, under their element's and their unit's names, item 7's element,
    // missing from TABCATEC, under its code.
    QList<QStringList> expected{
        line("Salário ou Vencimento Bruto", {"1.000,00", "6.000,00", "1.000,00", "6.000,00", "800,00", "5.800,00"}),
        line("Substituições", kZeros),
        line("13º Salário", {"400,00", "400,00", "400,00", "400,00", "400,00", "400,00"}),
    };
    // The nine remaining fixed lines. Together with the three above they make the twelve fixed
    // lines, all zero in this data.
    for (const char *name : {"Férias", "Auxilio Doença", "Abonos", "Gratificações e Adicionais", "Ajuda de Custo", "Horas Extras",
                             "Salário Família (estatutários)", "Encargos Patronais", "OUTRAS"})
        expected << line(name, kZeros);
    // Other elements print after the fixed lines, indented by two spaces. Item 3 pays 100 of its
    // 150. Item 4, extra-budgetary, takes its unit's name. Item 7 has only February's 25 committed
    // and no liquidation.
    expected << line("  Material de Consumo Escolar", {"150,00", "150,00", "150,00", "150,00", "100,00", "100,00"})
             << line("  Secretaria de Educação", {"90,00", "90,00", "90,00", "90,00", "90,00", "90,00"})
             << line("  3.3.90.39.99", {"0,00", "25,00", "0,00", "0,00", "0,00", "0,00"});
    // The same lines and totals are expected whether or not reserves are set to count.
    for (const bool reserveEnters : {true, false}) {
        SCOPED_TRACE(reserveEnters);
        tcecv::frame::AnnexContext ctx = asking(0);
        ctx.reserveEnters = reserveEnters;
        TFrmEnsino8_2005 form(ctx);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV ENSINO - ANEXO VIII"));
        form.Tag = 3;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(lines(doc, 0, kNome, kColumns), expected);
        const std::pair<const char *, const char *> totals[] = {
            {"TotalEMPMES", "1.640,00"}, {"TotalEMPANO", "6.665,00"}, {"TotalLIQMES", "1.640,00"},
            {"TotalLIQANO", "6.640,00"}, {"TotalPAGMES", "1.390,00"}, {"TotalPAGANO", "6.390,00"}};
        for (const auto &[name, value] : totals)
            EXPECT_EQ(text(doc, 0, QString::fromLatin1(name)), QString::fromUtf8(value)) << name;
    }
    // The first question asked has this caption, text and three buttons, so answer 0 picks
    // Elemento, 1 Centro Custo and 2 Digitado.
    EXPECT_EQ(asked.mid(0, 5), QStringList({"Escolha o tipo de calculo!", "Calcular por ?", "&Elemento", "Centro &Custo",
                                            "&Digitado"}));
}

TEST_F(EnsinoLinhasPorMes, AnnexNineHasTenFixedLinesAndNoOthersWhenEveryElementIsCovered)
{
    TFrmEnsino9_2005 form(asking(0));
    form.Tag = 3;
    form.SpeedButton1Click();
    const auto rows = lines(form.lastDocument(), 0, kNome, kColumns);
    // Item 5 (FO, 3.3.90.39.04) falls in a fixed line, so nothing follows the ten fixed lines.
    ASSERT_EQ(rows.size(), 10);
    EXPECT_EQ(rows[8], line("Transporte Escolar", {"600,00", "600,00", "600,00", "600,00", "600,00", "600,00"}));
    EXPECT_EQ(rows[9], line("OUTRAS", kZeros));
    EXPECT_EQ(text(form.lastDocument(), 0, QStringLiteral("TotalPAGANO")), QStringLiteral("600,00"));
}

TEST_F(EnsinoLinhasPorMes, ByCostCentreReadsTheAnnexLinesOfCve1)
{
    TFrmEnsino8_2005 form(asking(1));
    form.Tag = 3;
    form.SpeedButton1Click();
    EXPECT_EQ(lines(form.lastDocument(), 0, kNome, kColumns),
              (QList<QStringList>{
                  line("Pessoal do magistério", {"1.400,00", "6.400,00", "1.400,00", "6.400,00", "1.200,00", "6.200,00"}),
                  line("Demais despesas", {"240,00", "265,00", "240,00", "240,00", "190,00", "190,00"})}));
}

TEST_F(EnsinoLinhasPorMes, ACve1ConditionThatWouldWriteIsRefused)
{
    // GEN_ID advances a generator, so evaluating this condition would change the database.
    exec({"INSERT INTO CVE1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('8', 3, 'Contador', 'GEN_ID(GEN_X, 1) > 0')"});
    TFrmEnsino8_2005 form(asking(1));
    form.Tag = 3;
    EXPECT_THROW(form.SpeedButton1Click(), tcecv::frame::RefusedFilterError);
}

TEST_F(EnsinoLinhasPorMes, TypedValuesComeFromTheStoreOfTheAnnexYearAndMonth)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        ClientDataset store;
        // Each "NAME:size" pair defines a string field of that size.
        for (const char *f : {"ANEXO:3", "ANO:4", "MES:2"}) {
            const QStringList p = QString::fromLatin1(f).split(QLatin1Char(':'));
            store.addField(FieldDef::string(p[0], p[1].toInt()));
        }
        store.addField(FieldDef::integer(QStringLiteral("GRUPO")));
        store.addField(FieldDef::integer(QStringLiteral("ITEM")));
        store.addField(FieldDef::string(QStringLiteral("ESPECIFICACAO"), 60));
        // Nine currency fields, EMPANT through PAGANO, added in the same nested order the filling
        // loop uses.
        for (const char *m : {"EMP", "LIQ", "PAG"})
            for (const char *p : {"ANT", "MES", "ANO"})
                store.addField(FieldDef::currency(QString::fromLatin1(m) + QString::fromLatin1(p)));
        store.createDataSet();
        const struct {
            const char *anexo, *ano, *mes;
            int item;
            QString text;
            qint64 cents;
        } rows[] = {
            {"8", "2007", "3", 2, QStringLiteral("Gratificações de regência de classe do ensino fundamental rural"), 12345},
            {"8", "2007", "3", 1, QStringLiteral("Salários"), 100000},
            {"8", "2007", "4", 1, QStringLiteral("Abril"), 1},
            {"9", "2007", "3", 1, QStringLiteral("Anexo nove"), 1},
            {"8", "2006", "3", 1, QStringLiteral("Ano anterior"), 1},
        };
        for (const auto &r : rows) {
            store.append();
            store.fieldByName(QStringLiteral("ANEXO")).setAsString(QString::fromLatin1(r.anexo));
            store.fieldByName(QStringLiteral("ANO")).setAsString(QString::fromLatin1(r.ano));
            store.fieldByName(QStringLiteral("MES")).setAsString(QString::fromLatin1(r.mes));
            store.fieldByName(QStringLiteral("GRUPO")).setAsInteger(1);
            store.fieldByName(QStringLiteral("ITEM")).setAsInteger(r.item);
            store.fieldByName(QStringLiteral("ESPECIFICACAO")).setAsString(r.text);
            // k counts through the nine fields, so each amount differs from its row's base by k
            // hundredths. As expected, 12345 with k = 1 (EMPMES) prints 123,46, while the ANT
            // columns (k = 0, 3, 6) are not printed.
            int k = 0;
            for (const char *m : {"EMP", "LIQ", "PAG"})
                for (const char *p : {"ANT", "MES", "ANO"})
                    store.fieldByName(QString::fromLatin1(m) + QString::fromLatin1(p))
                        .setAsCurrency(Currency::fromScaled((r.cents + k++) * 100));
            store.post();
        }
        // The store is saved under the name the form reads, and the enclosing block ends its life
        // before any form runs.
        store.saveToFile(dir.filePath(QStringLiteral("CVIN14.XML")));
    }
    // Pressing "&Digitado" and closing the box read the same lines, in item order; the text is
    // cut to the report's 50 characters.
    for (const int answer : {2, -1}) {
        // Answer 2 presses Digitado and -1 closes the box; both are expected to read the same
        // typed lines.
        SCOPED_TRACE(answer);
        tcecv::frame::AnnexContext ctx = asking(answer);
        // A trailing separator is appended to the data directory.
        ctx.dataDirectory = dir.path() + QLatin1Char('/');
        TFrmEnsino8_2005 form(ctx);
        form.Tag = 3;
        form.SpeedButton1Click();
        EXPECT_EQ(lines(form.lastDocument(), 0, kNome, kColumns),
                  (QList<QStringList>{
                      line("Salários", {"1.000,01", "1.000,02", "1.000,04", "1.000,05", "1.000,07", "1.000,08"}),
                      line("Gratificações de regência de classe do ensino fund",
                           {"123,46", "123,47", "123,49", "123,50", "123,52", "123,53"})}));
    }
}

TEST_F(EnsinoLinhasPorMes, TypedValuesWithoutAStorePrintNothingAndSayNothing)
{
    QTemporaryDir dir;
    // The temporary directory holds no store file, so the typed choice finds nothing to read.
    tcecv::frame::AnnexContext ctx = asking(2);
    ctx.dataDirectory = dir.path() + QLatin1Char('/');
    // Output goes to a PDF file, so the test can also check that no file is written when nothing
    // prints.
    ctx.output = tcecv::frame::AnnexContext::Output::File;
    ctx.exportPath = dir.filePath(QStringLiteral("anexo08.pdf"));
    TFrmEnsino8_2005 form(ctx);
    form.Tag = 3;
    form.SpeedButton1Click();
    // The run ends quietly: the annex reports that nothing was printed, and no page or export
    // exists.
    EXPECT_TRUE(form.annex().printedNothing());
    EXPECT_EQ(form.lastDocument().pageCount(), 0);
    EXPECT_TRUE(form.exportedFiles().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ctx.exportPath));
}

TEST_F(EnsinoLinhasPorMes, PdfHoldsLabelTitleMonthAndTotal)
{
    const struct {
        std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)> create;
        QStringList texts;
    } cases[] = {
        {[](const auto &c) { return std::make_unique<TFrmEnsino8_2005>(c); },
         {"ANEXO VIII", "REALIZADAS COM",
          "RECURSOS DO FUNDEF NA REMUNERAÇÃO DO MAGISTÉRIO (FUNDEF 60%)", "Março/2007", "TOTAL", "6.390,00"}},
        {[](const auto &c) { return std::make_unique<TFrmEnsino9_2005>(c); },
         {"ANEXO IX", "DEMONSTRATIVO DAS DESPESAS DIVERSAS REALIZADAS COM",
          "RECURSOS DO FUNDEF NO ENSINO FUNDAMENTAL (FUNDEF 40%)", "Março/2007", "TOTAL", "600,00"}},
    };
    for (const auto &c : cases) {
        // Each annex is built through the shared PDF helper for month 3. Its text must hold the
        // label, the title split over lines, the month, the total caption and the year paid total.
        const QString pdf = annexPdfText(context(), 3, c.create);
        for (const QString &t : c.texts)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    }
}
