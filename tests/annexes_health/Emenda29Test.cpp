/*
 * Checks three health annexes against small fixed data sets: annexes 02 and 03 list paid
 * commitments, and annex 04 lists commitments. The tests cover the detail lines and grand totals
 * on the laid-out page, the header and closing block, the layout of an empty month and the text of
 * the exported PDF. Each fixture class inserts its rows after the base SetUp, which resets the
 * database. Each test builds a form from the fixture's context, sets the month in Tag and calls
 * SpeedButton1Click. It then reads the captured Document through the fixture's lines and text
 * helpers.
 */
#include "HealthFixture.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/health/Anexo02SD.h"
#include "annexes/health/Anexo03SD.h"
#include "annexes/health/Anexo04SD.h"
#include "tests/annexes_lc101/PdfText.h"
#include <QRegularExpression>
#include <functional>
#include <memory>

using namespace tcecv::testing;
using tcecv::annexes::TFrmAnexo02SD;
using tcecv::annexes::TFrmAnexo03SD;
using tcecv::annexes::TFrmAnexo04SD;
using tcecv::frame::AnnexContext;
using tcecv::frame::AnnexForm;

namespace {

// The column order of one payment line, as the expected rows give it, is: order number, process,
// commitment/sub-commitment, category, project, account, date, supplier and value. ppDBText1, the
// order number, also serves as the key that marks where each line lies.
const QStringList kPaymentColumns{QStringLiteral("ppDBText1"), QStringLiteral("ppDBText2"), QStringLiteral("ppDBText8"),
                                  QStringLiteral("ppDBText3"), QStringLiteral("ppDBText4"), QStringLiteral("ppDBText5"),
                                  QStringLiteral("ppDBText6"), QStringLiteral("ppDBText7"), QStringLiteral("ppDBText9")};
// Annex 04 has no order column, so its lines are keyed by ppDBText2, the process. Each line holds
// process, commitment, category, project, agreement name (ppDBText5), date, supplier and value.
const QStringList kCommitmentColumns{QStringLiteral("ppDBText2"), QStringLiteral("ppDBText8"), QStringLiteral("ppDBText3"),
                                     QStringLiteral("ppDBText4"), QStringLiteral("ppDBText5"), QStringLiteral("ppDBText6"),
                                     QStringLiteral("ppDBText7"), QStringLiteral("ppDBText9")};

} // namespace

// Item 1 is of the health function, item 2 an education item booked to restos a pagar, item 3
// a health item booked to restos a pagar. March's payments: commitment 13 on the 2nd; commitment
// 10 itself and its sub-commitment 1 on the 5th (order 21 through two accounts); commitment 11
// on the 10th; commitment 12 on the 12th. Commitment 10 was also paid in February, commitment 13
// on 1 and 2 January.
class Emenda29Payments : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first because it resets the database and inserts the CADCLI row,
        // so rows inserted before it would be lost.
        HealthAnnexTest::SetUp();
        // By the expectations below, annex 02 lists commitments 13 and 10 (item 1) and 12 (item
        // 3), and annex 03 lists 11 (item 2) and 12 (item 3), so commitment 12 shows in both.
        // Order 21 is split 60 and 40 over two accounts, yet its line shows the 100 paid on the
        // sub-commitment row. The February payment of 999 must stay out of March.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, CFPRO, PROJATIV, CATEC) VALUES (1, 'N', '331101', '10.301.0001.2001', '2001', '3.3.90.30.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, CFPRO, PROJATIV, CATEC) VALUES (2, 'N', '321102', '12.361.0002.2010', '2010', '3.3.90.39.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, CFPRO, PROJATIV, CATEC) VALUES (3, 'N', '321102', '10.302.0001.2003', '2003', '3.3.90.39.00')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Farmácia Central Ltda')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'Construtora Alfa')",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF) VALUES (1, 1, 'OR', 10, '2007-02-01', 1000, '001/2007', '3.3.90.30.00', 1)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF) VALUES (2, 2, 'OR', 11, '2006-05-01', 70, '011/2006', '3.3.90.39.00', 2)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF) VALUES (3, 3, 'OR', 12, '2006-06-01', 40, '012/2006', '3.3.90.39.00', 2)",
            "INSERT INTO DESPES (PKEMP, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF) VALUES (4, 1, 'OR', 13, '2007-01-01', 100, '004/2007', '3.3.90.30.00', 1)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 0, 100, '2007-03-05', 21)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 1, 50, '2007-03-05', 22)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (1, 2, 999, '2007-02-28', 20)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (4, 1, 30, '2007-03-02', 23)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (4, 2, 11, '2007-01-01', 26)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (4, 3, 12, '2007-01-02', 27)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (2, 1, 70, '2007-03-10', 24)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VAPAG, DTPAG, ORDPG) VALUES (3, 1, 40, '2007-03-12', 25)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (21, '2222-2', 60)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (21, '1111-1', 40)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (22, '3333-3', 50)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (23, '1111-1', 30)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (24, '4444-4', 70)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (25, '1111-1', 40)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, VALOR) VALUES (27, '1111-1', 12)",
        });
    }
};

