/*
 * Checks the report layout engine end to end by building a layout from the shared fixtures,
 * feeding it in-memory rows, laying it out and comparing the texts, pages and positions of the
 * primitives the engine emits. Parameterised suites cover group breaks, keep-together, band
 * stretching, summary overflow and the no-data modes, and single tests cover passes, hooks, sums,
 * page numbering and child reports. Each test looks primitives up by their source component name
 * or by their text, so these names must match the fixture layout. Expected positions are in
 * millimetres, with detail rows starting at 10 + 24.4 on each page.
 */
#include "ReportFixtures.h"
#include "DisplayFormat.h"
#include "Report.h"
#include "ReportHooks.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace tcecv::report;
using namespace tcecv::report::test;

namespace {

// Builds n rows of the form {group, null second key, "N1".."Nn", 1.0}, so counts and names of
// printed rows can be checked by position.
QList<QVariantList> numbered(int n, const QString& group = QStringLiteral("A"))
{
    QList<QVariantList> out;
    for (int i = 1; i <= n; ++i) out.append({group, QVariant(), QStringLiteral("N%1").arg(i), 1.0});
    return out;
}

QString join(const QStringList& l)
{
    // Joining with " / " makes a failing comparison print both sequences as one readable line.
    return l.join(QStringLiteral(" / "));
}

// ---- group breaks and footer values -------------------------------------------------------

struct GroupCase {
    const char* name;
    QList<QVariantList> rows;
    // Amounts are printed with a decimal comma and two places, as in "15,50".
    QStringList expected; ///< texts of page 1 after the header
};

class GroupBreak : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupBreak, FootersShowTheGroupsLastRowAndItsSums)
{
    // Each case groups on field GRUPO only, so every change in its value closes the current group
    // and opens a new one.
    const GroupCase& c = GetParam();
    auto data = rows(c.rows);
    ReportLayout r = standardLayout();
    r.groups.push_back(groupOn(QStringLiteral("G"), QStringLiteral("GRUPO")));
    const Document doc = layOut(r, {data.get()});
    QStringList texts = doc.pageTexts(0);
    // The first two texts of page 1 come from the page header, which is the same in every case and
    // is not part of what is compared.
    texts.removeFirst(); // RELATORIO
    texts.removeFirst(); // Página 1
    EXPECT_EQ(join(texts), join(c.expected)) << c.name;
}

