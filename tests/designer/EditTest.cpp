/*
 * Exercises editing in the LayoutDesigner on the annex fixture. The tests cover mouse selection,
 * drags, resizes and frames drawn on the canvas, keyboard nudges, band heights, property panel
 * edits, adding each component kind, deleting, sub-report edits and page setup. Most tests then
 * undo and check for an exact return to the starting copy. A separate test checks that deepCopy
 * and sameLayout share nothing and compare by content.
 */
#include "DesignerFixtures.h"
#include "platform/report/designer/BandSlots.h"
#include "platform/report/designer/DesignCanvas.h"
#include "platform/report/designer/LayoutCopy.h"
#include "platform/report/designer/LayoutDesigner.h"
#include "platform/report/designer/PageSetupDialog.h"
#include "platform/report/designer/PropertyPanel.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace tcecv::report;
using namespace tcecv::report::designer;
using namespace tcecv::report::designer::test;

namespace {

// Members initialise in declaration order: annex first, then original and designer, which both
// read annex.report.
struct DesignerEdit : ::testing::Test {
    AnnexLikeReport annex;
    ReportLayout original = deepCopy(annex.report.layout());
    LayoutDesigner designer{annex.report, [](const ReportLayout&) {}};

    void SetUp() override
    {
        // A real size and a processed event queue give the canvas its geometry before tests map
        // layout units to pixels.
        designer.resize(1400, 900);
        designer.show();
        QApplication::processEvents();
    }

