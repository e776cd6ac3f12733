/*
 * Checks the annex that shows budget allotment evolution and execution, on the shared budget
 * database. Each allotment line has 19 cells: allotment number, amounts from initial to balance,
 * then committed, liquidated and paid, reserved and annulled, and to-be-paid figures. The tests
 * read these lines back with rows. printed collects every text one component drew across all
 * pages. footers turns the repeated sums into one list per printed footer, so unit, organ and
 * grand totals can be compared whole. Further tests cover the header and closing labels, January,
 * the vínculo filter and its SQL, the empty case and the PDF export.
 */
#include "BudgetDatabase.h"
#include "DocumentRows.h"
#include "annexes/lc101/Anexo05.h"
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <memory>

using namespace tcecv;
using annexes::TFrmAnexo05;
using tcecv::testing::BudgetDatabase;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

// Allotment number; initial, changes in and up to the month, updated, balance; committed,
// liquidated, paid in the month; the same up to it; reserved and annulled in the month and up to
// it; to be paid, liquidated, not liquidated.
const QStringList kCells{"ppDBText11", "ppDBText6",  "ppDBText7",  "ppDBText8",  "ppDBText9",  "ppDBText10", "ppDBText16",
                         "ppDBText17", "ppDBText18", "ppDBText19", "ppDBText20", "ppDBText21", "ppDBText22", "ppDBText23",
                         "ppDBText24", "ppDBText25", "ppDBText26", "ppDBText27", "ppDBText34"};

const auto run05 = &tcecv::testing::runAnnex<TFrmAnexo05>;

// The anchor is the function cell "ppDBText1", which prints "04" or "15" on each line. It is not
// part of the returned cells, so each row starts with the allotment number.
QList<QStringList> rows(const report::Document &doc)
{
    return detailRows(doc, "ppDBText1", kCells);
}

// Every text a component printed, all pages in order.
QStringList printed(const report::Document &doc, const QString &source)
{
    // Pages are visited in order, so texts stay in print order across page breaks.
    QStringList out;
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const report::Primitive *p : doc.allBySource(page, source))
            out << p->text;
    return out;
}

// The totals printed by sums first..last, one list per printed footer.
QList<QStringList> footers(const report::Document &doc, int first, int last)
{
    // This transposes the output. The i-th text printed by each sum ppDBCalcN goes into footer i.
    // For example, footers(doc, 19, 35) gives three lists of 17 texts, one per unit. If one sum
    // prints fewer times, its value is missing from the later lists.
    QList<QStringList> out;
    for (int n = first; n <= last; ++n) {
        const QStringList texts = printed(doc, QStringLiteral("ppDBCalc%1").arg(n));
        for (int i = 0; i < texts.size(); ++i) {
            // A footer's list is created when the first sum reaches it.
            if (out.size() <= i)
                out.append(QStringList());
            out[i] << texts[i];
        }
    }
    return out;
}

// The 13 amounts after the balance; an allotment with no movement shows "0,00" in all of them,
// giving 6 + 13 = 19 cells.
const QStringList kZeros(13, QStringLiteral("0,00"));

} // namespace