// Case 2 shows a null amount still produces footers reading "0,00". Case 3 shows grouping only
// compares adjacent rows: A returning after B opens a third group, and the grand total is 1 + 2 +
// 4 = 7,00.
INSTANTIATE_TEST_SUITE_P(Cases, GroupBreak, ::testing::Values(
    GroupCase{"two groups",
              {{"A", {}, "a1", 10.0}, {"A", {}, "a2", 5.5}, {"B", {}, "b1", -3.0}},
              {"GRUPO", "A", "a1", "10,00", "a2", "5,50", "TOTAL", "A", "15,50",
               "GRUPO", "B", "b1", "-3,00", "TOTAL", "B", "-3,00", "TOTAL GERAL", "12,50"}},
    GroupCase{"one row, null amount",
              {{"X", {}, "x1", QVariant()}},
              {"GRUPO", "X", "x1", "TOTAL", "X", "0,00", "TOTAL GERAL", "0,00"}},
    GroupCase{"value returns later is a new group",
              {{"A", {}, "a1", 1.0}, {"B", {}, "b1", 2.0}, {"A", {}, "a2", 4.0}},
              {"GRUPO", "A", "a1", "1,00", "TOTAL", "A", "1,00", "GRUPO", "B", "b1", "2,00", "TOTAL", "B",
               "2,00", "GRUPO", "A", "a2", "4,00", "TOTAL", "A", "4,00", "TOTAL GERAL", "7,00"}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(GroupBreak, NestedGroupsResetInnerSumsAndCloseInnerFirst)
{
    // Rows a, b and c share outer value O1, but c starts inner group U2. Row d changes the outer
    // value while keeping U2, and that must still close and reopen the inner group.
    auto data = rows({{"O1", "U1", "a", 1.0}, {"O1", "U1", "b", 2.0}, {"O1", "U2", "c", 4.0}, {"O2", "U2", "d", 8.0}});
    ReportLayout r = standardLayout();
    Group outer = groupOn(QStringLiteral("ORGAO"), QStringLiteral("GRUPO"));
    // With the outer header removed, every "GRUPO" in the expected texts comes from the inner
    // group, so the list shows only inner headers.
    outer.header.reset();
    r.groups = {outer, groupOn(QStringLiteral("CODLO"), QStringLiteral("SUB"))};
    const Document doc = layOut(r, {data.get()});
    QStringList t = doc.pageTexts(0).mid(2);
    // Inner footers come before the outer footer at each outer break, and the inner sum restarts:
    // U2 shows 4,00 under O1 and 8,00 under O2, not 12,00.
    EXPECT_EQ(join(t), join({"GRUPO", "U1", "a", "1,00", "b", "2,00", "TOTAL", "U1", "3,00",
                             "GRUPO", "U2", "c", "4,00", "TOTAL", "U2", "4,00", "TOTAL", "O1", "7,00",
                             "GRUPO", "U2", "d", "8,00", "TOTAL", "U2", "8,00", "TOTAL", "O2", "8,00",
                             "TOTAL GERAL", "15,00"}));
}

// ---- keep together ---------------------------------------------------------------------------

struct KeepCase {
    const char* name;
    int before;       ///< rows of group A
    int groupRows;    ///< rows of group B
    bool keep;
    int expectedPage; ///< page of B's header
};

class KeepTogether : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepTogether, StartsAGroupOnANewPageOnlyWhenItFitsOnOne)
{
    const KeepCase& c = GetParam();
    // Group A comes first so that it fills part of page 1 before B's header is reached.
    QList<QVariantList> data = numbered(c.before, QStringLiteral("A"));
    data += numbered(c.groupRows, QStringLiteral("B"));
    auto p = rows(data);
    ReportLayout r = standardLayout();
    Group g = groupOn(QStringLiteral("G"), QStringLiteral("GRUPO"));
    g.keepTogether = c.keep;
    r.groups.push_back(g);
    const Document doc = layOut(r, {p.get()});
    int page = -1;
    // Stops at the first page where the group value component G_V prints "B", which is where B's
    // header landed.
    for (int i = 0; i < doc.pageCount() && page < 0; ++i)
        for (const Primitive* t : doc.allBySource(i, QStringLiteral("G_V")))
            if (t->text == u"B") page = i;
    EXPECT_EQ(page, c.expectedPage) << c.name;
    // Every row printed once, whatever the breaks.
    int printed = 0;
    // Moving a group must not drop or repeat rows, so the NOME count must equal the number of
    // input rows.
    for (int i = 0; i < doc.pageCount(); ++i) printed += int(doc.allBySource(i, QStringLiteral("NOME")).size());
    EXPECT_EQ(printed, c.before + c.groupRows);
}

// Group A takes header + rows + footer; a page holds 46 bands of 5 mm.
INSTANTIATE_TEST_SUITE_P(Cases, KeepTogether, ::testing::Values(
    KeepCase{"fits in the rest of the page", 10, 10, true, 0},
    KeepCase{"does not fit: moves", 30, 20, true, 1},
    KeepCase{"does not fit, keep off: stays", 30, 20, false, 0},
    KeepCase{"longer than a page: breaks normally", 30, 60, true, 0},
    KeepCase{"exactly fills the page", 20, 22, true, 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(KeepTogether, RepeatsTheHeaderOnANewPageOnlyWhenAsked)
{
    for (bool reprint : {false, true}) {
        // 60 rows of one group cannot fit on one page, so the group always runs onto a second
        // page.
        auto p = rows(numbered(60));
        ReportLayout r = standardLayout();
        Group g = groupOn(QStringLiteral("G"), QStringLiteral("GRUPO"));
        g.reprintHeaderOnNewPage = reprint;
        r.groups.push_back(g);
        const Document doc = layOut(r, {p.get()});
        ASSERT_EQ(doc.pageCount(), 2);
        // G_L is the group header label, so finding it on page 2 shows the header was printed
        // again there.
        const Primitive* h = doc.findBySource(1, QStringLiteral("G_L"));
        EXPECT_EQ(h != nullptr, reprint);
        const Primitive* firstRow = doc.findBySource(1, QStringLiteral("NOME"));
        ASSERT_NE(firstRow, nullptr);
        // Page 1 holds the header plus 45 rows, which is 46 bands, so row N46 opens page 2 either
        // way.
        EXPECT_EQ(firstRow->text, u"N46"); // 45 rows after the header on page 1
        // The header printed again takes one row height, which pushes the first row down by kRow.
        EXPECT_NEAR(firstRow->y, 10 + 24.4 + (reprint ? kRow : 0), 1e-6);
    }
}

// ---- stretch and shift ---------------------------------------------------------------------

struct StretchCase {
    const char* name;
    QString memo;
    int lines;
};

class StretchShift : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchShift, MemoGrowsItsBandShiftsWhatIsBelowAndStretchesRules)
{
    const StretchCase& c = GetParam();
    // The fifth field feeds the memo. Only the first row carries text, so the second row shows the
    // band at its normal height.
    auto p = rows({{"A", {}, "primeiro", 1.0, c.memo}, {"A", {}, "segundo", 2.0, QString()}});
    ReportLayout r = standardLayout();
    // The band is 8 mm with the memo in its upper 4 mm, the label below it from 4 mm, and the rule
    // running the full 8 mm.
    r.detail.height = 8;
    r.detail.components.push_back(make::memo(QStringLiteral("OBJETO"), 145, 0, 40, 4, QStringLiteral("dados"), QStringLiteral("MEMO")));
    r.detail.components.push_back(make::label(QStringLiteral("ABAIXO"), 145, 4, 40, 4, QStringLiteral("abaixo")));
    r.detail.components.push_back(make::vLine(QStringLiteral("GRADE"), 190, 0, 8));
    const Document doc = layOut(r, {p.get()});
    const auto memoLines = doc.allBySource(0, QStringLiteral("OBJETO"));
    ASSERT_EQ(int(memoLines.size()), c.lines) << c.name;
    // Memo lines are emitted one primitive per line, so the height of the first gives the line
    // height used for growth.
    const double lh = c.lines ? memoLines[0]->h : 0;
    // The band grows by what the lines need beyond the memo's 4 mm, and never shrinks. With no
    // lines the growth is zero.
    const double grow = std::max(0.0, c.lines * lh - 4);
    const auto below = doc.allBySource(0, QStringLiteral("ABAIXO"));
    ASSERT_EQ(below.size(), 2u);
    EXPECT_NEAR(below[0]->y, 10 + 24.4 + 4 + grow, 1e-6);
    const auto names = doc.allBySource(0, QStringLiteral("NOME"));
    // The name sits at the top of the band, above where the memo starts to grow, so it keeps its
    // place.
    EXPECT_NEAR(names[0]->y, 10 + 24.4, 1e-6);                  // beside the memo: not shifted
    EXPECT_NEAR(names[1]->y, 10 + 24.4 + 8 + grow, 1e-6);       // next row after the grown band
    const Page& page = doc.pages[0];
    int rules = 0;
    for (const Primitive& pr : page.items)
        if (pr.source == u"GRADE") {
            // Only the first row's rule stretches with its band. The second row has an empty memo
            // and keeps 8 mm.
            EXPECT_NEAR(pr.h, rules == 0 ? 8 + grow : 8, 1e-6);
            ++rules;
        }
    EXPECT_EQ(rules, 2);
}

// The three-line case depends on the wrap width of a 40 mm memo in the fixture font. The line-feed
// case gives four lines however wide the text is.
INSTANTIATE_TEST_SUITE_P(Cases, StretchShift, ::testing::Values(
    StretchCase{"empty memo", QString(), 0},
    StretchCase{"one line", QStringLiteral("curto"), 1},
    StretchCase{"wraps to three", QStringLiteral("aquisição de material de consumo para a secretaria de saúde"), 3},
    StretchCase{"line feeds", QStringLiteral("um\ndois\ntrês\nquatro"), 4}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- summary overflow ------------------------------------------------------------------------

struct SummaryCase {
    const char* name;
    int rows;
    int memoLines;     ///< lines of the observation in the summary
    int summaryPage;   ///< page holding "TOTAL GERAL"
    int pages;
};

class SummaryOverflow : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryOverflow, MovesOrSplitsAtLineBoundaries)
{
    const SummaryCase& c = GetParam();
    auto p = rows(numbered(c.rows));
    QStringList obsLines;
    // Numbered lines let the test check that the lines come out in order and that none is lost or
    // printed twice across page breaks.
    for (int i = 1; i <= c.memoLines; ++i) obsLines << QStringLiteral("linha %1").arg(i);
    MemoryPipeline obs(QStringLiteral("Pipeline_obs"), {QStringLiteral("OBS")});
    obs.addRow({obsLines.join(u'\n')});
    ReportLayout r = standardLayout();
    // The summary is 10 mm with the memo starting at 5 mm, so the memo's growth decides whether
    // the summary fits.
    r.summary->height = 10;
    r.summary->components.push_back(make::memo(QStringLiteral("OBS"), 0, 5, 190, 4, QStringLiteral("Pipeline_obs"), QStringLiteral("OBS")));
    // The observation comes from a second pipeline with one row, read by the summary beside the
    // main data.
    const Document doc = layOut(r, {p.get(), &obs});
    EXPECT_EQ(pageOf(doc, QStringLiteral("TOTAL GERAL")), c.summaryPage) << c.name;
    EXPECT_EQ(doc.pageCount(), c.pages) << c.name;
    // Every observation line printed exactly once, in order, never cut.
    QStringList printed;
    for (int i = 0; i < doc.pageCount(); ++i)
        for (const Primitive* t : doc.allBySource(i, QStringLiteral("OBS"))) {
            printed << t->text;
            // 279.4 - 10 - 5 = 264.4 is the lowest point a line may reach. The test expects the
            // page footer to begin there and no line to be cut by it.
            EXPECT_LE(t->y + t->h, 279.4 - 10 - 5 + 1e-6);
        }
    EXPECT_EQ(printed, obsLines);
}

// With 44 rows a short summary no longer fits and moves whole to page 2. Memos of 120 or 200 lines
// cannot fit on any page, so they start where they stand and split between lines.
INSTANTIATE_TEST_SUITE_P(Cases, SummaryOverflow, ::testing::Values(
    SummaryCase{"fits", 10, 3, 0, 1},
    SummaryCase{"does not fit: next page", 44, 3, 1, 2},
    SummaryCase{"taller than a page: split", 5, 120, 0, 2},
    SummaryCase{"taller than two pages", 44, 200, 0, 4}),
    [](const auto& info) { return std::to_string(info.index); });

// ---- passes ----------------------------------------------------------------------------------

TEST(Passes, TwoPassesPrintTheSamePagesAsOne)
{
    // Row c is the only row of group B, and its 3.0 is the amount the sum hook takes out again.
    auto p = rows({{"A", {}, "a", 1.0}, {"A", {}, "b", 2.0}, {"B", {}, "c", 3.0}});
    ReportLayout r = standardLayout();
    r.groups.push_back(groupOn(QStringLiteral("G"), QStringLiteral("GRUPO")));
    r.detail.components.push_back(make::variable(QStringLiteral("ppVariable1"), 150, 0, 20, 4, QStringLiteral("#####")));
    int counter = 0;
    ReportHooks hooks;
    // Resetting the counter at each pass start makes the second pass number rows from 1 again.
    // Without this, two passes would print 4, 5 and 6.
    hooks.onPassStart([&](HookContext&) { counter = 0; });
    hooks.onVariableCalc(QStringLiteral("ppVariable1"), [&](HookContext&, QVariant& v) { v = ++counter; });
    hooks.onSumCalc(QStringLiteral("TOTAL"), [](HookContext& ctx, QVariant& v) {
        // Subtracting 3 on group B's row cancels its amount, so the grand total reads 1 + 2 + 3 -
        // 3 = 3,00.
        if (ctx.value(QStringLiteral("dados"), QStringLiteral("GRUPO")).toString() == u"B") v = v.toDouble() - 3.0;
    });
    // The caption gets a '*' each time the summary prints. Equal output from one and two passes
    // needs captions restored between passes, otherwise two passes would show "**".
    hooks.onBeforePrint(QStringLiteral("sumario"), [](HookContext& ctx) { ctx.setCaption(QStringLiteral("LTOTAL"), ctx.component(QStringLiteral("LTOTAL"))->caption + u'*'); });
    const Document one = layOut(r, {p.get()}, hooks);
    r.passes = 2;
    const Document two = layOut(r, {p.get()}, hooks);
    // Two passes must produce the same texts as one, which holds only if counters, sums and
    // captions start afresh each pass.
    EXPECT_EQ(allTexts(one), allTexts(two));
    EXPECT_TRUE(one.findText(0, QStringLiteral("TOTAL GERAL*")));
    EXPECT_TRUE(one.findText(0, QStringLiteral("3,00"))); // sum with B's row taken out again
    EXPECT_TRUE(two.findBySource(0, QStringLiteral("ppVariable1")));
    // The last of the three rows shows 3, proving the counter was reset before the printing pass.
    EXPECT_EQ(two.allBySource(0, QStringLiteral("ppVariable1")).back()->text, u"3");
}

// ---- no data ---------------------------------------------------------------------------------

struct NoDataCase {
    NoDataBehaviour behaviour;
    QStringList expected;
};

class NoData : public ::testing::TestWithParam<NoDataCase> {};

TEST_P(NoData, PrintsOnePageAsConfigured)
{
    const NoDataCase& c = GetParam();
    // An empty row list with groups set shows that no group header or footer is printed when there
    // is no data.
    auto p = rows({});
    ReportLayout r = standardLayout();
    r.noData = c.behaviour;
    r.groups.push_back(groupOn(QStringLiteral("G"), QStringLiteral("GRUPO")));
    const Document doc = layOut(r, {p.get()});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(join(doc.pageTexts(0)), join(c.expected));
    // BlankPage gives a page with no primitives at all, not even the page header, so its expected
    // text list is empty.
    if (c.behaviour == NoDataBehaviour::BlankPage) {
        EXPECT_TRUE(doc.pages[0].items.empty());
    }
}

// MessageAndBands and BandsOnly both print the header and summary with a total of 0,00. They
// differ only in the message line.
INSTANTIATE_TEST_SUITE_P(Cases, NoData, ::testing::Values(
    NoDataCase{NoDataBehaviour::MessageAndBands,
               {"RELATORIO", "Página 1", "Nenhum registro encontrado.", "TOTAL GERAL", "0,00"}},
    NoDataCase{NoDataBehaviour::BandsOnly, {"RELATORIO", "Página 1", "TOTAL GERAL", "0,00"}},
    NoDataCase{NoDataBehaviour::BlankPage, {}}));

TEST(NoData, MissingMainPipelineCountsAsEmpty)
{
    ReportLayout r = standardLayout();
    r.noData = NoDataBehaviour::BandsOnly;
    // No pipelines are passed at all, and the engine must treat that as empty data rather than
    // fail.
    const Document doc = layOut(r, {});
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.findText(0, QStringLiteral("TOTAL GERAL")));
}

// ---- missing fields, hooks, names ---------------------------------------------------------

TEST(MissingField, PrintsBlank)
{
    auto p = rows({{"A", {}, "a", 1.0}});
    ReportLayout r = standardLayout();
    // X1 names a field the pipeline lacks, and X2 names a pipeline that was never added.
    r.detail.components.push_back(make::dataText(QStringLiteral("X1"), 150, 0, 20, 4, QStringLiteral("dados"), QStringLiteral("NAO_EXISTE")));
    r.detail.components.push_back(make::dataText(QStringLiteral("X2"), 150, 0, 20, 4, QStringLiteral("sem_pipeline"), QStringLiteral("F")));
    r.summary->components.push_back(make::sum(QStringLiteral("X3"), 150, 0, 20, 4, QStringLiteral("dados"), QStringLiteral("NAO_EXISTE"), QStringLiteral("#,0.00")));
    // Grouping on a missing field must still let the report run. No group text is checked here.
    r.groups.push_back(groupOn(QStringLiteral("G"), QStringLiteral("NAO_EXISTE")));
    const Document doc = layOut(r, {p.get()});
    // A missing field or pipeline gives no primitive at all, rather than an empty or error text.
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("X1")), nullptr);
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("X2")), nullptr);
    ASSERT_NE(doc.findBySource(0, QStringLiteral("X3")), nullptr);
    // A sum over a missing field still prints, showing zero in its format.
    EXPECT_EQ(doc.findBySource(0, QStringLiteral("X3"))->text, u"0,00");
}