    // Looks the name up in the designer's edited layout. If the name is missing, it records a
    // failure and returns a default static Component, so the test continues without a null
    // dereference.
    const Component& comp(const char* name)
    {
        const Component* c = designer.editedLayout().findComponent(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        static Component none;
        return c ? *c : none;
    }

    // The band's position in bandSlots order, or -1. The band is matched by address, so the
    // pointer must come from the same editedLayout().
    int bandIndex(const Band* b)
    {
        const auto bandList = bandSlots(designer.editedLayout());
        for (size_t i = 0; i < bandList.size(); ++i)
            if (bandList[i].band == b) return int(i);
        return -1;
    }

    // The widget-space centre of the component's rectangle, the point that clicks and drags aim
    // at.
    QPointF centre(const char* name)
    {
        return designer.canvas().componentRect(findRef(designer.editedLayout(), QString::fromLatin1(name))).center();
    }
};

// Tolerance for values set directly in layout units. Mouse-driven checks use 0.011 to absorb pixel
// rounding.
constexpr double kEps = 1e-6;

TEST_F(DesignerEdit, MouseSelectsDragsAndResizes)
{
    DesignCanvas& canvas = designer.canvas();
    // Pixels per layout unit; an offset of 10 * k pixels moves a component 10 units.
    const double k = canvas.scale();
    const Component before = comp("ppLabel4");

    click(&canvas, centre("ppLabel4"));
    ASSERT_NE(designer.selectedComponent(), nullptr);
    EXPECT_EQ(designer.selectedComponent()->name, u"ppLabel4");

    drag(&canvas, centre("ppLabel4"), centre("ppLabel4") + QPointF(10 * k, 2 * k));
    EXPECT_NEAR(comp("ppLabel4").x, before.x + 10, 0.011);
    EXPECT_NEAR(comp("ppLabel4").y, before.y + 2, 0.011);

    // The handle at the bottom-right corner resizes.
    const QPointF corner = canvas.componentRect(designer.selection().first()).bottomRight();
    // Dragging the bottom-right handle changes the size and leaves x where the move put it.
    drag(&canvas, corner, corner + QPointF(-20 * k, 1 * k));
    EXPECT_NEAR(comp("ppLabel4").width, before.width - 20, 0.011);
    EXPECT_NEAR(comp("ppLabel4").height, before.height + 1, 0.011);
    EXPECT_NEAR(comp("ppLabel4").x, before.x + 10, 0.011);

    // Ctrl+click adds to the selection; a click on the empty band clears it.
    click(&canvas, centre("ppLabel1"), Qt::ControlModifier);
    EXPECT_EQ(designer.selection().size(), 2);
    // Point (150,14) of the header band lies between the name label, which ends at y 12, and the
    // title, which starts at y 20, where nothing is placed.
    click(&canvas, canvas.toWidget(designer.selection().first().band, QPointF(150, 14)));
    EXPECT_TRUE(designer.selection().isEmpty());
}

TEST_F(DesignerEdit, AFrameDrawnFromAnEmptySpotSelectsWhatItTouches)
{
    DesignCanvas& canvas = designer.canvas();
    // summary is optional in the layout; &* takes the address of its value.
    const int summary = bandIndex(&*designer.editedLayout().summary);
    const double w = original.pageWidth() - original.margins.left - original.margins.right;
    // The frame spans x 100 to w - 5 and y 18 to 38 in the summary. It touches the right-hand
    // signature block at x w - 80 to w - 10 and y 24 to 36. It misses the left block, which ends
    // at x 80, the city line, which ends at y 14, and the memo, which starts at y 40.
    drag(&canvas, canvas.toWidget(summary, QPointF(100, 18)), canvas.toWidget(summary, QPointF(w - 5, 38)));
    QStringList names;
    for (const ComponentRef& r : designer.selection()) names << componentAt(designer.editedLayout(), r)->name;
    names.sort();
    EXPECT_EQ(names, (QStringList{"CARGO1", "Nome1", "ppLabel22"}));
    // Moved together, as one step.
    designer.moveSelection(-5, 0);
    // The components start at w - 80 and move by -5, giving w - 85.
    EXPECT_NEAR(comp("Nome1").x, w - 85, kEps);
    EXPECT_NEAR(comp("CARGO1").x, w - 85, kEps);
    // A single undo reverses the move of all three.
    designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
}

TEST_F(DesignerEdit, DraggingOntoAnotherBandMovesTheComponentThere)
{
    DesignCanvas& canvas = designer.canvas();
    const int summary = bandIndex(&*designer.editedLayout().summary);
    const QPointF from = centre("ppDBText2");
    // The drop point (60,16) in the summary is empty space.
    const QPointF to = canvas.toWidget(summary, QPointF(60, 16));
    drag(&canvas, from, to);
    const ComponentRef ref = findRef(designer.editedLayout(), QStringLiteral("ppDBText2"));
    EXPECT_EQ(ref.band, summary);
    // The detail band lost the component that now sits in the summary.
    EXPECT_EQ(designer.editedLayout().detail.components.size(), original.detail.components.size() - 1);
    designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
}

TEST_F(DesignerEdit, ArrowsMoveAndShiftArrowsResize)
{
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppDBText3")));
    const Component before = comp("ppDBText3");
    DesignCanvas& canvas = designer.canvas();
    canvas.setFocus();
    QTest::keyClick(&canvas, Qt::Key_Right);
    QTest::keyClick(&canvas, Qt::Key_Right);
    QTest::keyClick(&canvas, Qt::Key_Down);
    QTest::keyClick(&canvas, Qt::Key_Left, Qt::ControlModifier);
    // The expected offsets fit a step of 0.5 and a Ctrl step of 0.1: x gets 0.5 + 0.5 − 0.1 = 0.9,
    // and y gets 0.5.
    EXPECT_NEAR(comp("ppDBText3").x, before.x + 0.9, kEps);
    EXPECT_NEAR(comp("ppDBText3").y, before.y + 0.5, kEps);
    QTest::keyClick(&canvas, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&canvas, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_NEAR(comp("ppDBText3").width, before.width + 0.5, kEps);
    EXPECT_NEAR(comp("ppDBText3").height, before.height - 0.5, kEps);
    // A run of nudges is one step to undo, and so is the run of resizes.
    designer.undo();
    EXPECT_NEAR(comp("ppDBText3").width, before.width, kEps);
    EXPECT_NEAR(comp("ppDBText3").x, before.x + 0.9, kEps);
    designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
}

TEST_F(DesignerEdit, LinesResizeOnlyAlongTheirLength)
{
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppLine1")));
    // A horizontal line takes the width change and ignores the height change, which stays 0.
    designer.resizeSelection(-10, 3);
    EXPECT_NEAR(comp("ppLine1").width, original.findComponent(QStringLiteral("ppLine1"))->width - 10, kEps);
    EXPECT_EQ(comp("ppLine1").height, 0);
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppLine4")));
    // A vertical line of height 5 grows to 6 and its width stays 0.
    designer.resizeSelection(3, 1);
    EXPECT_EQ(comp("ppLine4").width, 0);
    EXPECT_NEAR(comp("ppLine4").height, 6, kEps);
}

TEST_F(DesignerEdit, BandHeightFromTheDividerAndTheField)
{
    DesignCanvas& canvas = designer.canvas();
    const int detail = bandIndex(&designer.editedLayout().detail);
    const QRectF divider = canvas.dividerRect(detail);
    // Dragging the detail divider down 3 units takes the band from 5 to 8 and makes it the current
    // band.
    drag(&canvas, divider.center(), divider.center() + QPointF(0, 3 * canvas.scale()));
    EXPECT_NEAR(designer.editedLayout().detail.height, 8, 0.011);
    EXPECT_EQ(designer.currentBand(), detail);

    const int summary = bandIndex(&*designer.editedLayout().summary);
    designer.setCurrentBand(summary);
    // Setting the spin box writes the summary height, 62 to 70. The two undos that follow reverse
    // this and the divider drag.
    designer.properties().bandHeightBox()->setValue(70);
    EXPECT_EQ(designer.editedLayout().summary->height, 70);
    designer.undo();
    designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
}

TEST_F(DesignerEdit, PropertyPanelEditsTheSelectedComponent)
{
    PropertyPanel& panel = designer.properties();
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppLabel4")));
    panel.textEdit()->setFocus();
    panel.textEdit()->setPlainText(QStringLiteral("RECEITAS\nDO MUNICÍPIO"));
    QFocusEvent out(QEvent::FocusOut);
    // Losing focus commits the typed caption.
    QApplication::sendEvent(panel.textEdit(), &out);
    EXPECT_EQ(comp("ppLabel4").caption, u"RECEITAS\nDO MUNICÍPIO");

    panel.boldBox()->setChecked(false);
    EXPECT_FALSE(comp("ppLabel4").font.bold);
    panel.sizeBox()->setValue(11);
    EXPECT_EQ(comp("ppLabel4").font.sizePt, 11);
    // Index 2 of the alignment box is expected to mean Right.
    panel.alignmentBox()->setCurrentIndex(2);
    EXPECT_EQ(comp("ppLabel4").alignment, HAlign::Right);
    panel.wrapBox()->setChecked(true);
    EXPECT_TRUE(comp("ppLabel4").wordWrap);
    panel.visibleBox()->setChecked(false);
    EXPECT_FALSE(comp("ppLabel4").visible);
    designer.setFontFamily(QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(comp("ppLabel4").font.family, u"DejaVu Serif");

    // A label has no format; a data text has one and can print blank for zero.
    EXPECT_FALSE(panel.formatBox()->isEnabled());
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppDBText4")));
    EXPECT_TRUE(panel.formatBox()->isEnabled());
    EXPECT_EQ(panel.formatBox()->currentText(), u"#,0.00;-#,0.00");
    panel.formatBox()->setEditText(QStringLiteral("#,0.000"));
    // editingFinished is emitted by hand to commit the typed format.
    emit panel.formatBox()->lineEdit()->editingFinished();
    EXPECT_EQ(comp("ppDBText4").displayFormat, u"#,0.000");
    panel.blankBox()->setChecked(true);
    EXPECT_TRUE(comp("ppDBText4").blankWhenZero);

    // Typed but not confirmed when "Salvar" is clicked: still saved.
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppLabel1")));
    panel.textEdit()->setPlainText(QStringLiteral("TRIBUNAL DE CONTAS DO ESTADO"));
    // commitPending applies text typed but not yet confirmed.
    panel.commitPending();
    EXPECT_EQ(comp("ppLabel1").caption, u"TRIBUNAL DE CONTAS DO ESTADO");

    // Each edit is one step back.
    while (designer.undoStack().canUndo()) designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
    while (designer.undoStack().canRedo()) designer.redo();
    EXPECT_EQ(comp("ppDBText4").displayFormat, u"#,0.000");
    EXPECT_EQ(comp("ppLabel4").caption, u"RECEITAS\nDO MUNICÍPIO");
}

TEST_F(DesignerEdit, AddsEveryKindAndBindsDataComponentsToPipelineFields)
{
    const int detail = bandIndex(&designer.editedLayout().detail);
    // Each add action with the kind and name it is expected to create and whether it binds to a
    // pipeline field.
    const struct {
        const char* action;
        ComponentKind kind;
        const char* name;
        bool data;
    } cases[] = {
        {"addLabel", ComponentKind::Label, "ppLabel5", false},
        {"addDataText", ComponentKind::DataText, "ppDBText6", true},
        {"addMemo", ComponentKind::DataMemo, "ppDBMemo2", true},
        {"addSum", ComponentKind::Sum, "ppDBCalc3", true},
        {"addLine", ComponentKind::Line, "ppLine8", false},
        {"addShape", ComponentKind::Shape, "ppShape1", false},
    };
    PropertyPanel& panel = designer.properties();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Each add goes to the current band, so the band is set again before every action.
        designer.setCurrentBand(detail);
        QAction* a = designer.action(QString::fromLatin1(c.action));
        ASSERT_NE(a, nullptr);
        a->trigger();
        const Component* added = designer.selectedComponent();
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->kind, c.kind);
        EXPECT_EQ(added->name, QString::fromLatin1(c.name));
        EXPECT_EQ(designer.selection().first().band, detail);
        // The field box is enabled only for data components.
        EXPECT_EQ(panel.fieldBox()->isEnabled(), c.data);
        if (!c.data) continue;
        EXPECT_EQ(added->pipeline, u"ppDBPipeline1");
        // The field list comes from the pipeline, without data.
        QStringList fields;
        for (int i = 0; i < panel.fieldBox()->count(); ++i) fields << panel.fieldBox()->itemText(i);
        // An empty first entry for no field, then the pipeline's fields in declaration order.
        EXPECT_EQ(fields, (QStringList{QString(), "GRUPO", "ORDEM", "TEXTO", "MES", "ANO", "PERCE"}));
        panel.fieldBox()->setCurrentText(QStringLiteral("MES"));
        EXPECT_EQ(designer.selectedComponent()->field, u"MES");
        // Changing the pipeline and then the field rebinds both on the selected component.
        panel.pipelineBox()->setCurrentText(QStringLiteral("Pipeline_obs"));
        panel.fieldBox()->setCurrentText(QStringLiteral("OBS"));
        EXPECT_EQ(designer.selectedComponent()->pipeline, u"Pipeline_obs");
        EXPECT_EQ(designer.selectedComponent()->field, u"OBS");
    }
    const QByteArray png = designer.editedLayout().findComponent(QStringLiteral("ppImage1"))->imageData;
    // An image added with the bytes of the existing emblem is named after ppImage1.
    const ComponentRef img = designer.addComponent(ComponentKind::Image, detail, 40, 0, png);
    EXPECT_EQ(componentAt(designer.editedLayout(), img)->name, u"ppImage2");
    EXPECT_EQ(componentAt(designer.editedLayout(), img)->imageData, png);
    // Six components were added by actions and one image was added directly, so the band has seven
    // more.
    EXPECT_EQ(designer.editedLayout().detail.components.size(), original.detail.components.size() + 7);
}

TEST_F(DesignerEdit, DeleteAndUndoRestoreTheModelExactly)
{
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppDBText2")));
    // Ctrl+click adds ppLine5 to the existing selection.
    click(&designer.canvas(), centre("ppLine5"), Qt::ControlModifier);
    ASSERT_EQ(designer.selection().size(), 2);
    designer.action(QStringLiteral("excluir"))->trigger();
    EXPECT_EQ(designer.editedLayout().findComponent(QStringLiteral("ppDBText2")), nullptr);
    EXPECT_EQ(designer.editedLayout().findComponent(QStringLiteral("ppLine5")), nullptr);
    // The undo action's text names the step it would reverse.
    EXPECT_EQ(designer.action(QStringLiteral("desfazer"))->text(), u"Desfazer Excluir");
    const ReportLayout deleted = deepCopy(designer.editedLayout());

    designer.action(QStringLiteral("desfazer"))->trigger();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
    // Undo brings back the selection as well as the components.
    EXPECT_EQ(designer.selection().size(), 2);
    designer.action(QStringLiteral("refazer"))->trigger();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), deleted));
}