// Lines by day, then commitment, then sub-commitment; the order through two accounts shows
// the first by number. Annex 02 takes the health items, annex 03 the restos a pagar items.
TEST_F(Emenda29Payments, LinesAndTotalsOfEachAnnex)
{
    // Worked totals: "02 March" gives 30 + 100 + 50 + 40 = 220,00, and "03 March" gives 70 + 40 =
    // 110,00.
    const struct {
        const char *name;
        Factory create;
        int month;
        QList<QStringList> lines;
        const char *total;
    } cases[] = {
        {"02 March", factory<TFrmAnexo02SD>(), 3,
         {{"00023", "004/2007", "13/1", "3.3.90.30.00", "2001", "1111-1", "02/03/2007", "Farmácia Central Ltda", "30,00"},
          {"00021", "001/2007", "10", "3.3.90.30.00", "2001", "1111-1", "05/03/2007", "Farmácia Central Ltda", "100,00"},
          {"00022", "001/2007", "10/1", "3.3.90.30.00", "2001", "3333-3", "05/03/2007", "Farmácia Central Ltda", "50,00"},
          {"00025", "012/2006", "12/1", "3.3.90.39.00", "2003", "1111-1", "12/03/2007", "Construtora Alfa", "40,00"}},
         "220,00"},
        {"03 March", factory<TFrmAnexo03SD>(), 3,
         {{"00024", "011/2006", "11/1", "3.3.90.39.00", "2010", "4444-4", "10/03/2007", "Construtora Alfa", "70,00"},
          {"00025", "012/2006", "12/1", "3.3.90.39.00", "2003", "1111-1", "12/03/2007", "Construtora Alfa", "40,00"}},
         "110,00"},
        // January starts on the 2nd: the payment of 1 January is not listed.
        {"02 January", factory<TFrmAnexo02SD>(), 1,
         {{"00027", "004/2007", "13/3", "3.3.90.30.00", "2001", "1111-1", "02/01/2007", "Farmácia Central Ltda", "12,00"}},
         "12,00"},
    };
    for (const auto &c : cases) {
        // SCOPED_TRACE labels any failure inside the loop with the case name.
        SCOPED_TRACE(c.name);
        // A new form is built per case, so no state from the previous run reaches the next.
        auto form = c.create(context());
        form->Tag = c.month;
        form->SpeedButton1Click();
        const tcecv::report::Document &doc = form->lastDocument();
        // ASSERT_EQ returns from the whole test on failure, so later cases are skipped instead of
        // reading a page that is not there.
        ASSERT_EQ(doc.pageCount(), 1);
        // Rows come back in the order the document lists the ppDBText1 primitives, so the order of
        // the expected rows also checks the sort by day, commitment and sub-commitment.
        EXPECT_EQ(lines(doc, 0, QStringLiteral("ppDBText1"), kPaymentColumns), c.lines);
        // ppDBCalc1 prints the grand total with a point for thousands and a comma for decimals.
        EXPECT_EQ(text(doc, 0, QStringLiteral("ppDBCalc1")), QString::fromUtf8(c.total));
        EXPECT_NE(doc.findText(0, QStringLiteral("TOTAL GERAL")), nullptr);
    }
}