TEST(Anexo05, MarchRowsFromEveryMeasure)
{
    auto form = run05(BudgetDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    // This annex is landscape, unlike annex 4.
    EXPECT_GT(doc.pageWidth, doc.pageHeight);
    // Item 1: changes +1.000 −300 before March, +500 −200 in it; committed 3.000 in February and
    // 1.500 in March; the reserve (2.000) and its annulment (−500, type OR) only in the reserved
    // columns; the annulment of commitment 1 (−400) only in the annulled ones. Item 2 has no
    // movement: its empty measures print "0,00". The extra-budget item 9 is not listed.
    const QList<QStringList> expected{
        QStringList{"00001", "10.000,00", "300,00", "1.000,00", "11.000,00", "5.400,00", "1.500,00", "2.300,00",
                    "1.600,00", "4.500,00", "3.300,00", "1.600,00", "-500,00", "-400,00", "1.500,00", "-400,00",
                    "2.500,00", "1.700,00", "800,00"},
        QStringList{"00002", "5.000,00", "0,00", "0,00", "5.000,00", "5.000,00"} + kZeros,
        QStringList{"00003", "8.000,00", "2.000,00", "2.000,00", "10.000,00", "7.500,00", "2.500,00", "2.500,00", "0,00",
                    "2.500,00", "2.500,00", "0,00", "0,00", "0,00", "0,00", "0,00", "2.500,00", "2.500,00", "0,00"},
        QStringList{"00004", "20.000,00", "0,00", "-1.000,00", "19.000,00", "13.000,00", "0,00", "0,00", "0,00",
                    "6.000,00", "6.000,00", "6.000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
    };
    EXPECT_EQ(rows(doc), expected);
    // The function prints once per detail line: items 1 to 3 under "04" and item 4 under "15".
    EXPECT_EQ(printed(doc, "ppDBText1"), (QStringList{"04", "04", "04", "15"}));
    // One classification per line, in the same order as the rows.
    EXPECT_EQ(printed(doc, "ppDBText5"), (QStringList{"3.3.90.30", "3.3.90.39", "3.1.90.11", "4.4.90.51"}));
}

TEST(Anexo05, UnitOrganAndGrandTotals)
{
    auto form = run05(BudgetDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    // Units: sums of every amount but the balance.
    const QList<QStringList> units{
        {"15.000,00", "300,00", "1.000,00", "16.000,00", "1.500,00", "2.300,00", "1.600,00", "4.500,00", "3.300,00",
         "1.600,00", "-500,00", "-400,00", "1.500,00", "-400,00", "2.500,00", "1.700,00", "800,00"},
        {"8.000,00", "2.000,00", "2.000,00", "10.000,00", "2.500,00", "2.500,00", "0,00", "2.500,00", "2.500,00", "0,00",
         "0,00", "0,00", "0,00", "0,00", "2.500,00", "2.500,00", "0,00"},
        {"20.000,00", "0,00", "-1.000,00", "19.000,00", "0,00", "0,00", "0,00", "6.000,00", "6.000,00", "6.000,00",
         "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
    };
    // Sums 19 to 35 are the unit footers, with no balance. The first unit holds items 1 and 2, so
    // its initial is 10.000 + 5.000 = 15.000.
    EXPECT_EQ(footers(doc, 19, 35), units);
    // Organs (balance included): 01002 holds two units; 01003 stays apart from it although both
    // organ codes begin with "010".
    const QList<QStringList> organs{
        {"23.000,00", "2.300,00", "3.000,00", "26.000,00", "4.000,00", "4.800,00", "1.600,00", "7.000,00", "5.800,00",
         "1.600,00", "17.900,00", "-500,00", "-400,00", "1.500,00", "-400,00", "5.000,00", "4.200,00", "800,00"},
        {"20.000,00", "0,00", "-1.000,00", "19.000,00", "0,00", "0,00", "0,00", "6.000,00", "6.000,00", "6.000,00",
         "13.000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"},
    };
    // Sums 1 to 18 are organ footers and include the balance. For 01002 the initial is 15.000 +
    // 8.000 = 23.000 and the balance is 5.400 + 5.000 + 7.500 = 17.900.
    EXPECT_EQ(footers(doc, 1, 18), organs);
    EXPECT_EQ(printed(doc, "ppDBTextOrgaoOrgaoCodigo"), (QStringList{"01002", "01003"}));
    EXPECT_EQ(printed(doc, "ppDBTextOrgaoOrgaoNome"), (QStringList{"SECRETARIA DE ADMINISTRAÇÃO", "SECRETARIA DE OBRAS"}));
    EXPECT_EQ(printed(doc, "TotalOrgaoTitulo"), (QStringList{"TOTAIS ORGÃO", "TOTAIS ORGÃO"}));
    EXPECT_EQ(printed(doc, "ppDBTextUnidadeCodloCodigo"), (QStringList{"0100201", "0100202", "0100301"}));
    EXPECT_EQ(printed(doc, "ppDBTextUnidadeCodloNome"),
              (QStringList{"GABINETE DO SECRETÁRIO", "DEPARTAMENTO DE PESSOAL", "DIVISÃO DE OBRAS"}));
    // Unit headers: names and codes, then the headings.
    EXPECT_EQ(printed(doc, "ppDBTextCodigo2"), (QStringList{"01002", "01002", "01003"}));
    EXPECT_EQ(printed(doc, "ppDBTextCodigo3"), (QStringList{"0100201", "0100202", "0100301"}));
    EXPECT_EQ(printed(doc, "ppDBTextUnidade3"),
              (QStringList{"GABINETE DO SECRETÁRIO", "DEPARTAMENTO DE PESSOAL", "DIVISÃO DE OBRAS"}));
    // The budget heading appears once per unit header.
    EXPECT_EQ(printed(doc, "TituloOrcamento").size(), 3);
    // Sums 36 to 53 print once, for the whole report. For example, 23.000 + 20.000 = 43.000
    // initial, and the balance is 17.900 + 13.000 = 30.900.
    EXPECT_EQ(footers(doc, 36, 53),
              (QList<QStringList>{{"43.000,00", "2.300,00", "2.000,00", "45.000,00", "4.000,00", "4.800,00", "1.600,00",
                                   "13.000,00", "11.800,00", "7.600,00", "30.900,00", "-500,00", "-400,00", "1.500,00",
                                   "-400,00", "5.000,00", "4.200,00", "800,00"}}));
    // The summary repeats the headings with the last row's classification beside them.
    EXPECT_EQ(printed(doc, "TituloResumoOrcamento"), QStringList{"O R Ç A M E N T O"});
    EXPECT_EQ(printed(doc, "ppDBText32"), QStringList{"4.4.90.51"});
    // Each unit's footer comes before the next unit's header; the organ's after its last unit's.
    const int last = doc.pageCount() - 1;
    EXPECT_EQ(textOf(doc, last, "TotalGeralTitulo"), "TOTAL GERAL");
    // Compares vertical positions on the last page: the grand-total title must sit above the city
    // line of the closing block.
    EXPECT_LT(doc.findBySource(last, "TotalGeralTitulo")->y, doc.findBySource(last, "cidade")->y);
}

TEST(Anexo05, HeaderAndClosingBlock)
{
    auto context = BudgetDatabase::shared().context();
    auto form = run05(context, 3);
    const report::Document &doc = form->lastDocument();
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 5");
    const struct {
        const char *source, *text;
    } expected[] = {
        {"LabelTribunal", "TRIBUNAL DE CONTAS"},
        {"LabelEstado", "ESTADO DE CORVÁLIA"},
        {"Nome", "PREFEITURA MUNICIPAL DE VILA NOVA"},
        {"LabelAnexo", "ANEXO TC-05"},
        {"LabelTitulo", "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA"},
        {"MesRef", "Março/2008"},
        {"ppLabelUnidade", "Unidade Orçamentária"},
        {"ppLabelCodigo", "Código"},
        {"Titulo1", "Função\nFicha"},
        {"TituloExecucao", "Despesa Empenhada\nDespesa Liquidada\nDespesa Paga"},
        {"TituloReserva", "Dotação Reservada\nDespesa Anulada"},
        {"TituloAPagar", "A Pagar\nLiquidada\nNão Liquidada"},
    };
    // section keeps only as many lines as the expected text has. For example, "Função\nFicha" has
    // one newline, so the first two lines are compared and any further lines of the label are
    // ignored.
    for (const auto &e : expected)
        EXPECT_EQ(textOf(doc, 0, e.source).section(u'\n', 0, QString(e.text).count(u'\n')), QString::fromUtf8(e.text))
            << e.source;
    const int last = doc.pageCount() - 1;
    // The closing block with city and signatures is read from the last page only.
    for (const auto &[source, text] : {std::pair{"cidade", "Vila Nova"}, {"nome2", "MARIA SOUZA"},
                                       {"cargo2", "CONTADORA"}, {"nome1", "JOÃO DA SILVA"}, {"cargo1", "PREFEITO"}})
        EXPECT_EQ(textOf(doc, last, source), QString::fromUtf8(text)) << source;
    // The date line depends on the day the test runs, so only its presence is checked.
    EXPECT_FALSE(textOf(doc, last, "nomedata").isEmpty());
}

TEST(Anexo05, JanuaryMonthAndUpToMonthColumnsAgree)
{
    // Month 1 has nothing before it, so every "in the month" column must equal its "up to the
    // month" partner.
    auto form = run05(BudgetDatabase::shared().context(), 1);
    const QList<QStringList> got = rows(form->lastDocument());
    ASSERT_EQ(got.size(), 4);
    // No change before January; committed, liquidated, paid, reserved, annulled: month = year.
    for (const QStringList &row : got) {
        EXPECT_EQ(row[2], row[3]) << row[0].toStdString();
        // Index pairs (month, up to month) within kCells: committed 6/9, liquidated 7/10, paid
        // 8/11, reserved 12/14, annulled 13/15.
        for (const auto &[mes, acu] : {std::pair{6, 9}, {7, 10}, {8, 11}, {12, 14}, {13, 15}})
            EXPECT_EQ(row[mes], row[acu]) << row[0].toStdString() << " " << mes;
    }
    // Item 1 in January: a change of −300 gives 9.700 updated, and the 2.000 reserve leaves a
    // 7.700 balance.
    EXPECT_EQ(got[0], (QStringList{"00001", "10.000,00", "-300,00", "-300,00", "9.700,00", "7.700,00", "0,00", "0,00",
                                   "0,00", "0,00", "0,00", "0,00", "2.000,00", "0,00", "2.000,00", "0,00", "0,00",
                                   "0,00", "0,00"}));
    EXPECT_EQ(got[3], (QStringList{"00004", "20.000,00", "0,00", "0,00", "20.000,00", "14.000,00", "6.000,00", "6.000,00",
                                   "0,00", "6.000,00", "6.000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "6.000,00",
                                   "6.000,00", "0,00"}));
}

TEST(Anexo05, VinculoFilterRestrictsTheListAndEveryMeasure)
{
    auto context = BudgetDatabase::shared().context("001", "");
    // groupName replaces the entity name in the "Nome" header, as checked below.
    context.groupName = QStringLiteral("RECURSOS ORDINÁRIOS");
    auto form = run05(context, 3);
    const report::Document &doc = form->lastDocument();
    // Commitment 2 (vínculo 002) leaves item 1's committed, liquidated and paid amounts.
    const QList<QStringList> expected{
        {"00001", "10.000,00", "300,00", "1.000,00", "11.000,00", "6.900,00", "0,00", "800,00", "1.000,00", "3.000,00",
         "1.800,00", "1.000,00", "-500,00", "-400,00", "1.500,00", "-400,00", "1.600,00", "800,00", "800,00"},
        {"00003", "8.000,00", "2.000,00", "2.000,00", "10.000,00", "7.500,00", "2.500,00", "2.500,00", "0,00", "2.500,00",
         "2.500,00", "0,00", "0,00", "0,00", "0,00", "0,00", "2.500,00", "2.500,00", "0,00"},
    };
    EXPECT_EQ(rows(doc), expected);
    EXPECT_EQ(textOf(doc, 0, "Nome"), "RECURSOS ORDINÁRIOS");
    // The changes join the allotments only to filter them.
    EXPECT_TRUE(form->annex().measureStatement(0, 3).contains(
        " INNER JOIN DESDIS ON DESDIS.FICHA=DESALD.FICHA  AND DESDIS.VINGRUPO LIKE "));
    // The form is built without running it. Without a group or code, none of the four statements
    // mentions DESDIS.
    auto unfiltered = std::make_unique<TFrmAnexo05>(BudgetDatabase::shared().context());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(unfiltered->annex().measureStatement(i, 3).contains("DESDIS", Qt::CaseInsensitive)) << i;
}

TEST(Anexo05, NoAllotmentGivesABlankPage)
{
    // An unknown group, and a code containing a quote; both must give the single empty page.
    for (const auto &[group, code] : {std::pair{"999", ""}, {"", "0'9"}}) {
        auto form = run05(BudgetDatabase::shared().context(group, code), 3);
        const report::Document &doc = form->lastDocument();
        EXPECT_EQ(doc.pageCount(), 1) << group << code;
        EXPECT_TRUE(doc.pages.at(0).items.empty()) << group << code;
        // Every measure in kMeasures is checked, so no statement carries the quoted code as typed.
        for (int i = 0; i < int(annexes::Anexo05::kMeasures.size()); ++i)
            EXPECT_FALSE(form->annex().measureStatement(i, 3).contains("0'9")) << i;
    }
}

TEST(Anexo05, PdfHoldsTitleMonthAndGrandTotal)
{
    QTemporaryDir dir;
    auto context = BudgetDatabase::shared().context();
    context.output = frame::AnnexContext::Output::File;
    context.exportFormat = report::FileFormat::Pdf;
    context.exportPath = QDir(dir.path()).filePath("anexo05.pdf");
    auto form = run05(context, 3);
    // Exactly one file must come from the export before pdftotext reads it.
    ASSERT_EQ(form->exportedFiles().size(), 1);
    QProcess p;
    p.start("pdftotext", {"-layout", context.exportPath, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // 45.000,00 and 30.900,00 are the grand-total updated amount and balance from the March data.
    for (const char *expected : {"ANEXO TC-05", "DEMONSTRATIVO DA EVOLUÇÃO E EXECUÇÃO ORÇAMENTÁRIA", "Março/2008",
                                 "TOTAL GERAL", "45.000,00", "30.900,00", "TOTAIS DA UNIDADE", "TOTAIS ORGÃO"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
}
