/*
 * Checks the four education annexes of restos a pagar paid in a month (TFrmEnsino4_2005, 5, 10 and
 * 10A) against one shared set of rows. SetUp seeds suppliers, allocations, accounts of each type,
 * commitments, their payments and the cheques of each payment order; CHEQORD ties each order
 * (ORDPG) to an account, and the account's DESCON.TIPO decides which annex a payment reaches.
 * run<Form> builds a form, puts the month in Tag, calls SpeedButton1Click and copies the printed
 * rows, total, window title and line order out of the resulting document. Further tests cover the
 * column heading and legend by year, the case with no payments, and the text of the exported PDF.
 */
#include "tests/annexes_health/HealthFixture.h"
#include "annexes/education_in14/Ensino10A_2005.h"
#include "annexes/education_in14/Ensino10_2005.h"
#include "annexes/education_in14/Ensino4_2005.h"
#include "annexes/education_in14/Ensino5_2005.h"
#include "tests/annexes_lc101/PdfText.h"
#include <algorithm>
#include <functional>

using namespace tcecv::testing;
using namespace tcecv::annexes;

namespace {

// Sources read for each printed line, in the order every row list holds them: index 2 (ppDBText1)
// is the commitment number, suffixed with the payment's NUMSUB when it has one ("201/1"), and
// index 6 is CONTA. "PROCESSO" is also the source that marks where a line starts.
const QStringList kColumns{QStringLiteral("PROCESSO"), QStringLiteral("NOME"),  QStringLiteral("ppDBText1"),
                           QStringLiteral("CFPRO"),    QStringLiteral("RECUR"), QStringLiteral("DTPAG"),
                           QStringLiteral("CONTA"),    QStringLiteral("VADEM"), QStringLiteral("VAPAG")};

using Create = std::function<std::unique_ptr<tcecv::frame::AnnexForm>(const tcecv::frame::AnnexContext &)>;

// Wraps make_unique<Form> in a Create so the tests below can list unrelated form types side by
// side.
template <class Form>
Create creator()
{
    return [](const tcecv::frame::AnnexContext &c) { return std::make_unique<Form>(c); };
}

} // namespace

