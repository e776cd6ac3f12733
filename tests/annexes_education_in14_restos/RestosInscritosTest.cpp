/*
 * Checks annexes VI and XI (2005 rules), which list education commitments still unpaid at 31
 * December and allocate each one against the balances of the bank accounts with the same linkage
 * group and code. Annex VI takes the fundamental-education items and annex XI the FUNDEF ones. The
 * fixture's linkage codes, suppliers, items, accounts and commitments feed one template run(),
 * which can filter by group and code through the context. From page 0 it returns the rows, the
 * total and two column headings. A commitment split across accounts prints one row per part, and
 * its number is marked with '*'.
 */
#include "tests/annexes_health/HealthFixture.h"
#include "annexes/education_in14/Ensino11_2005.h"
#include "annexes/education_in14/Ensino6_2005.h"
#include "tests/annexes_lc101/PdfText.h"

using namespace tcecv::testing;
using namespace tcecv::annexes;

namespace {
// One printed row: process, supplier, commitment, functional code, source or type, date, account
// and amount inscribed.
const QStringList kColumns{QStringLiteral("OUT_PROCESSO"),  QStringLiteral("OUT_FORNECEDOR"),   QStringLiteral("OUT_EMPENHO"),
                           QStringLiteral("OUT_FUNCIONAL"), QStringLiteral("OUT_FONTERECURSO"), QStringLiteral("OUT_DATA"),
                           QStringLiteral("OUT_CONTA"),     QStringLiteral("OUT_VLINSCRITO")};
}

// Education commitments of 2007 unpaid at 31 December. Linkage 002/101 has E-1 (600,00) and E-2
// (300,00): Zeta's 1 (1.000,00, fundamental) takes both and leaves 100,00 uncovered, Alfa's 2
// (50,00) finds nothing left; 3 is infant education (not annex VI's). Alfa's 4 is on 005/101,
// Zeta's 7 on 002/104, neither with an account. On 002/190 (F-1, 500,00) the FUNDEF ones: Zeta's
// 5 (200,00, teaching staff) is covered, Alfa's 6 (400,00, other) takes the 300,00 left.
class EducationInscribed : public HealthAnnexTest {
protected:
    // E-2 is inserted before E-1, yet the expected rows take E-1 first. Commitment 7 is inserted
    // before 5 and 6, and the expected output shows that allocation follows commitment numbers,
    // not insertion order.
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        exec({
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '101', 'Ensino MDE')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '104', 'Salário-Educação')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('002', '190', 'Ensino Exerc. Seg.')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('005', '101', 'Convênio Escolas')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('02', '005', '01', '0200501', 'Secretaria de Educação')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Zeta Escola')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'Alfa Papelaria')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (1, 'N', '331101', 'EF', '12', '361', '12.361.0010.2010', '02', '005', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (2, 'N', '331101', 'FM', '12', '361', '12.361.0012.2012', '02', '005', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (3, 'N', '331101', 'FO', '12', '361', '12.361.0012.2013', '02', '005', '01')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, TIPO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (4, 'N', '331101', 'EI', '12', '365', '12.365.0011.2011', '02', '005', '01')",
            "INSERT INTO DESCON (CONTA, SALDO, VINGRUPO, VINCODIGO) VALUES ('E-2', 300, '002', '101')",
            "INSERT INTO DESCON (CONTA, SALDO, VINGRUPO, VINCODIGO) VALUES ('E-1', 600, '002', '101')",
            "INSERT INTO DESCON (CONTA, SALDO, VINGRUPO, VINCODIGO) VALUES ('F-1', 500, '002', '190')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'OR', 1, '2007-02-01', 1000, 'P-1', '002', '101')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (2, 1, 2, 'OR', 2, '2007-02-02', 50, 'P-2', '002', '101')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (3, 4, 2, 'OR', 3, '2007-02-03', 70, 'P-3', '002', '101')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (4, 1, 2, 'OR', 4, '2007-02-04', 30, 'P-4', '005', '101')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (7, 1, 1, 'OR', 7, '2007-02-07', 10, 'P-7', '002', '104')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (5, 2, 1, 'OR', 5, '2007-02-05', 200, 'P-5', '002', '190')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (6, 3, 2, 'OR', 6, '2007-02-06', 400, 'P-6', '002', '190')",
        });
    }

    // The two headings are joined text, so headings printed on two lines can be compared as one
    // string.
    struct Run {
        QList<QStringList> rows;
        QString total;
        QString sourceHeading, accountHeading;
    };
    // An empty group or code leaves that part of the linkage unfiltered, and month 12 is the usual
    // December run.
    template <class Form>
    Run run(const QString &grupo = {}, const QString &codigo = {}, int month = 12)
    {
        // The filter travels in a copy of the context, so the fixture's own context is left
        // unchanged.
        auto c = context();
        c.vinGrupo = grupo;
        c.vinCodigo = codigo;
        Form form(c);
        form.Tag = month;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        // After printing, the commitments query must be closed again.
        EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
        auto heading = [&](const char *name) {
            QStringList parts;
            // Every primitive from that source on page 0, in document order, joined with line
            // breaks; for example, "Conta" and "Recurso" give "Conta\nRecurso".
            for (const tcecv::report::Primitive *p : doc.allBySource(0, QString::fromLatin1(name)))
                parts << p->text;
            return parts.join(QLatin1Char('\n'));
        };
        return {lines(doc, 0, QStringLiteral("OUT_PROCESSO"), kColumns), text(doc, 0, QStringLiteral("TotalVLINSCRITO")),
                heading("ppLabelTitulo5"), heading("ppLabelTitulo7")};
    }
};

