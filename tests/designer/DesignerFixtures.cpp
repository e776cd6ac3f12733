/*
 * Builds fixtures for the layout designer tests: an annex-style report assembled with the make
 * helpers, synthetic mouse input, and a watcher for modal dialogs. The AnnexLikeReport constructor
 * fills a ReportLayout with a page header, one group on GRUPO, a detail band, a summary holding a
 * child report, and a page footer. It moves that layout into report and then registers the three
 * pipeline members. drag and click deliver press, move and release events straight to a widget
 * through send. whenModalWidget polls with a timer, so a test can act on a dialog that a later
 * call will run modally.
 */
#include "DesignerFixtures.h"
#include "platform/report/ComponentFactory.h"
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace tcecv::report::designer::test {

namespace {

// Paints a 56×68 picture, a filled rectangle with a circle on it, and returns it PNG-encoded, so
// the image component carries real image bytes.
QByteArray emblem()
{
    QImage img(56, 68, QImage::Format_ARGB32);
    img.fill(QColor(20, 80, 150));
    QPainter p(&img);
    p.setBrush(QColor(230, 190, 40));
    p.drawEllipse(QRect(8, 12, 40, 40));
    // The painter must finish before the image is saved.
    p.end();
    QByteArray png;
    QBuffer buf(&png);
    // The buffer writes straight into png.
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return png;
}

// Builds a mouse event at a widget-local point together with its global point. The changing button
// is Left for a press or release and none for a move, while buttons is the held state the caller
// passes.
void send(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  mods);
    // sendEvent delivers synchronously, so the widget has handled the event when send returns.
    QApplication::sendEvent(w, &e);
}

} // namespace