// Education and FUNDEF restos a pagar of 2006 paid in March 2007. Accounts: E-EA own education
// ('EA'), E-ED set aside ('ED'), F-FA FUNDEF ('FA'), F-OU another type, F-NUL no type.
// 201 (EI) is paid twice from E-EA; 202 (EF) from E-ED; 203 is an item of the year (not '3211');
// 204 was paid in February; 205 (EI) by an order whose lowest cheque number is on E-EA though
// its E-ED cheque was inserted first. 301 (FO) from F-FA; 302 (FM) once from F-FA and once from
// F-OU; 303 (FM) from F-NUL; 304 (FO) from F-OU.
class EducationRestosPaid : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Order 25 (commitment 205) is paid by two cheques: the E-ED one ('000002') is inserted
        // before the E-EA one ('000001'). Annex 04 is expected to show 205 and annex 05 not, so
        // the account is taken from the lowest cheque number, not from insertion order. Order 9
        // (commitment 204) is dated February, so a March run leaves it out.
        exec({
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Escola Alfa')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'Livraria Beta')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO) VALUES (1, 'S', '321102', '28', '846', '28.846.0000.0001')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO) VALUES (2, 'N', '331101', '12', '361', '12.361.0010.2010')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('E-EA', 'EA', 'Ensino MDE')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('E-ED', 'ED', 'Ensino Exerc. Seg.')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('F-FA', 'FA', 'FUNDEF')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('F-OU', 'OU', 'Próprios')",
            "INSERT INTO DESCON (CONTA, TIPO, RECUR) VALUES ('F-NUL', NULL, 'Sem tipo')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (1, 1, 1, 'OR', 'EI', 201, '2006-10-01', 1000, 'P-201', '12.365.0011.2011', '3.3.90.39.03')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (2, 1, 2, 'OR', 'EF', 202, '2006-10-02', 400, 'P-202', '12.361.0010.2010', '3.3.90.30.07')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (3, 2, 2, 'OR', 'EF', 203, '2007-02-01', 90, 'P-203', NULL, NULL)",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (4, 1, 2, 'OR', 'EF', 204, '2006-10-04', 80, 'P-204', '12.361.0010.2010', '3.3.90.30.07')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (9, 1, 1, 'OR', 'EI', 205, '2006-10-05', 60, 'P-205', '12.365.0011.2011', '3.3.90.39.03')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (5, 1, 1, 'OR', 'FO', 301, '2006-11-01', 700, 'P-301', '12.361.0012.2013', '3.3.90.39.01')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (6, 1, 2, 'OR', 'FM', 302, '2006-11-02', 1500, 'P-302', '12.361.0012.2012', '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (7, 1, 2, 'OR', 'FM', 303, '2006-11-03', 250, 'P-303', '12.361.0012.2012', '3.1.90.11.01')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, TIPO, NEMPG, DATAE, VADEM, PROC, CFPRO_ANT, CATEC_ANT) VALUES (8, 1, 1, 'OR', 'FO', 304, '2006-11-04', 120, 'P-304', '12.361.0012.2013', '3.3.90.39.01')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 1, 1000, 300, '2007-03-05', 10)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (1, 2, 0, 200, '2007-03-20', 11)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (2, 0, 400, 400, '2007-03-10', 12)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 0, 90, 90, '2007-03-10', 13)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (4, 0, 80, 80, '2007-02-10', 9)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (9, 0, 60, 60, '2007-03-28', 25)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (5, 0, 700, 700, '2007-03-08', 20)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 1, 1500, 600, '2007-03-12', 21)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (6, 2, 0, 900, '2007-03-25', 22)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (7, 0, 250, 250, '2007-03-15', 23)",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (8, 0, 120, 120, '2007-03-02', 24)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (10, 'E-EA', '000101', 300)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (11, 'E-EA', '000102', 200)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (12, 'E-ED', '000201', 400)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (13, 'E-EA', '000103', 90)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (9, 'E-EA', '000100', 80)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (25, 'E-ED', '000002', 20)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (25, 'E-EA', '000001', 40)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (20, 'F-FA', '000301', 700)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (21, 'F-FA', '000302', 600)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (22, 'F-OU', '000401', 900)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (23, 'F-NUL', '000501', 250)",
            "INSERT INTO CHEQORD (ORDPG, CONTA, CHEQN, VALOR) VALUES (24, 'F-OU', '000402', 120)",
        });
    }

    // What run keeps of one report after its form is gone: rows holds one list per line in
    // kColumns order, total is the TotalVAPAG text, and window is the form title.
    struct Printed {
        QList<QStringList> rows;
        QStringList sequence; ///< commitments, subtotals and total in the order printed
        QString total, window;
        const tcecv::report::Document *doc = nullptr;
    };

    // Every printed line, top to bottom: a payment's commitment, a subtotal's type and amount.
    template <class Form>
    Printed run(int month = 3)
    {
        // The form lives only inside run, and doc below refers to its document, so everything the
        // tests need is copied into Printed before returning.
        Form form(context());
        form.Tag = month;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        // Each report from this data fits on one page, and only page 0 is read below.
        EXPECT_EQ(doc.pageCount(), 1);
        // The working query must be closed once the run has printed.
        EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
        Printed p;
        p.rows = lines(doc, 0, QStringLiteral("PROCESSO"), kColumns);
        p.total = text(doc, 0, QStringLiteral("TotalVAPAG"));
        p.window = form.windowTitle();
        // Commitment numbers, subtotal labels and subtotal amounts are gathered with their
        // vertical position and sorted by it. SubtotalVAPAG gets 0.001 added so that, on the line
        // it shares with SubtotalRECUR, it sorts after the label rather than by text: a label and
        // an amount both at y = 50 become 50 and 50.001, giving "FM - ...", then "600,00".
        QList<std::pair<double, QString>> items;
        for (const char *source : {"ppDBText1", "SubtotalRECUR", "SubtotalVAPAG"})
            for (const tcecv::report::Primitive *t : doc.allBySource(0, QString::fromLatin1(source)))
                items.append({t->y + (QLatin1String(source) == QLatin1String("SubtotalVAPAG") ? 0.001 : 0), t->text.trimmed()});
        std::sort(items.begin(), items.end());
        for (const auto &[y, t] : items)
            p.sequence << t;
        return p;
    }
};