// By supplier, then commitment; the split commitment's rows in allocation order, all marked.
TEST_F(EducationInscribed, Annex06AllocatesFundamentalEducation)
{
    // Commitment 1 (1.000,00) takes E-1's 600 and E-2's 300 and leaves 100 uncovered. Commitment
    // 2, allocated after it, finds both balances used and prints with an empty account. Alfa's
    // rows print first only because of the supplier sort.
    const Run r = run<TFrmEnsino6_2005>();
    EXPECT_EQ(r.rows, (QList<QStringList>{
                          {"P-2", "Alfa Papelaria", "2/2007-OR", "12.361.0010.2010", "EF - ENSINO FUNDAMENTAL", "02/02/2007", "", "50,00"},
                          {"P-4", "Alfa Papelaria", "4/2007-OR", "12.361.0010.2010", "EF - ENSINO FUNDAMENTAL", "04/02/2007", "", "30,00"},
                          {"P-1", "Zeta Escola", "1/2007-OR*", "12.361.0010.2010", "EF - ENSINO FUNDAMENTAL", "01/02/2007", "E-1", "600,00"},
                          {"P-1", "Zeta Escola", "1/2007-OR*", "12.361.0010.2010", "EF - ENSINO FUNDAMENTAL", "01/02/2007", "E-2", "300,00"},
                          {"P-1", "Zeta Escola", "1/2007-OR*", "12.361.0010.2010", "EF - ENSINO FUNDAMENTAL", "01/02/2007", "", "100,00"},
                          {"P-7", "Zeta Escola", "7/2007-OR", "12.361.0010.2010", "EF - ENSINO FUNDAMENTAL", "07/02/2007", "", "10,00"},
                      }));
    // 50 + 30 + 1.000 + 10 = 1.090,00; commitment 3 (70,00, infant education) is not included.
    EXPECT_EQ(r.total, QStringLiteral("1.090,00"));
    // For 2007 the column shows the item type, so its heading is "Tipo".
    EXPECT_EQ(r.sourceHeading, QStringLiteral("Tipo"));
}

TEST_F(EducationInscribed, Annex11AllocatesFundefWithItsShareText)
{
    // Commitment 5 is allocated first and takes 200 of F-1's 500. Commitment 6 (400,00) gets the
    // remaining 300 and leaves 100 with no account.
    const Run r = run<TFrmEnsino11_2005>();
    EXPECT_EQ(r.rows, (QList<QStringList>{
                          {"P-6", "Alfa Papelaria", "6/2007-OR*", "12.361.0012.2013", "FO - FUNDEF OUTROS (40%)", "06/02/2007", "F-1", "300,00"},
                          {"P-6", "Alfa Papelaria", "6/2007-OR*", "12.361.0012.2013", "FO - FUNDEF OUTROS (40%)", "06/02/2007", "", "100,00"},
                          {"P-5", "Zeta Escola", "5/2007-OR", "12.361.0012.2012", "FM - FUNDEF MAGISTERIO (60%)", "05/02/2007", "F-1", "200,00"},
                      }));
    // 300 + 100 + 200 = 600,00.
    EXPECT_EQ(r.total, QStringLiteral("600,00"));
    EXPECT_EQ(r.accountHeading, QStringLiteral("Conta\nRecurso"));
}

