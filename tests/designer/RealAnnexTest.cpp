#include "annexes/health/Saude12_2005.h"
#include "platform/report/Report.h"
#include "platform/report/designer/LayoutCopy.h"
#include "platform/report/designer/LayoutDesigner.h"
#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace tcecv::report;
using namespace tcecv::report::designer;

namespace {

// Health annex 12's built-in layout, without its form: the designer takes the field lists from
// what the layout binds, moves the title and previews it.
TEST(RealAnnex, HealthAnnex12OpensEditsAndPreviews)
{
    Report report(tcecv::annexes::Saude12_2005::layout());
    const ReportLayout original = deepCopy(report.layout());
    LayoutDesigner d(report, {});
    d.setWindowState(Qt::WindowNoState);
    d.resize(1600, 1000);
    d.show();
    EXPECT_FALSE(d.fieldNames(report.layout().mainPipeline).isEmpty());
    ASSERT_TRUE(d.selectByName(QStringLiteral("MesRef")));
    d.moveSelection(0, 2);
    const Document doc = d.previewDocument();
    ASSERT_GE(doc.pageCount(), 1);
    EXPECT_FALSE(doc.findText(0, QStringLiteral("ANEXO XII")) == nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(d.grab().save(QDir::temp().filePath(QStringLiteral("tcecv-designer-anexo12.png"))));
    d.undo();
    EXPECT_TRUE(sameLayout(d.editedLayout(), original));
}

} // namespace