TEST_F(DesignerEdit, SubReportBandsAreEditedOnTheCopyOnly)
{
    // ppDBText20 lives in the child report's detail band and starts at x 0.
    ASSERT_TRUE(designer.selectByName(QStringLiteral("ppDBText20")));
    designer.moveSelection(5, 0);
    designer.setBinding(QStringLiteral("ppNotas"), QStringLiteral("NOTA"));
    EXPECT_NEAR(comp("ppDBText20").x, 5, kEps);
    // The report's own layout shares nothing with the designer's copy.
    EXPECT_TRUE(sameLayout(annex.report.layout(), original));
    designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
}

TEST_F(DesignerEdit, PageSetupChangesPaperOrientationAndMargins)
{
    // Paper index 1 is expected to mean Legal and orientation index 1 Landscape. Margin box 0 sets
    // the left margin and box 3 the bottom; the top margin keeps 10.
    whenModalOpens<PageSetupDialog>([](PageSetupDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), u"Configurar Página");
        dlg.paperBox()->setCurrentIndex(1);
        dlg.orientationBox()->setCurrentIndex(1);
        dlg.marginBox(0)->setValue(15);
        dlg.marginBox(3)->setValue(7.5);
        dlg.accept();
    });
    designer.action(QStringLiteral("configurarPagina"))->trigger();
    const ReportLayout& l = designer.editedLayout();
    EXPECT_EQ(l.paper, Paper::Legal);
    EXPECT_EQ(l.orientation, Orientation::Landscape);
    EXPECT_EQ(l.margins.left, 15);
    EXPECT_EQ(l.margins.top, 10);
    EXPECT_EQ(l.margins.bottom, 7.5);
    // The bands widen with the page.
    EXPECT_GT(designer.canvas().bandRect(0).width(), 300 * designer.canvas().scale());
    designer.undo();
    EXPECT_TRUE(sameLayout(designer.editedLayout(), original));
}

} // namespace