TEST(Hooks, GetTextBeforePrintOnPrintAndNamesAreCaseInsensitive)
{
    auto p = rows({{"A", {}, "a", 0.0}, {"A", {}, "b", 5.0}});
    ReportLayout r = standardLayout();
    // Inserting the shape first puts it behind the row's texts. It is 5 mm tall so it covers one
    // row.
    r.detail.components.insert(r.detail.components.begin(),
                               make::shape(QStringLiteral("grifa"), 0, 0, 190, 5, 0xffdddddd));
    r.summary->components.push_back(make::label(QStringLiteral("PERC"), 150, 0, 30, 4, QString()));
    ReportHooks hooks;
    // Hook names are given in lowercase or in a case other than the component's, which tests
    // case-insensitive lookup. Only the zero amount is replaced.
    hooks.onGetText(QStringLiteral("valor"), [](HookContext&, QString& t) { if (t == u"0,00") t = QStringLiteral("zero"); });
    hooks.onBeforePrint(QStringLiteral("DETALHE"), [](HookContext& ctx) {
        // The shape shows only for row "b". The visibility is decided again for each row before
        // the detail band prints.
        ctx.setVisible(QStringLiteral("GRIFA"), ctx.value(QStringLiteral("dados"), QStringLiteral("nome")).toString() == u"b");
        // Setting the caption of a component that does not exist must be ignored, not crash.
        ctx.setCaption(QStringLiteral("nao_existe"), QStringLiteral("x")); // null-safe
    });
    hooks.onPrint(QStringLiteral("perc"), [](HookContext& ctx, Component& c) {
        // sumValue reads the running TOTAL sum when the summary prints. 0 + 5 gives 5.0, and arg
        // prints it as "soma=5".
        c.caption = QStringLiteral("soma=%1").arg(ctx.sumValue(QStringLiteral("total")).toDouble());
    });
    const Document doc = layOut(r, {p.get()}, hooks);
    EXPECT_EQ(join(doc.pageTexts(0)), join({"RELATORIO", "Página 1", "a", "zero", "b", "5,00", "TOTAL GERAL", "5,00", "soma=5"}));
    int shapes = 0;
    for (const Primitive& pr : doc.pages[0].items)
        if (pr.kind == PrimitiveKind::Rect) {
            ++shapes;
            // The single rectangle sits one row below the first detail row, so it is behind "b"
            // and not "a".
            EXPECT_NEAR(pr.y, 10 + 24.4 + kRow, 1e-6); // only behind row "b"
        }
    EXPECT_EQ(shapes, 1);
}