// The header of the Emenda 29 page: state over court, no emblem, no annex label; the city as
// stored over today's long date; signatures but no observation, though the launch had one.
TEST_F(Emenda29Payments, HeaderAndClosingBlock)
{
    // Built on the stack from the fixture's context; the title is checked before the report runs.
    TFrmAnexo03SD form(context());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV Anexo 3 - EMENDA 29"));
    form.Tag = 3;
    form.SpeedButton1Click();
    const tcecv::report::Document &doc = form.lastDocument();
    // Sizes are in millimetres: 215.9 by 279.4 is Letter, with width below height meaning
    // portrait.
    EXPECT_NEAR(doc.pageWidth, 215.9, 0.1); // Letter, portrait
    EXPECT_NEAR(doc.pageHeight, 279.4, 0.1);
    const auto *estado = doc.findBySource(0, QStringLiteral("LabelEstado"));
    const auto *tribunal = doc.findBySource(0, QStringLiteral("LabelTribunal"));
    ASSERT_TRUE(estado && tribunal);
    // A smaller y is higher on the page, so the state line must print above the court line.
    EXPECT_LT(estado->y, tribunal->y);
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("Emblema")), nullptr);
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("LabelAnexo")), nullptr);
    // MemoObs must be absent even though SetUp gave the observation pipeline a row.
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("MemoObs")), nullptr);
    // The expected title keeps the two spaces before the dash exactly as laid out; the PdfText
    // test collapses them.
    EXPECT_NE(doc.findText(0, QStringLiteral("ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS  - SAÚDE")), nullptr);
    EXPECT_NE(doc.findText(0, QStringLiteral("E M P E N H O")), nullptr);
    EXPECT_EQ(text(doc, 0, QStringLiteral("Nome")), QStringLiteral("Prefeitura Municipal de Vila Nova"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("MesRef")), QStringLiteral("Março/2007"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("cidade")), QStringLiteral("Vila Nova"));
    // The date line uses today's date in long form, not a date from the data, so the expectation
    // is computed at run time.
    EXPECT_EQ(text(doc, 0, QStringLiteral("nomedata")), tcecv::frame::longDateText(QDate::currentDate()));
    EXPECT_EQ(text(doc, 0, QStringLiteral("nome1")), QStringLiteral("João da Silva"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("cargo1")), QStringLiteral("Prefeito Municipal"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("nome2")), QStringLiteral("Maria Souza"));
    EXPECT_EQ(text(doc, 0, QStringLiteral("cargo2")), QStringLiteral("Contadora"));
    // The commitments query must be inactive once the report has been produced.
    EXPECT_FALSE(form.annex().qrEmpenhos.isActive());
}

