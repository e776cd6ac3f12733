#include "AnnualDatabase.h"
#include "tests/annexes_lc101/DocumentRows.h"
#include "tests/annexes_lc101/PdfText.h"
#include "annex_frame/HeaderTexts.h"
#include "annexes/lc101/Anexo20.h"
#include "tests/support/AnnexFixture.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace tcecv;
using annexes::TFrmAnexo20;
using tcecv::testing::AnnualDatabase;
using tcecv::testing::detailRows;
using tcecv::testing::textOf;

namespace {

const QStringList kColumns{"ppDBText5", "ppDBText6", "ppDBText1", "ppDBText2", "ppDBText3", "ppDBText4"};
const QStringList kTotals{"ppDBCalc1", "ppDBCalc2", "ppDBCalc3", "ppDBCalc4"};

const auto run20 = &tcecv::testing::runAnnex<TFrmAnexo20>;

QStringList totals(const report::Document &doc)
{
    QStringList out;
    for (const QString &n : kTotals)
        out << textOf(doc, doc.pageCount() - 1, n);
    return out;
}

} // namespace

// Per body: committed and paid in the month and up to it. Two allotments of 01/002 make one
// line; 01/009 has no TABORGAO row and prints without a name; 02/001 has an allotment but no
// expense and prints blank; 01/003 is not personnel. January starts on the 2nd for the month's
// columns only. Without reserve commitments the committed columns drop the reserve and what
// derives from it; the paid columns do not change.
TEST(Anexo20, PersonnelExpensePerBody)
{
    const struct {
        const char *what;
        int month;
        bool reserve;
        const char *group;
        QList<QStringList> rows;
        QStringList totals;
    } cases[] = {
        {"march", 3, true, "",
         {{"01002", "SECRETARIA DE ADMINISTRAÇÃO", "1.350,00", "1.650,00", "200,00", "300,00"},
          {"01009", "", "70,00", "70,00", "70,00", "70,00"},
          {"02001", "CÂMARA MUNICIPAL", "", "", "", ""}},
         {"1.420,00", "1.720,00", "270,00", "370,00"}},
        {"march without reserve", 3, false, "",
         {{"01002", "SECRETARIA DE ADMINISTRAÇÃO", "300,00", "600,00", "200,00", "300,00"},
          {"01009", "", "70,00", "70,00", "70,00", "70,00"},
          {"02001", "CÂMARA MUNICIPAL", "", "", "", ""}},
         {"370,00", "670,00", "270,00", "370,00"}},
        {"january", 1, true, "",
         {{"01002", "SECRETARIA DE ADMINISTRAÇÃO", "200,00", "300,00", "", "100,00"},
          {"01009", "", "", "", "", ""},
          {"02001", "CÂMARA MUNICIPAL", "", "", "", ""}},
         {"200,00", "300,00", "0,00", "100,00"}},
        {"vínculo 002", 3, true, "002", {{"01009", "", "70,00", "70,00", "70,00", "70,00"}}, {"70,00", "70,00", "70,00", "70,00"}},
        {"vínculo without bodies", 3, true, "9", {}, {"0,00", "0,00", "0,00", "0,00"}},
    };
    for (const auto &c : cases) {
        auto form = run20(AnnualDatabase::shared().context(QString::fromUtf8(c.group), {}, c.reserve), c.month);
        const report::Document &doc = form->lastDocument();
        ASSERT_EQ(doc.pageCount(), 1) << c.what;
        EXPECT_EQ(detailRows(doc, "ppDBText5", kColumns), c.rows) << c.what;
        EXPECT_EQ(totals(doc), c.totals) << c.what;
    }
}

TEST(Anexo20, HeaderAndClosingWithoutObservation)
{
    auto form = run20(AnnualDatabase::shared().context(), 3);
    const report::Document &doc = form->lastDocument();
    EXPECT_LT(doc.pageWidth, doc.pageHeight); // portrait
    EXPECT_EQ(form->windowTitle(), "TCE-CV Anexo 20");
    const struct {
        const char *source, *text;
    } expected[] = {
        {"LabelAnexo", "ANEXO TC-20"},
        {"LabelTitulo", "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL"},
        {"MesRef", "Março/2007"},
        {"Titulo1", "O R G Ã O"}, // the caption's leading blank does not print
        {"TituloEmpenhado", "EMPENHADO / CONTABILIZADO"},
        {"TituloPago", "P A G O"},
        {"Titulo2", "NO MÊS"},
        {"Titulo5", "ATÉ O MÊS"},
        {"Cidade", "Vila Nova"},
        {"NOME2", "MARIA SOUZA"},
        {"Nome1", "JOÃO DA SILVA"},
    };
    for (const auto &e : expected)
        EXPECT_EQ(textOf(doc, 0, e.source), QString::fromUtf8(e.text)) << e.source;
    EXPECT_EQ(textOf(doc, 0, "NomeData"), frame::longDateText(QDate::currentDate()));
    EXPECT_EQ(doc.findBySource(0, "NoDataMessage"), nullptr);
    // The observation is asked for and stored at launch, but this report does not print it.
    const auto &summary = form->annex().relatorio.layout().summary->components;
    EXPECT_TRUE(std::none_of(summary.begin(), summary.end(),
                             [](const report::Component &c) { return c.pipeline == frame::kObservationPipeline; }));
}

TEST(Anexo20, PdfHoldsLabelTitleMonthAndTotal)
{
    const QString text = tcecv::testing::annexPdfText(AnnualDatabase::shared().context(), 3, [](const frame::AnnexContext &c) {
        return std::make_unique<TFrmAnexo20>(c);
    });
    for (const char *s : {"ANEXO TC-20", "QUADRO DEMONSTRATIVO DA DESPESA COM PESSOAL", "Março/2007", "1.720,00", "370,00"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
}