TEST(Sums, IntegerSumsPrintPlainAndInvisibleSumsAccumulate)
{
    MemoryPipeline p(QStringLiteral("dados"), {QStringLiteral("QT"), QStringLiteral("V")});
    // Quantities are integers and values are doubles. The third row is null in both and must add
    // nothing.
    p.addRow({qlonglong(3), 1.1});
    p.addRow({qlonglong(4), 2.2});
    p.addRow({QVariant(), QVariant()});
    ReportLayout r = standardLayout();
    r.detail.components.clear();
    // SQT has no format, so an integer sum prints plainly as "7" with no decimals.
    r.summary->components = {make::sum(QStringLiteral("SQT"), 0, 0, 20, 4, QStringLiteral("dados"), QStringLiteral("QT")),
                             make::sum(QStringLiteral("SV"), 30, 0, 20, 4, QStringLiteral("dados"), QStringLiteral("V"), QStringLiteral("#,0.00")),
                             make::label(QStringLiteral("L"), 60, 0, 40, 4, QString())};
    // SV is hidden yet still accumulates, and label L shows its value through a hook, giving "3.3"
    // without the format's decimal comma.
    r.summary->components[1].visible = false;
    ReportHooks hooks;
    hooks.onPrint(QStringLiteral("L"), [](HookContext& ctx, Component& c) { c.caption = ctx.sumValue(QStringLiteral("SV")).toString(); });
    const Document doc = layOut(r, {&p}, hooks);
    EXPECT_EQ(join(doc.pageTexts(0)), join({"RELATORIO", "Página 1", "7", "3.3"}));
}