// Commitments of health items: agreement 005/502 has an amendment registered as a second row;
// linkage 003/290 is of type 'RP'; commitment 33 is a reserve and row 6 its annulment.
class Emenda29Commitments : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        // As in the payments fixture, the base reset comes before the inserts.
        HealthAnnexTest::SetUp();
        // Item 1 is of function 10 and item 2 of function 12. Commitment 30 is linked to agreement
        // 005/502, which has two CADCONV rows. Commitment 32 uses the 'RP' linkage, and commitment
        // 34 falls in February. Commitments 1 and 2 fall on the first and second of January. Row 6
        // points through PKEMPA to row 5 and carries -100.
        exec({
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, CFPRO, PROJATIV, CATEC) VALUES (1, 'N', '331101', '10.301.0001.2001', '2001', '4.4.90.51.00')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, CFPRO, PROJATIV, CATEC) VALUES (2, 'N', '331101', '12.361.0002.2010', '2010', '3.3.90.39.00')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Construtora Alfa')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('005', '502', 'Convênio UBS', 'CV')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('003', '290', 'Exercício Seguinte', 'RP')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, TIPO) VALUES ('001', '000', 'Tesouro', 'OR')",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, NOME, NUMERO) VALUES ('005', '502', 'Aditivo UBS São José', '3452/06')",
            "INSERT INTO CADCONV (VINGRUPO, VINCODIGO, NOME, NUMERO) VALUES ('005', '502', 'Convênio UBS São José', '3451/06')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (1, 0, 1, 'OR', 30, '2007-03-05', 1000, 'P-30', '4.4.90.51.00', 1, '005', '502')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (2, 0, 1, 'OR', 31, '2007-03-02', 200, 'P-31', '4.4.90.51.00', 1, '001', '000')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (3, 0, 1, 'OR', 32, '2007-03-03', 300, 'P-32', '4.4.90.51.00', 1, '003', '290')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (4, 0, 2, 'OR', 40, '2007-03-04', 400, 'P-40', '3.3.90.39.00', 1, '001', '000')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (5, 0, 1, 'RD', 33, '2007-03-06', 500, 'P-33', '4.4.90.51.00', 1, '001', '000')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (6, 5, 1, 'AN', 33, '2007-03-06', -100, 'P-33', '4.4.90.51.00', 1, '001', '000')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (7, 0, 1, 'OR', 34, '2007-02-28', 700, 'P-34', '4.4.90.51.00', 1, '001', '000')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (8, 0, 1, 'OR', 1, '2007-01-01', 80, 'P-01', '4.4.90.51.00', 1, '001', '000')",
            "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, TPEM, NEMPG, DATAE, VADEM, PROC, CATEC, CODIF, VINGRUPO, VINCODIGO) VALUES (9, 0, 1, 'OR', 2, '2007-01-02', 90, 'P-02', '4.4.90.51.00', 1, '001', '000')",
        });
    }
};