// One line per payment, each with the commitment's whole inscribed amount, in payment date order;
// only the paid column is totalled.
TEST_F(EducationRestosPaid, Annex04OwnAccountsByPaymentDate)
{
    // Only E-EA (type EA) is paid in March here: 201 twice, as 201/1 and 201/2, and 205 through
    // its lowest cheque. 203 and the February payment of 204 are absent.
    const Printed p = run<TFrmEnsino4_2005>();
    EXPECT_EQ(p.rows, (QList<QStringList>{
                          {"P-201", "Escola Alfa", "201/1", "12.365.0011.2011", "EI - ENS. INFANTIL", "05/03/2007", "E-EA", "1.000,00", "300,00"},
                          {"P-201", "Escola Alfa", "201/2", "12.365.0011.2011", "EI - ENS. INFANTIL", "20/03/2007", "E-EA", "1.000,00", "200,00"},
                          {"P-205", "Escola Alfa", "205", "12.365.0011.2011", "EI - ENS. INFANTIL", "28/03/2007", "E-EA", "60,00", "60,00"},
                      }));
    // 300 + 200 + 60; the VADEM column, where 201 repeats 1.000,00 on both lines, is not summed.
    EXPECT_EQ(p.total, QStringLiteral("560,00"));
    EXPECT_EQ(p.window, QStringLiteral("TCE-CV ENSINO - ANEXO 04"));
}

TEST_F(EducationRestosPaid, Annex05SetAsideAccounts)
{
    // Only order 12 pays from E-ED. 205's smaller E-ED cheque does not bring it here, and 202 has
    // NUMSUB 0, so it prints without a suffix.
    const Printed p = run<TFrmEnsino5_2005>();
    EXPECT_EQ(p.rows, (QList<QStringList>{
                          {"P-202", "Livraria Beta", "202", "12.361.0010.2010", "EF - ENS. FUNDAMENTAL", "10/03/2007", "E-ED", "400,00", "400,00"},
                      }));
    EXPECT_EQ(p.total, QStringLiteral("400,00"));
    EXPECT_EQ(p.window, QStringLiteral("TCE-CV ENSINO - ANEXO 05"));
}

// The teaching staff's share first, each share closed by its subtotal, then the total. An order
// paid from an account of no type goes to neither annex.
TEST_F(EducationRestosPaid, FundefAnnexesByShareWithSubtotals)
{
    // Annex X takes the F-FA cheques: 302/1 (600) in the FM share and 301 (700) in the FO share.
    // 303, paid from F-NUL, appears in neither annex. Total 600 + 700 = 1.300,00.
    const Printed x = run<TFrmEnsino10_2005>();
    EXPECT_EQ(x.sequence, (QStringList{"302/1", "FM - FUNDEF MAGIST. (60%)", "600,00", "301", "FO - FUNDEF OUTROS (40%)", "700,00"}));
    // The FM line leads the rows as well, not only the sequence. VADEM shows the commitment's
    // whole 1.500,00 against the 600,00 paid from this account.
    EXPECT_EQ(x.rows[0], (QStringList{"P-302", "Livraria Beta", "302/1", "12.361.0012.2012", "FM - FUNDEF MAGIST. (60%)",
                                      "12/03/2007", "F-FA", "1.500,00", "600,00"}));
    EXPECT_EQ(x.total, QStringLiteral("1.300,00"));
    EXPECT_EQ(x.window, QStringLiteral("TCE-CV ENSINO - ANEXO X"));

    // Annex X-A takes the F-OU cheques: 302/2 (900) and 304 (120), total 1.020,00. 302 is split
    // between the two annexes by the account of each of its orders.
    const Printed xa = run<TFrmEnsino10A_2005>();
    EXPECT_EQ(xa.sequence, (QStringList{"302/2", "FM - FUNDEF MAGIST. (60%)", "900,00", "304", "FO - FUNDEF OUTROS (40%)", "120,00"}));
    EXPECT_EQ(xa.rows[0][6], QStringLiteral("F-OU"));
    EXPECT_EQ(xa.total, QStringLiteral("1.020,00"));
    EXPECT_EQ(xa.window, QStringLiteral("TCE-CV ENSINO - ANEXO X-A"));
}

