/*
 * Checks the annex that lists contracts and tenders, against its own fixture of one client, two
 * suppliers, two allotments and fifteen 2008 commitments. TenderDatabase loads that fixture and
 * builds contexts with the reserve flag and an optional vínculo group and code. The tests cover
 * modalityCode's mapping, the March listing and its order, memo lines that stretch the row height,
 * the legend, how the reserve flag changes the SQL, selection by month and vínculo, the
 * empty-month page and the PDF text.
 */
#include "DocumentRows.h"
#include "PdfText.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo06.h"
#include "db/HostSchema.h"
#include "tests/support/SharedFixture.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::Anexo06;
using annexes::TFrmAnexo06;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Commitments of 2008 (item 10 budgetary, 20 extra-budget). Listed in March: 1 to 6, 8, 15 and,
// while reserve commitments enter, the reserve 12 and 13 derived from it. Left out: the bare
// word Dispensa (7), no modality (9), zero amount (10), extra-budget (11), April (14).
const char *const kFixture = R"sql(
INSERT INTO CADCLI (MEXER, CLNT1, CID, CONN, CON, PREN, PRE)
  VALUES ('2008', 'PREFEITURA MUNICIPAL DE VILA NOVA', 'Vila Nova', 'JOÃO DA SILVA', 'PREFEITO',
          'MARIA SOUZA', 'CONTADORA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (1, 'ACME LTDA');
INSERT INTO DESFOR (CODIF, NOME) VALUES (2, 'BETA CONSTRUÇÕES E SERVIÇOS DE ENGENHARIA LTDA');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (10, 'N', '333903');
INSERT INTO DESDIS (FICHA, EXTRA, BALCO) VALUES (20, 'S', '211100');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (1, 0, 'OR', 10, 1, DATE '2008-03-05', 1000.00, 1, 'P-010', 'Reforma da escola', 'TOMADA DE PREÇOS', '001/08', '010/08', '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (2, 0, 'GL', 10, 2, DATE '2008-03-05', 2500.50, 2, 'P-002',
          'Pavimentação asfáltica da avenida central, com drenagem, meio-fio e sarjeta, em trechos a medir pela fiscalização da obra',
          'CONCORRÊNCIA PÚBLICA', '002/08', '011/08', '001', '020');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (3, 0, 'OR', 10, 3, DATE '2008-03-02', 300.00, 1, 'P-020', 'Material de expediente', 'Convite', '003/08', NULL, '002', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (4, 0, 'OR', 10, 4, DATE '2008-03-20', 150.00, 1, 'P-030', 'Combustível', 'PREGÃO PRESENCIAL', '004/08', NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (5, 0, 'OR', 10, 5, DATE '2008-03-21', 80.00, 1, 'P-040', 'Uniformes', 'CONVITE / TOMADA DE PREÇOS', '005/08', NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (6, 0, 'OR', 10, 6, DATE '2008-03-22', 60.00, 1, 'P-050', 'Conserto de bomba', 'Dispensa de Licitação', NULL, NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (7, 0, 'OR', 10, 7, DATE '2008-03-22', 70.00, 1, 'P-051', 'Lanches', 'Dispensa', NULL, NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (8, 0, 'OR', 10, 8, DATE '2008-03-23', 90.00, 2, 'P-060', 'Show artístico', 'INEXIGIBILIDADE', '008/08', '012/08', '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (9, 0, 'OR', 10, 9, DATE '2008-03-24', 50.00, 1, 'P-061', 'Sem licitação', NULL, NULL, NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (10, 0, 'OR', 10, 10, DATE '2008-03-24', 0, 1, 'P-062', 'Valor zero', 'CONVITE', '010/08', NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (11, 0, 'EX', 20, 11, DATE '2008-03-24', 500.00, 1, 'P-063', 'Extra-orçamentário', 'CONVITE', '011/08', NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (12, 0, 'RD', 10, 12, DATE '2008-03-25', 5000.00, 2, 'P-070', 'Reserva para obras', 'TOMADA DE PREÇOS', '012/08', NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (13, 12, 'OR', 10, 13, DATE '2008-03-26', 400.00, 2, 'P-071', 'Obra sobre a reserva', 'TOMADA DE PREÇOS', '012/08', '013/08', '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (14, 0, 'OR', 10, 14, DATE '2008-04-05', 999.00, 1, 'P-080', 'Abril', 'CONVITE', '014/08', NULL, '001', '010');
INSERT INTO DESPES (PKEMP, PKEMPA, TPEM, FICHA, NEMPG, DATAE, VADEM, CODIF, PROC, PRODU, LICIT, NUMLIC, CONTRATO, VINGRUPO, VINCODIGO)
  VALUES (15, 1, 'OR', 10, 15, DATE '2008-03-27', 120.00, 1, 'P-090', 'Aditamento da reforma', 'TOMADA DE PREÇOS', '001/08', '010/08', '001', '010');
)sql";

struct TenderDatabase {
    // Loads kFixture into its own TestDatabase, so these tests do not use the budget database of
    // the other annex tests.
    TenderDatabase() { tcecv::testing::loadHostFixture(db, kFixture); }
    static TenderDatabase &shared() { return tcecv::testing::SharedFixture<TenderDatabase>::get(); }

    // reserveEnters defaults to true, which lists commitments of type RD and the ones derived from
    // them. An empty group or code means no vínculo filter.
    frame::AnnexContext context(bool reserveEnters = true, const QString &group = {}, const QString &code = {})
    {
        frame::AnnexContext ctx = tcecv::testing::captureContext(db.connection(), group, code);
        ctx.reserveEnters = reserveEnters;
        return ctx;
    }

    tcecv::testing::TestDatabase db;
};

// Per line: process, modality code, tender number, date, contract, date, supplier, object (a memo
// that can wrap) and amount.
const QStringList kColumns{"ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4", "ppDBText5",
                           "ppDBText6", "ppDBText7", "ppDBMemo1", "ppDBText8"};

const auto run06 = &tcecv::testing::runAnnex<TFrmAnexo06>;

// Returns only the process numbers, in print order, so tests can compare which commitments were
// listed.
QStringList processes(const report::Document &doc)
{
    QStringList out;
    for (const QStringList &row : detailRows(doc, "ppDBText1", {"ppDBText1"}))
        out << row[0];
    return out;
}

} // namespace

// Rows are taken from the table below. Matching ignores case, a text with no key gives "", and
// when two keys appear the table's first key wins wherever it sits in the text. For example,
// "TOMADA DE PREÇOS APÓS CONVITE DESERTO" gives CV.
TEST(Anexo06, ModalityCodeIsTheFirstKeyFoundInTableOrder)
{
    const struct {
        const char *modality, *code;
    } cases[] = {
        {"CONVITE", "CV"},
        {"Convite", "CV"},
        {"TOMADA DE PREÇOS", "TP"},
        {"Concorrência Pública", "CC"},
        {"DISPENSA ART. 24, II", "DL"},
        {"Dispensa de Licitação", "DL"},
        {"Inexigibilidade", "IL"},
        {"PREGÃO PRESENCIAL", ""},
        {"", ""},
        {"TOMADA DE PREÇOS APÓS CONVITE DESERTO", "CV"}, // both keys: the first of the table wins
        {"CONCORRÊNCIA / TOMADA", "TP"},
        {"INEXIGÍVEL, DISPENSA", "DL"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Anexo06::modalityCode(QString::fromUtf8(c.modality)), QString::fromLatin1(c.code)) << c.modality;
}

TEST(Anexo06, MarchListsTenderedBudgetCommitmentsByDayThenProcess)
{
    // March with the reserve flag on fits on one page.
    auto form = run06(TenderDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pageWidth, doc.pageHeight); // landscape Letter
    // 279.4 mm is the 11-inch long side of Letter.
    EXPECT_NEAR(doc.pageWidth, 279.4, 0.1);
    QList<QStringList> rows = detailRows(doc, "ppDBText1", kColumns);
    for (QStringList &row : rows)
        row[7] = row[7].replace(u'\n', u' '); // the object's wrapped lines
    const QString pavimentacao = QStringLiteral(
        "Pavimentação asfáltica da avenida central, com drenagem, meio-fio e sarjeta, em trechos a medir pela fiscalização da obra");
    // Order is by date, then by process as a string: on 05/03 "P-002" comes before "P-010". Pregão
    // has no key, so P-030 shows an empty modality. "Dispensa de Licitação" is kept as DL, while
    // the bare "Dispensa" of commitment 7 is dropped.
    const QList<QStringList> expected{
        {"P-020", "CV", "003/08", "02/03/2008", "", "02/03/2008", "ACME LTDA", "Material de expediente", "300,00"},
        {"P-002", "CC", "002/08", "05/03/2008", "011/08", "05/03/2008", "BETA CONSTRUÇÕES E SERVIÇOS DE ENGENHARIA LTDA",
         pavimentacao, "2.500,50"},
        {"P-010", "TP", "001/08", "05/03/2008", "010/08", "05/03/2008", "ACME LTDA", "Reforma da escola", "1.000,00"},
        {"P-030", "", "004/08", "20/03/2008", "", "20/03/2008", "ACME LTDA", "Combustível", "150,00"},
        {"P-040", "CV", "005/08", "21/03/2008", "", "21/03/2008", "ACME LTDA", "Uniformes", "80,00"},
        {"P-050", "DL", "", "22/03/2008", "", "22/03/2008", "ACME LTDA", "Conserto de bomba", "60,00"},
        {"P-060", "IL", "008/08", "23/03/2008", "012/08", "23/03/2008",
         "BETA CONSTRUÇÕES E SERVIÇOS DE ENGENHARIA LTDA", "Show artístico", "90,00"},
        {"P-070", "TP", "012/08", "25/03/2008", "", "25/03/2008", "BETA CONSTRUÇÕES E SERVIÇOS DE ENGENHARIA LTDA",
         "Reserva para obras", "5.000,00"},
        {"P-071", "TP", "012/08", "26/03/2008", "013/08", "26/03/2008",
         "BETA CONSTRUÇÕES E SERVIÇOS DE ENGENHARIA LTDA", "Obra sobre a reserva", "400,00"},
        {"P-090", "TP", "001/08", "27/03/2008", "010/08", "27/03/2008", "ACME LTDA", "Aditamento da reforma", "120,00"},
    };
    // The supplier name can also wrap in its cell, so its line breaks are flattened before the
    // comparison.
    for (QStringList &row : rows)
        row[6] = row[6].replace(u'\n', u' ');
    EXPECT_EQ(rows, expected);

    // The long object stretches its line: the next line starts below the object's last line.
    const auto objeto = doc.allBySource(0, "ppDBMemo1");
    const auto processo = doc.allBySource(0, "ppDBText1");
    ASSERT_GE(processo.size(), 3u);
    // Finds the lowest memo line between the second and third process lines. The −0.01 keeps a
    // memo line level with P-002 itself inside the band.
    double lastObjectLine = 0;
    for (const report::Primitive *p : objeto)
        if (p->y > processo[1]->y - 0.01 && p->y < processo[2]->y)
            lastObjectLine = std::max(lastObjectLine, p->y);
    // The object must reach more than one unit below its line's start, and the next process must
    // begin below that.
    EXPECT_GT(lastObjectLine, processo[1]->y + 1);
    EXPECT_GT(processo[2]->y, lastObjectLine);

    // No total; no "Data do Aditivo" cell; the legend and note close the grid.
    EXPECT_EQ(doc.findBySource(0, "ppLabelTotal"), nullptr);
    EXPECT_EQ(textOf(doc, 0, "Titulo7"), "Data do\nAditivo");
    EXPECT_EQ(textOf(doc, 0, "ppLabelModalidade"), "OBS: MODALIDADE");
    const QStringList legend{"(CV) - Convite", "(TP) - Tomada de Preços", "(CC) - Concorrência",
                             "(DL) - Dispensa de Licitação(*)", "(IL) - Inexigibilidade de Licitação"};
    for (int i = 0; i < legend.size(); ++i)
        EXPECT_EQ(textOf(doc, 0, QStringLiteral("ppLabelLegenda%1").arg(i + 1)), legend[i]);
    EXPECT_EQ(textOf(doc, 0, "ppLabelNota"), "* Exceto as que decorrem do disposto, no art. 24, I e II da Lei Federal No. 8.666/93.");
    // The tender query is expected to use the "INDICE" index.
    EXPECT_EQ(form->annex().qrLicitacoes.indexName(), "INDICE");
}

TEST(Anexo06, ReserveCommitmentsAndThoseDerivedFromThemFollowTheFlag)
{
    // P-070 is the RD reserve and P-071 has PKEMPA 12, so it is derived from that reserve. P-090
    // derives from commitment 1, which is not a reserve, so it stays in both lists.
    const QStringList all{"P-020", "P-002", "P-010", "P-030", "P-040", "P-050", "P-060", "P-070", "P-071", "P-090"};
    const QStringList withoutReserve{"P-020", "P-002", "P-010", "P-030", "P-040", "P-050", "P-060", "P-090"};
    auto enters = run06(TenderDatabase::shared().context(true), 3);
    EXPECT_EQ(processes(enters->lastDocument()), all);
    // With the flag on, the statement adds no RD condition at all.
    EXPECT_FALSE(enters->annex().qrLicitacoes.commandText().contains("TPEM='RD'"));
    auto excluded = run06(TenderDatabase::shared().context(false), 3);
    EXPECT_EQ(processes(excluded->lastDocument()), withoutReserve);
    // With the flag off, the reserve itself and every commitment whose PKEMPA points at a reserve
    // are excluded. The bare-"Dispensa" test follows in the same WHERE clause.
    EXPECT_TRUE(excluded->annex().qrLicitacoes.commandText().contains(
        " AND NOT TPEM='RD' AND  PKEMPA NOT IN (SELECT PKEMP FROM DESPES WHERE TPEM='RD')  AND UPPER(LICIT)<>'DISPENSA' AND "));
}

TEST(Anexo06, MonthAndVinculoSelectTheRows)
{
    const struct {
        int month;
        const char *group, *code;
        QStringList rows;
    } cases[] = {
        {4, "", "", {"P-080"}},
        {5, "", "", {}},
        {3, "002", "", {"P-020"}},
        {3, "", "020", {"P-002"}},
        {3, " 001 ", "02", {"P-002"}},
        {3, "0'1", "", {}},
    };
    for (const auto &c : cases) {
        auto form = run06(TenderDatabase::shared().context(true, c.group, c.code), c.month);
        EXPECT_EQ(processes(form->lastDocument()), c.rows) << c.month << " " << c.group << "/" << c.code;
        // Whatever the filters, the statement ends with the month condition and the
        // date-then-process order.
        EXPECT_TRUE(form->annex().qrLicitacoes.commandText().endsWith(
            QStringLiteral("extract(month from DESPES.datae)= %1 order by despes.datae, despes.proc").arg(c.month)));
    }
}

TEST(Anexo06, NoRowsPrintsHeadingsLegendAndClosingWithoutMessage)
{
    // May has no commitments in the fixture. The page still prints, unlike the blank page of
    // annexes 4 and 5.
    auto form = run06(TenderDatabase::shared().context(), 5);
    const report::Document &doc = form->lastDocument();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 6");
    EXPECT_EQ(doc.findBySource(0, "ppDBText1"), nullptr);
    // No detail line is printed and no "no data" message either.
    EXPECT_EQ(doc.findBySource(0, "NoDataMessage"), nullptr);
    const struct {
        const char *source, *text;
    } expected[] = {
        {"LabelAnexo", "ANEXO TC-06"},
        {"LabelTitulo", "ROL DE CONTRATOS, LICITAÇÕES, JUSTIFICATIVAS DE DISPENSAS OU INEXIGIBILIDADE"},
        {"MesRef", "Maio/2008"},
        {"NOME", "PREFEITURA MUNICIPAL DE VILA NOVA"},
        {"Titulo1", "PROCESSO No."},
        {"TituloLicitacao", "LICITAÇÃO"},
        {"TituloContrato", "CONTRATO"},
        {"Titulo8", "ADJUDICATÁRIO"},
        {"Titulo9", "O B J E T O"},
        {"Titulo10", "Valor\nAdjudicado ou\nContratado"},
        {"ppLabelModalidade", "OBS: MODALIDADE"},
        {"Cidade", "Vila Nova"},
        {"NOME2", "MARIA SOUZA"},
        {"Nome1", "JOÃO DA SILVA"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(textOf(doc, 0, e.source), QString::fromUtf8(e.text)) << e.source;
    // The date line uses the day the report runs, not the reference month.
    EXPECT_EQ(textOf(doc, 0, "NomeData"), frame::longDateText(QDate::currentDate()));
}

TEST(Anexo06, PdfHoldsLabelTitleMonthAndLegend)
{
    // annexPdfText runs the form built by the factory for March and returns the text extracted
    // from its exported PDF.
    const QString text = tcecv::testing::annexPdfText(TenderDatabase::shared().context(), 3, [](const auto &c) {
        return std::make_unique<TFrmAnexo06>(c);
    });
    // No grand total in this annex: the largest amount and the legend stand for it.
    for (const char *expected : {"ANEXO TC-06", "ROL DE CONTRATOS, LICITAÇÕES, JUSTIFICATIVAS DE DISPENSAS OU INEXIGIBILIDADE",
                                 "Março/2008", "5.000,00", "OBS: MODALIDADE", "(IL) - Inexigibilidade de Licitação"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}