// By date, then number; the reserve and its annulment only when reserves enter; the 'RP'
// linkage, the education item and February never; the amended agreement prints once.
TEST_F(Emenda29Commitments, LinesByReserveFlagAndMonth)
{
    // An empty fifth field is the agreement column of a commitment whose linkage is not an
    // agreement.
    const QStringList l31{"P-31", "31", "4.4.90.51.00", "2001", "", "02/03/2007", "Construtora Alfa", "200,00"};
    const QStringList l30{"P-30", "30", "4.4.90.51.00", "2001", "Convênio UBS São José", "05/03/2007", "Construtora Alfa",
                          "1.000,00"};
    const QStringList l33{"P-33", "33", "4.4.90.51.00", "2001", "", "06/03/2007", "Construtora Alfa", "500,00"};
    const QStringList l33a{"P-33", "33", "4.4.90.51.00", "2001", "", "06/03/2007", "Construtora Alfa", "-100,00"};
    // Worked totals: with reserves, 200 + 1.000 + 500 - 100 = 1.600,00; without them, 200 + 1.000
    // = 1.200,00; January lists only commitment 2, for 90,00.
    const struct {
        const char *name;
        bool reserveEnters;
        int month;
        QList<QStringList> lines;
        const char *total;
    } cases[] = {
        {"reserves enter", true, 3, {l31, l30, l33, l33a}, "1.600,00"},
        {"reserves left out", false, 3, {l31, l30}, "1.200,00"},
        {"January from the 2nd", true, 1,
         {{"P-02", "2", "4.4.90.51.00", "2001", "", "02/01/2007", "Construtora Alfa", "90,00"}}, "90,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A copy of the fixture context is made per case, so one case's reserve flag does not
        // carry into the next.
        AnnexContext ctx = context();
        ctx.reserveEnters = c.reserveEnters;
        TFrmAnexo04SD form(ctx);
        // The title is checked again in each case, since each case builds a new form.
        EXPECT_EQ(form.windowTitle(), QStringLiteral("TCE-CV Anexo 4 - EMENDA 29"));
        form.Tag = c.month;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(lines(doc, 0, QStringLiteral("ppDBText2"), kCommitmentColumns), c.lines);
        EXPECT_EQ(text(doc, 0, QStringLiteral("ppDBCalc1")), QString::fromUtf8(c.total));
    }
}

// An empty month: annex 02 prints its bands and the no-data message, annexes 03 and 04 a blank page.
TEST_F(Emenda29Commitments, EmptyMonth)
{
    // Month 6 has no rows in this fixture, whose dates all fall between January and March. bands
    // tells whether the annex still prints its bands for an empty month.
    const struct {
        const char *name;
        Factory create;
        bool bands;
    } cases[] = {
        {"02", factory<TFrmAnexo02SD>(), true},
        {"03", factory<TFrmAnexo03SD>(), false},
        {"04", factory<TFrmAnexo04SD>(), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto form = c.create(context());
        form->Tag = 6;
        form->SpeedButton1Click();
        const tcecv::report::Document &doc = form->lastDocument();
        ASSERT_EQ(doc.pageCount(), 1);
        // Comparing each component's presence with bands checks both ways: present for annex 02,
        // absent for annexes 03 and 04.
        EXPECT_EQ(doc.findBySource(0, QStringLiteral("NoDataMessage")) != nullptr, c.bands);
        EXPECT_EQ(doc.findBySource(0, QStringLiteral("MesRef")) != nullptr, c.bands);
        // For the blank annexes, no text at all may appear on the page.
        if (!c.bands)
            EXPECT_TRUE(doc.pageTexts(0).isEmpty());
    }
}

// What a reader of the PDF sees: state, title, month and grand total of each annex.
TEST_F(Emenda29Payments, PdfText)
{
    // Each case gives the annex factory, its title as it reads in the PDF and its March grand
    // total.
    const struct {
        Factory create;
        const char *title;
        const char *total;
    } cases[] = {
        {factory<TFrmAnexo02SD>(), "ESPECIFICAÇÃO DAS DESPESAS PAGAS - SAÚDE", "220,00"},
        {factory<TFrmAnexo03SD>(), "ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS - SAÚDE", "110,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title);
        QString pdf = annexPdfText(context(), 3, c.create);
        // Runs of spaces collapse to one, so titles laid out with double spaces, as in annex 03,
        // match the single-spaced expectations.
        pdf.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
        EXPECT_TRUE(pdf.contains(QStringLiteral("ESTADO DE CORVÁLIA"))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(c.title))) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(QStringLiteral("Março/2007")));
        EXPECT_TRUE(pdf.contains(QStringLiteral("TOTAL GERAL")));
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(c.total)));
        // No "ANEXO" anywhere confirms that the label is missing from the PDF as well as from the
        // layout.
        EXPECT_FALSE(pdf.contains(QStringLiteral("ANEXO")));
    }
}

TEST_F(Emenda29Commitments, PdfText)
{
    // The default context gives 1.600,00, the total in which the reserve and its annulment count.
    QString pdf = annexPdfText(context(), 3, factory<TFrmAnexo04SD>());
    pdf.replace(QRegularExpression(QStringLiteral("[ ]+")), QStringLiteral(" "));
    EXPECT_TRUE(pdf.contains(QStringLiteral("ESPECIFICAÇÃO DAS DESPESAS REALIZADAS COM RECURSOS DE CONVÊNIOS"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("Março/2007")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(pdf.contains(QStringLiteral("1.600,00")));
}