AnnexLikeReport::AnnexLikeReport()
{
    using namespace make;
    const QString P = QStringLiteral("ppDBPipeline1");
    const QString amount = QStringLiteral("#,0.00;-#,0.00");
    ReportLayout l;
    l.name = QStringLiteral("relatorio");
    l.mainPipeline = P;
    // Usable width between the margins. Right-hand items are placed from it; for example, ppLabel3
    // at w - 40 with width 40 ends exactly at the right margin.
    const double w = l.pageWidth() - l.margins.left - l.margins.right;

    Band header = band(QStringLiteral("ppHeaderBand1"), BandKind::PageHeader, 46);
    header.components = {
        image(QStringLiteral("ppImage1"), 0, 0, 14, 17, emblem()),
        label(QStringLiteral("ppLabel1"), 16, 0, 100, 4, QStringLiteral("TRIBUNAL DE CONTAS")),
        label(QStringLiteral("ppLabel2"), 16, 4, 100, 4, QStringLiteral("ESTADO DE CORVÁLIA")),
        label(QStringLiteral("NOME"), 16, 8, 120, 4, QStringLiteral("prefeitura")),
        label(QStringLiteral("ppLabel3"), w - 40, 0, 40, 4, QStringLiteral("ANEXO XII"), HAlign::Right),
        pageNumber(QStringLiteral("ppSystemVariable1"), w - 40, 4, 40, 4),
        label(QStringLiteral("ppLabel4"), 0, 20, w, 5, QStringLiteral("RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS"),
              HAlign::Center),
        label(QStringLiteral("MesRef"), 0, 26, w, 4, QStringLiteral("MES REFERENTE"), HAlign::Center),
        hLine(QStringLiteral("ppLine1"), 0, 34, w),
        label(QStringLiteral("Titulo1"), 1, 36, 100, 8, QStringLiteral("ESPECIFICAÇÃO")),
        label(QStringLiteral("Titulo2"), 121, 36, 28, 8, QStringLiteral("NO MÊS"), HAlign::Center),
        label(QStringLiteral("Titulo3"), 151, 36, 28, 8, QStringLiteral("ATÉ O MÊS"), HAlign::Center),
        label(QStringLiteral("Titulo4"), w - 15, 36, 14, 8, QStringLiteral("%"), HAlign::Center),
        hLine(QStringLiteral("ppLine2"), 0, 45, w),
    };
    // The four column titles and the main title are made bold after the list is built.
    for (Component& c : header.components)
        if (c.name.startsWith(QStringLiteral("Titulo")) || c.name == QStringLiteral("ppLabel4")) c.font.bold = true;
    l.pageHeader = header;

    Group g;
    g.name = QStringLiteral("ppGroup1");
    // The group breaks on the GRUPO field of the main pipeline.
    g.breakField = QStringLiteral("GRUPO");
    g.header = band(QStringLiteral("ppGroupHeaderBand1"), BandKind::GroupHeader, 5,
                    {dataText(QStringLiteral("ppDBText9"), 1, 0.5, 100, 4, P, QStringLiteral("GRUPO"))});
    // This sum names ppGroup1, while the summary's grand totals name no group.
    g.footer = band(QStringLiteral("ppGroupFooterBand1"), BandKind::GroupFooter, 5,
                    {sum(QStringLiteral("ppDBCalc9"), 121, 0.5, 28, 4, P, QStringLiteral("MES"), amount,
                         QStringLiteral("ppGroup1"))});
    l.groups.push_back(g);

    // Vertical rules at 0, 120, 150, w - 16 and w bound the columns. Each text sits just inside
    // its rules; for example, MES spans 121 to 149, between the rules at 120 and 150.
    l.detail = band(QStringLiteral("ppDetailBand1"), BandKind::Detail, 5, {
        dataText(QStringLiteral("ppDBText1"), 1, 0.5, 8, 4, P, QStringLiteral("ORDEM"), QStringLiteral("00000")),
        dataText(QStringLiteral("ppDBText2"), 10, 0.5, 109, 4, P, QStringLiteral("TEXTO")),
        dataText(QStringLiteral("ppDBText3"), 121, 0.5, 28, 4, P, QStringLiteral("MES"), amount, HAlign::Right),
        dataText(QStringLiteral("ppDBText4"), 151, 0.5, 28, 4, P, QStringLiteral("ANO"), amount, HAlign::Right),
        dataText(QStringLiteral("ppDBText5"), w - 15, 0.5, 14, 4, P, QStringLiteral("PERCE"), QStringLiteral("0.00"),
                 HAlign::Right),
        vLine(QStringLiteral("ppLine3"), 0, 0, 5),
        vLine(QStringLiteral("ppLine4"), 120, 0, 5),
        vLine(QStringLiteral("ppLine5"), 150, 0, 5),
        vLine(QStringLiteral("ppLine6"), w - 16, 0, 5),
        vLine(QStringLiteral("ppLine7"), w, 0, 5),
    });

    // The child report reads ppNotas through its own detail band and is placed in the summary by
    // the subReport component.
    ChildReport child;
    child.name = QStringLiteral("ppChildReport1");
    child.pipeline = QStringLiteral("ppNotas");
    child.detail = band(QStringLiteral("ppDetailBand2"), BandKind::Detail, 5,
                        {dataText(QStringLiteral("ppDBText20"), 0, 0.5, 150, 4, QStringLiteral("ppNotas"),
                                  QStringLiteral("NOTA"))});

    // A 34-character rule used as a signature line above each name.
    const QString line34 = QStringLiteral("__________________________________");
    l.summary = band(QStringLiteral("ppSummaryBand1"), BandKind::Summary, 62, {
        label(QStringLiteral("ppLabel20"), 1, 1, 60, 4, QStringLiteral("TOTAL GERAL")),
        sum(QStringLiteral("ppDBCalc1"), 121, 1, 28, 4, P, QStringLiteral("MES"), amount),
        sum(QStringLiteral("ppDBCalc2"), 151, 1, 28, 4, P, QStringLiteral("ANO"), amount),
        label(QStringLiteral("PERCETOTAL"), w - 15, 1, 14, 4, QStringLiteral("0,00"), HAlign::Right),
        label(QStringLiteral("Cidade"), 0, 10, w, 4, QStringLiteral("cidade"), HAlign::Center),
        label(QStringLiteral("ppLabel21"), 10, 24, 70, 4, line34, HAlign::Center),
        label(QStringLiteral("NOME2"), 10, 28, 70, 4, QStringLiteral("nome2"), HAlign::Center),
        label(QStringLiteral("CARGO2"), 10, 32, 70, 4, QStringLiteral("cargo2"), HAlign::Center),
        label(QStringLiteral("ppLabel22"), w - 80, 24, 70, 4, line34, HAlign::Center),
        label(QStringLiteral("Nome1"), w - 80, 28, 70, 4, QStringLiteral("nome1"), HAlign::Center),
        label(QStringLiteral("CARGO1"), w - 80, 32, 70, 4, QStringLiteral("cargo1"), HAlign::Center),
        memo(QStringLiteral("ppDBMemo1"), 0, 40, w, 8, QStringLiteral("Pipeline_obs"), QStringLiteral("OBS")),
        subReport(QStringLiteral("ppSubReport1"), 0, 52, w, 8, child),
    });
    l.pageFooter = band(QStringLiteral("ppFooterBand1"), BandKind::PageFooter, 5, {hLine(QStringLiteral("ppLine9"), 0, 0, w)});

    // The layout is moved into the report. The pipelines are members of this struct and are
    // registered by address.
    report.setLayout(std::move(l));
    report.addPipeline(&main);
    report.addPipeline(&obs);
    report.addPipeline(&notes);
}

// A press at from, then four moves at quarter steps, then a release at to. For example, from (0,0)
// to (40,8) the moves land on (10,2), (20,4), (30,6) and (40,8).
void drag(QWidget* widget, QPointF from, QPointF to, Qt::KeyboardModifiers modifiers)
{
    send(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    for (int i = 1; i <= 4; ++i)
        send(widget, QEvent::MouseMove, from + (to - from) * (i / 4.0), Qt::LeftButton, modifiers);
    // On release no button is still held.
    send(widget, QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}

// A press and release at the same point, with no move between them.
void click(QWidget* widget, QPointF at, Qt::KeyboardModifiers modifiers)
{
    send(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    send(widget, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

// Polls every 20 ms for the active modal widget and skips polling rounds when there is none or it
// is except. The first other modal widget gets act, once.
void whenModalWidget(std::function<void(QWidget&)> act, QWidget* except)
{
    // The timer has no parent; it lives until a modal widget is found and then deletes itself.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act, except] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == except) return;
        // The timer is stopped before act runs. act may spin the event loop, for example by
        // accepting a dialog, and a running timer would fire again inside it.
        timer->stop();
        timer->deleteLater();
        act(*w);
    });
    timer->start();
}

} // namespace tcecv::report::designer::test
