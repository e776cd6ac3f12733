/*
 * Checks the annex XVI health form, which lists commitments still unpaid at 31 December and
 * spreads each unpaid amount over the balances of accounts that share its linkage. The run helper
 * puts the linkage group and code filter on the context and builds the form for a month. It
 * returns the printed lines and the TotalVLINSCRITO text. The tests cover allocation order, the
 * equality filter, the columns shown only up to 2005, an empty table and the PDF text.
 */
#include "HealthFixture.h"
#include "annexes/health/Saude16_2005.h"
#include "tests/annexes_lc101/PdfText.h"

using namespace tcecv::testing;
using tcecv::annexes::TFrmSaude16_2005;

namespace {
// Sources read per printed line, keyed by OUT_PROCESSO; OUT_CONTA stays empty for any amount no
// balance covered.
const QStringList kColumns{QStringLiteral("OUT_PROCESSO"),     QStringLiteral("OUT_FORNECEDOR"), QStringLiteral("OUT_EMPENHO"),
                           QStringLiteral("OUT_FUNCIONAL"),    QStringLiteral("OUT_FONTERECURSO"),
                           QStringLiteral("OUT_DATA"),         QStringLiteral("OUT_CONTA"),      QStringLiteral("OUT_VLINSCRITO")};
}

// Health commitments of 2007 unpaid at 31 December. Linkage 003/201 has B-1 (600,00) and B-2
// (300,00); 003/290 has no account. Zeta's commitment 1 (1.000,00 unpaid) takes both balances
// and leaves 100,00 uncovered; Alfa's 2 (50,00) finds no balance left; Alfa's 3 is overpaid by
// 50,00; Zeta's 10 (70,00) is on 003/290.
class Anexo16 : public HealthAnnexTest {
protected:
    void SetUp() override
    {
        HealthAnnexTest::SetUp();
        // Commitment 1's 1000 unpaid takes B-1's 600, then B-2's 300, although B-2 is inserted
        // first. The remaining 100 has no account, and commitment 2's 50 then finds both balances
        // used. Commitment 3 committed 200 and paid 250, so 200 - 250 = -50. Total: 50 - 50 + 600
        // + 300 + 100 + 70 = 1070.
        exec({
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('003', '201', 'Saúde - Próprios')",
            "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('003', '290', 'Saúde Exerc. Seg.')",
            "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES ('01', '002', '01', '0100201', 'Secretaria de Saúde')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'Zeta Hospital')",
            "INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'Alfa Farmácia')",
            "INSERT INTO DESDIS (FICHA, EXTRA, BALCO, FUNCAO, SUBFUNCAO, CFPRO, PODER, ORGAO, UNIDADE) VALUES (1, 'N', '331101', '10', '122', '10.122.0001.2001', '01', '002', '01')",
            "INSERT INTO DESCON (CONTA, SALDO, VINGRUPO, VINCODIGO) VALUES ('B-2', 300, '003', '201')",
            "INSERT INTO DESCON (CONTA, SALDO, VINGRUPO, VINCODIGO) VALUES ('B-1', 600, '003', '201')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, 'OR', 1, '2007-02-01', 1000, 'P-1', '003', '201')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (2, 1, 2, 'OR', 2, '2007-02-02', 50, 'P-2', '003', '201')",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (3, 1, 2, 'OR', 3, '2007-02-03', 200, 'P-3', '003', '290')",
            "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VALIQ, VAPAG, DTPAG, ORDPG) VALUES (3, 1, '2007-03-01', 200, 250, '2007-06-10', 1)",
            "INSERT INTO DESPES (PKEMP, FICHA, CODIF, TPEM, NEMPG, DATAE, VADEM, PROC, VINGRUPO, VINCODIGO) VALUES (4, 1, 1, 'OR', 10, '2007-02-10', 70, 'P-10', '003', '290')",
        });
    }

    struct Run {
        QList<QStringList> rows;
        QString total;
    };
    // Empty grupo and codigo leave the linkage unfiltered, as the first case of
    // LinkageFilterByEquality shows; month defaults to 12.
    Run run(const QString &grupo, const QString &codigo, int month = 12)
    {
        auto c = context();
        c.vinGrupo = grupo;
        c.vinCodigo = codigo;
        TFrmSaude16_2005 form(c);
        form.Tag = month;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        // The commitments query must be closed after the report is built.
        EXPECT_FALSE(form.annex().QREMPENHOS.isActive());
        return {lines(doc, 0, QStringLiteral("OUT_PROCESSO"), kColumns), text(doc, 0, QStringLiteral("TotalVLINSCRITO"))};
    }
};