TEST(Pages, NumbersEveryPageAndLeavesTheCursorOnTheLastRow)
{
    auto p = rows(numbered(100));
    ReportLayout r = standardLayout();
    // A data field in the summary reads the pipeline after the last row, so it shows that row's
    // value.
    r.summary->components.push_back(make::dataText(QStringLiteral("ULTIMO"), 150, 0, 30, 4, QStringLiteral("dados"), QStringLiteral("NOME")));
    const Document doc = layOut(r, {p.get()});
    // 100 rows at 46 per page fill pages 1 and 2 and leave 8 rows plus the summary for page 3.
    ASSERT_EQ(doc.pageCount(), 3);
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(doc.findBySource(i, QStringLiteral("PAGINA")), nullptr);
        EXPECT_EQ(doc.findBySource(i, QStringLiteral("PAGINA"))->text, QStringLiteral("Página %1").arg(i + 1));
        const auto& items = doc.pages[size_t(i)].items;
        EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const Primitive& pr) {
            // FECHA is expected on every page at 264.4 mm, the top of the page footer.
            return pr.source == u"FECHA" && std::abs(pr.y - (279.4 - 10 - 5)) < 1e-6;
        }));
    }
    EXPECT_EQ(doc.findBySource(2, QStringLiteral("ULTIMO"))->text, u"N100");
    // Page 1 held N1 to N46, so page 2 starts with N47.
    EXPECT_EQ(doc.findBySource(1, QStringLiteral("NOME"))->text, u"N47");
}