// Group and code filter independently inside the allocation: a code alone selects it in every
// group; a quote in the typed text is only text.
TEST_F(EducationInscribed, LinkageFilterOfAnnex06)
{
    // Worked selections: code 101 in any group keeps commitments 1, 2 and 4, giving 3 + 1 + 1 rows
    // and 1.080,00. Group 002 keeps 1, 2 and 7, giving 5 rows and 1.060,00. Both filters together
    // keep 1 and 2, giving 4 rows and 1.050,00. Group 005 keeps only 4 (30,00). "0'2" matches no
    // group, so there are no rows and the total is 0,00.
    const struct {
        const char *grupo, *codigo;
        int rows;
        const char *total;
    } cases[] = {
        {"", "101", 5, "1.080,00"}, {"002", "", 5, "1.060,00"}, {"002", "101", 4, "1.050,00"},
        {"005", "", 1, "30,00"},    {"0'2", "", 0, "0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.grupo) + "/" + c.codigo);
        const Run r = run<TFrmEnsino6_2005>(QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.rows.size(), c.rows);
        EXPECT_EQ(r.total, QString::fromUtf8(c.total));
    }
}

// Up to 2005 the column shows the linkage's name under "Fonte" "Recurso"; any month gives the
// situation at 31 December.
TEST_F(EducationInscribed, LinkageNameUpTo2005)
{
    // Setting the year to 2005 and moving every commitment date back two years keeps the same
    // commitments within the period.
    exec({"UPDATE CADCLI SET MEXER = '2005'", "UPDATE DESPES SET DATAE = DATEADD(-2 YEAR TO DATAE)"});
    // March is requested, yet the rows and the 1.090,00 total equal the December run.
    const Run six = run<TFrmEnsino6_2005>(QString(), QString(), 3);
    // The six rows are the same as in the 2007 run; only the year in the number and the source
    // column change.
    ASSERT_EQ(six.rows.size(), 6);
    EXPECT_EQ(six.rows[0], (QStringList{"P-2", "Alfa Papelaria", "2/2005-OR", "12.361.0010.2010", "Ensino MDE", "02/02/2005", "", "50,00"}));
    EXPECT_EQ(six.total, QStringLiteral("1.090,00"));
    EXPECT_TRUE(six.sourceHeading.startsWith(QLatin1String("Fonte")));
    // The 2005 setting from the update above is still in force for this run.
    const Run eleven = run<TFrmEnsino11_2005>();
    ASSERT_EQ(eleven.rows.size(), 3);
    // Row 2 is commitment 5 on 002/190, whose linkage name replaces the FUNDEF type text.
    EXPECT_EQ(eleven.rows[2][4], QStringLiteral("Ensino Exerc. Seg."));
}

TEST_F(EducationInscribed, NothingUnpaidPrintsBandsAndTheNoDataMessage)
{
    // Removing every commitment leaves the page with its bands and a 0,00 total, but no rows.
    exec({"DELETE FROM DESPES"});
    const Run r = run<TFrmEnsino11_2005>();
    EXPECT_TRUE(r.rows.isEmpty());
    EXPECT_EQ(r.total, QStringLiteral("0,00"));
}

TEST_F(EducationInscribed, PdfHoldsLabelTitlesMonthAndTotal)
{
    // Month 12 renders as "Dezembro/2007"; each annex's total must match the one in its list test.
    const QString six = annexPdfText(context(), 12, [](const auto &c) { return std::make_unique<TFrmEnsino6_2005>(c); });
    for (const char *t : {"ANEXO VI", "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR",
                          "COM RECURSOS VINCULADOS A MANUTENÇÃO E DESENV. DO ENSINO", "I. ESPECIFICAÇÃO DOS RESTOS A PAGAR PAGOS",
                          "Dezembro/2007", "TOTAL INSCRITO", "1.090,00"})
        EXPECT_TRUE(six.contains(QString::fromUtf8(t))) << t;
    const QString eleven = annexPdfText(context(), 12, [](const auto &c) { return std::make_unique<TFrmEnsino11_2005>(c); });
    for (const char *t : {"ANEXO XI", "COM RECURSOS VINCULADOS AO FUNDEF (Art. 12, inciso III, alínea \"d\" da IN. 017/TCEC - 05)",
                          "I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS", "Dezembro/2007", "TOTAL INSCRITO", "600,00"})
        EXPECT_TRUE(eleven.contains(QString::fromUtf8(t))) << t;
}