namespace {

// Changing a component, a margin or image bytes on the copy leaves the source alone and makes
// sameLayout report a difference.
TEST(LayoutCopy, CopiesShareNothingAndCompareByContent)
{
    AnnexLikeReport annex;
    const ReportLayout& source = annex.report.layout();
    ReportLayout copy = deepCopy(source);
    EXPECT_TRUE(sameLayout(copy, source));
    copy.findComponent(QStringLiteral("ppDBText20"))->x += 1;
    EXPECT_EQ(source.findComponent(QStringLiteral("ppDBText20"))->x, 0);
    EXPECT_FALSE(sameLayout(copy, source));
    copy = deepCopy(source);
    copy.margins.right = 11;
    EXPECT_FALSE(sameLayout(copy, source));
    copy = deepCopy(source);
    copy.findComponent(QStringLiteral("ppImage1"))->imageData.clear();
    EXPECT_FALSE(sameLayout(copy, source));
}

} // namespace

namespace {

// Bands read as what they are; the component name follows in small print, apart from the caption.
TEST_F(DesignerEdit, BandsAreNamedInTheUsersWords)
{
    QStringList seen;
    // Caption and name pairs in bandSlots order: the main report's bands first, then the
    // sub-report's bands.
    for (const BandSlot& s : bandSlots(designer.editedLayout())) seen << s.caption + u'|' + s.name;
    const QStringList expected{
        QStringLiteral("Cabeçalho|ppHeaderBand1"),
        QStringLiteral("Cabeçalho do grupo 1 (GRUPO)|ppGroupHeaderBand1"),
        QStringLiteral("Detalhe|ppDetailBand1"),
        QStringLiteral("Rodapé do grupo 1 (GRUPO)|ppGroupFooterBand1"),
        QStringLiteral("Sumário|ppSummaryBand1"),
        QStringLiteral("Rodapé|ppFooterBand1"),
        QStringLiteral("Sub-relatório ppSubReport1: Detalhe|ppDetailBand2"),
    };
    EXPECT_EQ(seen, expected);
    designer.canvas().setFocus();
    click(&designer.canvas(), centre("ppDBText9"));
    // After the click, the band label shows the caption, then the component name in small print.
    auto* bandName = designer.findChild<QLabel*>(QStringLiteral("bandName"));
    ASSERT_NE(bandName, nullptr);
    EXPECT_TRUE(bandName->text().startsWith(QStringLiteral("Cabeçalho do grupo 1 (GRUPO)<br/><small")));
    EXPECT_TRUE(designer.grab().save(QDir::temp().filePath(QStringLiteral("tcecv-designer-bands.png"))));
}

} // namespace