TEST(SubReport, InSummaryShiftsWhatFollowsAndInHeaderRepeatsOnEveryPage)
{
    // 50 rows ensure at least two pages, so the header child report is checked on more than one
    // page.
    auto p = rows(numbered(50));
    MemoryPipeline contas(QStringLiteral("QCONTA"), {QStringLiteral("BANCO")});
    contas.addRow({QStringLiteral("001")});
    contas.addRow({QStringLiteral("104")});
    ChildReport child;
    child.pipeline = QStringLiteral("QCONTA");
    child.detail = make::band(QStringLiteral("contas_det"), BandKind::Detail, 4,
                              {make::dataText(QStringLiteral("BANCO"), 0, 0, 20, 4, QStringLiteral("QCONTA"), QStringLiteral("BANCO"))});
    child.summary = make::band(QStringLiteral("contas_sum"), BandKind::Summary, 4,
                               {make::label(QStringLiteral("FIM"), 0, 0, 20, 4, QStringLiteral("fim contas"))});
    ReportLayout r = standardLayout();
    r.pageHeader->height = 24.4;
    r.pageHeader->components.push_back(make::subReport(QStringLiteral("SUBCONTAS"), 0, 6, 100, 1, child));
    // ESPEC starts 1 mm below the 1 mm child placeholder. Once the child grows to 12 mm, ESPEC
    // should sit at 10 + 6 + 12 + 1 = 29 mm on every page.
    r.pageHeader->components.push_back(make::label(QStringLiteral("ESPEC"), 0, 8, 100, 4, QStringLiteral("I. ESPECIFICAÇÃO")));
    r.summary->components.push_back(make::subReport(QStringLiteral("SUBTOT"), 0, 5, 100, 1, child));
    // CIDADE is 2 mm below the child's top. The child grows by 11 mm, so CIDADE should end up 7 +
    // 11 = 18 mm below TOTAL GERAL.
    r.summary->components.push_back(make::label(QStringLiteral("CIDADE"), 0, 7, 100, 4, QStringLiteral("CIDADE")));
    const Document doc = layOut(r, {p.get(), &contas});
    ASSERT_GE(doc.pageCount(), 2);
    for (int i = 0; i < doc.pageCount(); ++i) {
        const Primitive* esp = doc.findBySource(i, QStringLiteral("ESPEC"));
        ASSERT_NE(esp, nullptr);
        EXPECT_NEAR(esp->y, 10 + 6 + 12 + 1, 1e-6); // below three child lines (12 mm grown from 1)
    }
    const int last = doc.pageCount() - 1;
    const Primitive* total = doc.findText(last, QStringLiteral("TOTAL GERAL"));
    const Primitive* cidade = doc.findBySource(last, QStringLiteral("CIDADE"));
    ASSERT_TRUE(total && cidade);
    // This only holds if TOTAL GERAL sits at the top of the summary band, which the standard
    // layout is expected to provide.
    EXPECT_NEAR(cidade->y - total->y, 7 + 11, 1e-6);
}

} // namespace