// Up to 2005 the column is headed "Fonte" "Recurso" and the type legend is hidden; later it is
// headed "Tipo" and the legend prints under the total.
TEST_F(EducationRestosPaid, TypeHeadingAndLegendFrom2006)
{
    // MEXER in CADCLI is the year the form checks; 2005 keeps the old heading and 2006 switches to
    // the new one.
    const struct {
        const char *year;
        bool later;
    } cases[] = {{"2005", false}, {"2006", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        // Moves every March payment to March 5th of the case's year so the month filter still
        // finds them in that year. The WHERE tests the month only, so the 2006 pass also catches
        // the rows the 2005 pass moved. The February payment stays where it is.
        exec({QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(QLatin1String(c.year)).toUtf8().constData(),
              QStringLiteral("UPDATE DESSUB SET DTPAG = '%1-03-05' WHERE EXTRACT(MONTH FROM DTPAG) = 3").arg(QLatin1String(c.year)).toUtf8().constData()});
        TFrmEnsino4_2005 form(context());
        form.Tag = 3;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        EXPECT_EQ(text(doc, 0, QStringLiteral("ppLabelTitulo5")).startsWith(QLatin1String("Fonte")), !c.later);
        EXPECT_EQ(text(doc, 0, QStringLiteral("ppLabelTitulo5")) == QLatin1String("Tipo"), c.later);
        // The legend's entries and its "TIPO:" caption print only in the later layout.
        EXPECT_EQ(doc.findText(0, QStringLiteral("EF - ENSINO FUNDAMENTAL")) != nullptr, c.later);
        EXPECT_EQ(doc.findText(0, QStringLiteral("TIPO:")) != nullptr, c.later);
        // The year changes the layout only: the same three E-EA payments sum to 560,00 either way.
        EXPECT_EQ(text(doc, 0, QStringLiteral("TotalVAPAG")), QStringLiteral("560,00"));
    }
}

TEST_F(EducationRestosPaid, NoPaymentsPrintsBandsAndTheNoDataMessage)
{
    // With no payments at all, every annex has nothing to list.
    exec({"DELETE FROM DESSUB"});
    // One own-resources annex without subtotals and one FUNDEF annex with them, both driven
    // through the AnnexForm base.
    for (const Create &create : {creator<TFrmEnsino5_2005>(), creator<TFrmEnsino10A_2005>()}) {
        auto form = create(context());
        form->Tag = 3;
        form->SpeedButton1Click();
        const tcecv::report::Document &doc = form->annex().lastDocument();
        // ASSERT rather than EXPECT, because the checks below read page 0.
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(doc.allBySource(0, QStringLiteral("PROCESSO")).empty());
        EXPECT_NE(doc.findText(0, QStringLiteral("Nenhum registro encontrado.")), nullptr);
        // An empty report still prints its total band, with 0,00 rather than a blank.
        EXPECT_EQ(text(doc, 0, QStringLiteral("TotalVAPAG")), QStringLiteral("0,00"));
    }
}

TEST_F(EducationRestosPaid, PdfHoldsLabelTitlesMonthAndTotal)
{
    const struct {
        Create create;
        QStringList texts;
    } cases[] = {
        {creator<TFrmEnsino4_2005>(),
         {"ANEXO IV", "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR PAGAS COM RECURSOS PRÓPRIOS",
          "VINCULADOS À MANUTENÇÃO E DESENV. DO ENSINO (Art. 6o e 11, inciso I da IN. 017/TCEC-05) EXCLUÍDO FUNDEF",
          "I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS", "Março/2007", "TOTAL PAGO", "560,00"}},
        {creator<TFrmEnsino5_2005>(),
         {"ANEXO V", "ARRECADADOS NO EXERC. SUBSEQUENTE (Art. 6o., § 1o. e 11, inciso I da IN. 017/TCEC-05) EXCLUÍDO FUNDEF",
          "Março/2007", "TOTAL PAGO", "400,00"}},
        {creator<TFrmEnsino10_2005>(),
         {"ANEXO X", "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR",
          "PAGAS COM RECURSOS VINCULADOS AO FUNDEF (LEI N.o 9424/96) - (Art. 12, inciso I da IN. 017/TCEC - 05)", "Março/2007",
          "SUBTOTAL", "TOTAL PAGO", "1.300,00"}},
        {creator<TFrmEnsino10A_2005>(),
         {"ANEXO X-A", "PAGAS COM RECURSOS VINCULADOS AO FUNDEF ARRECADADOS NO EXERCÍCIO SUBSEQUENTE", "Março/2007", "TOTAL PAGO",
          "1.020,00"}},
    };
    for (const auto &c : cases) {
        // Renders each annex for March to PDF and extracts its text. Each expected string only has
        // to occur somewhere in it, so line breaks between captions do not matter.
        const QString pdf = annexPdfText(context(), 3, c.create);
        for (const QString &t : c.texts)
            EXPECT_TRUE(pdf.contains(t)) << t.toStdString();
    }
}