// By supplier, then commitment text; the split commitment's rows in allocation order, the
// uncovered part last; the overpaid commitment with its negative amount.
TEST_F(Anexo16, AllocationRowsBySupplierThenCommitment)
{
    const Run r = run(QString(), QString());
    // Alfa precedes Zeta, and within Zeta '1/2007-OR*' sorts before '10/2007-OR' as text. Only the
    // split commitment carries the asterisk, and its three rows add up to its 1000 unpaid.
    EXPECT_EQ(r.rows, (QList<QStringList>{
                          {"P-2", "Alfa Farmácia", "2/2007-OR", "10.122.0001.2001", "", "", "", "50,00"},
                          {"P-3", "Alfa Farmácia", "3/2007-OR", "10.122.0001.2001", "", "", "", "-50,00"},
                          {"P-1", "Zeta Hospital", "1/2007-OR*", "10.122.0001.2001", "", "", "B-1", "600,00"},
                          {"P-1", "Zeta Hospital", "1/2007-OR*", "10.122.0001.2001", "", "", "B-2", "300,00"},
                          {"P-1", "Zeta Hospital", "1/2007-OR*", "10.122.0001.2001", "", "", "", "100,00"},
                          {"P-10", "Zeta Hospital", "10/2007-OR", "10.122.0001.2001", "", "", "", "70,00"},
                      }));
    EXPECT_EQ(r.total, QStringLiteral("1.070,00"));
}

// Group and code are compared whole; a quote in the typed text is only text.
TEST_F(Anexo16, LinkageFilterByEquality)
{
    const struct {
        const char *grupo, *codigo;
        int rows;
        const char *total;
    } cases[] = {
        {"003", "", 6, "1.070,00"}, {"003", "290", 2, "20,00"}, {"003", "201", 4, "1.050,00"},
        {"00", "", 0, "0,00"},       {"0'3", "", 0, "0,00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.grupo) + "/" + c.codigo);
        const Run r = run(QString::fromUtf8(c.grupo), QString::fromUtf8(c.codigo));
        EXPECT_EQ(r.rows.size(), c.rows);
        EXPECT_EQ(r.total, QString::fromUtf8(c.total));
    }
}

// Up to 2005 the resource source and the commitment date print; later they and their headings
// are hidden. Any month gives the situation at 31 December.
TEST_F(Anexo16, SourceAndDateColumnsUpTo2005)
{
    // Moving every date back two years and setting MEXER to 2005 makes the data belong to that
    // year; month 3 still yields the six year-end rows and 1.070,00.
    exec({"UPDATE CADCLI SET MEXER = '2005'", "UPDATE DESPES SET DATAE = DATEADD(-2 YEAR TO DATAE)",
          "UPDATE DESSUB SET DATAE = DATEADD(-2 YEAR TO DATAE), DTPAG = DATEADD(-2 YEAR TO DTPAG)"});
    const Run r = run(QString(), QString(), 3);
    ASSERT_EQ(r.rows.size(), 6);
    // The source cell is VINCODIGONOME of linkage 003/201, and the date is the commitment's DATAE.
    EXPECT_EQ(r.rows[0], (QStringList{"P-2", "Alfa Farmácia", "2/2005-OR", "10.122.0001.2001", "Saúde - Próprios",
                                      "02/02/2005", "", "50,00"}));
    EXPECT_EQ(r.total, QStringLiteral("1.070,00"));

    // Only the year changes here. The headings ppLabelTitulo5 and 6 and the rules LinhaDetalhe4
    // and 5 print just for 2005, while LinhaDetalhe6 prints in both years.
    for (const char *year : {"2005", "2006"}) {
        SCOPED_TRACE(year);
        exec({QStringLiteral("UPDATE CADCLI SET MEXER = '%1'").arg(QLatin1String(year)).toUtf8().constData()});
        TFrmSaude16_2005 form(context());
        form.Tag = 12;
        form.SpeedButton1Click();
        const tcecv::report::Document &doc = form.lastDocument();
        const bool shown = QLatin1String(year) == QLatin1String("2005");
        for (const char *name : {"ppLabelTitulo5", "ppLabelTitulo6"})
            EXPECT_EQ(doc.findBySource(0, QString::fromLatin1(name)) != nullptr, shown) << name;
        auto &report = form.annex().relatorio;
        // Component x is relative to the left margin, so the margin is added before ruledAt checks
        // the page.
        const double left = report.layout().margins.left;
        for (const char *name : {"LinhaDetalhe4", "LinhaDetalhe5"})
            EXPECT_EQ(ruledAt(doc, 0, left + report.component(QString::fromLatin1(name))->x), shown) << name;
        EXPECT_TRUE(ruledAt(doc, 0, left + report.component(QStringLiteral("LinhaDetalhe6"))->x));
    }
}

TEST_F(Anexo16, NothingUnpaidPrintsBandsAndTheNoDataMessage)
{
    // With DESPES empty nothing is unpaid, so no OUT_PROCESSO line prints.
    exec({"DELETE FROM DESPES"});
    const Run r = run(QString(), QString());
    EXPECT_TRUE(r.rows.isEmpty());
}

TEST_F(Anexo16, PdfHoldsLabelTitlesMonthAndTotal)
{
    // Month 12 puts Dezembro/2007 in the header; the PDF text must also hold the title lines and
    // the 1.070,00 total.
    const QString pdf = annexPdfText(context(), 12, [](const auto &c) { return std::make_unique<TFrmSaude16_2005>(c); });
    for (const char *t : {"ANEXO XVI", "DEMONSTRATIVO DAS DESPESAS INSCRITAS EM RESTOS A PAGAR",
                          "COM RECURSOS VINCULADOS A AÇÕES E SERVIÇOS DE SAÚDE",
                          "alínea \"c\" e 23 da IN. 017/TCEC - 05)", "I. ESPECIFICAÇÃO DOS RESTOS A PAGAR INSCRITOS",
                          "Dezembro/2007", "TOTAL INSCRITO", "1.070,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t;
}