namespace {

TEST(SubReport, ParentAndChildHooksReadEachOthersSums)
{
    auto p = rows({{"A", {}, "a", 10.0}, {"A", {}, "b", 30.0}});
    MemoryPipeline q(QStringLiteral("Query1"), {QStringLiteral("MES")});
    q.addRow({5.0});
    // The null MES row still forms a child detail row but prints no text, so "5,00" appears only
    // once in the expected list.
    q.addRow({QVariant()});
    ChildReport child;
    child.pipeline = QStringLiteral("Query1");
    child.detail = make::band(QStringLiteral("q_det"), BandKind::Detail, 4,
                              {make::dataText(QStringLiteral("QMES"), 100, 0, 40, 4, QStringLiteral("Query1"), QStringLiteral("MES"),
                                              QStringLiteral("#,#0.00; -#,#0.00"), HAlign::Right)});
    child.summary = make::band(QStringLiteral("q_sum"), BandKind::Summary, 4,
                               {make::sum(QStringLiteral("SUBMES2"), 0, 0, 10, 4, QStringLiteral("Query1"), QStringLiteral("MES")),
                                make::label(QStringLiteral("TOTMES"), 100, 0, 40, 4, QString(), HAlign::Right)});
    // The hidden SUBMES2 sum still holds 5, and a parent-level hook reads it by name.
    child.summary->components[0].visible = false;
    ReportLayout r = standardLayout();
    r.summary->components.push_back(make::subReport(QStringLiteral("subQuery1"), 0, 5, 190, 1, child));
    ReportHooks hooks;
    hooks.onPrint(QStringLiteral("TOTMES"), [](HookContext& ctx, Component& c) {
        // The child's hook reads the parent's TOTAL (10 + 30 = 40) and the child's SUBMES2 (5),
        // giving 45,00.
        const double total = ctx.sumValue(QStringLiteral("TOTAL")).toDouble() + ctx.sumValue(QStringLiteral("SUBMES2")).toDouble();
        c.caption = DisplayFormat::formatNumber(total, QStringLiteral("#,0.00"));
    });
    const Document doc = layOut(r, {p.get(), &q}, hooks);
    EXPECT_EQ(join(doc.pageTexts(0).mid(2)), join({"a", "10,00", "b", "30,00", "TOTAL GERAL", "40,00", "5,00", "45,00"}));
}

TEST(StretchShift, DetailMemoTallerThanAPageSplitsBetweenLines)
{
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QStringLiteral("item %1").arg(i);
    // The middle row's memo holds 150 lines, more than one page can hold. The rows before and
    // after it have empty memos.
    auto p = rows({{"A", {}, "antes", 1.0, QString()}, {"A", {}, "longo", 2.0, lines.join(u'\n')}, {"A", {}, "depois", 3.0, QString()}});
    ReportLayout r = standardLayout();
    r.detail.components.push_back(make::memo(QStringLiteral("OBJETO"), 145, 0, 40, 4, QStringLiteral("dados"), QStringLiteral("MEMO")));
    // The rule is as tall as a normal row, so its pieces summed across pages show how tall the
    // split band became.
    r.detail.components.push_back(make::vLine(QStringLiteral("GRADE"), 190, 0, kRow));
    const Document doc = layOut(r, {p.get()});
    ASSERT_GE(doc.pageCount(), 2);
    QStringList printed;
    double ruleLength = 0;
    for (int i = 0; i < doc.pageCount(); ++i) {
        for (const Primitive* t : doc.allBySource(i, QStringLiteral("OBJETO"))) printed << t->text;
        for (const Primitive& pr : doc.pages[size_t(i)].items)
            if (pr.source == u"GRADE") ruleLength += pr.h;
    }
    EXPECT_EQ(printed, lines);
    // The long row stays on the first page, starting there, instead of moving to a fresh page.
    EXPECT_EQ(pageOf(doc, QStringLiteral("longo")), 0); // starts where it stands, continues on the next page
    EXPECT_EQ(pageOf(doc, QStringLiteral("depois")), doc.pageCount() - 1);
    const double lh = doc.findBySource(0, QStringLiteral("OBJETO"))->h;
    // Two normal rows give 2·kRow. The long row is kRow grown by 150·lh - 4, because the memo
    // itself was 4 mm, and its rule is cut where the band is split.
    EXPECT_NEAR(ruleLength, 2 * kRow + 150 * lh + (kRow - 4), 1e-6); // the grid rule follows the split band
}

TEST(Pages, TitleOnceAndPageNumberWhereTheBandLands)
{
    auto p = rows(numbered(46));
    ReportLayout r = standardLayout();
    // A title band one row tall takes the space of one row, so 46 rows no longer fit on page 1.
    r.title = make::band(QStringLiteral("titulo"), BandKind::Title, kRow,
                         {make::label(QStringLiteral("TIT"), 0, 0, 100, 4, QStringLiteral("INICIO"))});
    r.summary->components.push_back(make::pageNumber(QStringLiteral("PGSUM"), 150, 0, 40, 4));
    // The caption holds "%1", which the page number component fills with the page it lands on.
    r.summary->components.back().caption = QStringLiteral("fim na página %1");
    int lastPageSeen = 0;
    ReportHooks hooks;
    // The hook records the page number at the moment the summary prints, which is after the break
    // to page 2.
    hooks.onBeforePrint(QStringLiteral("sumario"), [&](HookContext& ctx) { lastPageSeen = ctx.pageNumber(); });
    const Document doc = layOut(r, {p.get()}, hooks);
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(pageOf(doc, QStringLiteral("INICIO")), 0);
    EXPECT_EQ(doc.findText(1, QStringLiteral("INICIO")), nullptr);
    // The summary shows 2, the page where it landed, and not the page where it was first tried.
    EXPECT_EQ(doc.findBySource(1, QStringLiteral("PGSUM"))->text, u"fim na página 2");
    EXPECT_EQ(lastPageSeen, 2);
}

TEST(KeepTogether, NestedGroupsKeepInnerGroupsWhenTheOuterIsLongerThanAPage)
{
    // Outer group of 70 rows (longer than a page), inner groups of 10 rows each.
    QList<QVariantList> data;
    // The inner key changes every 10 rows (i / 10), so there are 7 inner groups U0 to U6 under one
    // outer value O.
    for (int i = 0; i < 70; ++i) data.append({"O", QStringLiteral("U%1").arg(i / 10), QStringLiteral("n%1").arg(i), 1.0});
    auto p = rows(data);
    ReportLayout r = standardLayout();
    Group outer = groupOn(QStringLiteral("ORGAO"), QStringLiteral("GRUPO"));
    Group inner = groupOn(QStringLiteral("CODLO"), QStringLiteral("SUB"));
    // The outer group cannot fit on any page, so it is not moved. The inner groups, each 12 bands,
    // must be kept whole instead.
    outer.keepTogether = inner.keepTogether = true;
    r.groups = {outer, inner};
    const Document doc = layOut(r, {p.get()});
    // Each inner group (header + 10 rows + footer) stays on one page.
    for (int g = 0; g < 7; ++g) {
        const QString first = QStringLiteral("n%1").arg(g * 10), last = QStringLiteral("n%1").arg(g * 10 + 9);
        EXPECT_EQ(pageOf(doc, first), pageOf(doc, last)) << g;
    }
    // The outer group starts on page 1 even though keep-together is on.
    EXPECT_EQ(pageOf(doc, QStringLiteral("O")), 0);
    const Primitive* sum = nullptr;
    for (int i = 0; i < doc.pageCount() && !sum; ++i)
        for (const Primitive* t : doc.allBySource(i, QStringLiteral("ORGAO_SUM"))) sum = t;
    ASSERT_NE(sum, nullptr);
    // The outer footer sums all 70 rows of 1.0, even with the page breaks the inner groups forced.
    EXPECT_EQ(sum->text, u"70,00");
}

TEST(Report, HooksStayBoundWhenTheLayoutIsReplacedAndLookupsAreNullSafe)
{
    auto p = rows({{"A", {}, "a", 1.0}});
    Report report(standardLayout());
    report.addPipeline(p.get());
    // The hook is registered before the layout is replaced. The expected "A" shows it still
    // applies to the new layout's NOME.
    report.hooks().onGetText(QStringLiteral("NOME"), [](HookContext&, QString& t) { t = t.toUpper(); });
    report.setLayout(standardLayout());
    report.setCaption(QStringLiteral("nao_existe"), QStringLiteral("x"));
    // Lookups and setters for an unknown component name must do nothing. component returns null.
    report.setVisible(QStringLiteral("nao_existe"), false);
    EXPECT_EQ(report.component(QStringLiteral("nao_existe")), nullptr);
    // A caption set on the report before run must appear in the output.
    report.setCaption(QStringLiteral("titulo"), QStringLiteral("ANEXO"));
    const Document doc = report.run();
    EXPECT_TRUE(doc.findText(0, QStringLiteral("A")));
    EXPECT_TRUE(doc.findText(0, QStringLiteral("ANEXO")));
}

} // namespace
