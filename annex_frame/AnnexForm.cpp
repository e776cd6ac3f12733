#include "AnnexForm.h"
#include <QCoreApplication>
#include "ReportTitle.h"
#include "SharedFunctions.h"
#include "platform/db/Query.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/ReportError.h"
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tcecv::frame {

AnnexForm::AnnexForm(const AnnexContext &context, QWidget *parent) : QWidget(parent, Qt::Window), m_context(context)
{
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    SpeedButton1 = new QPushButton(QStringLiteral("Aguarde !!!"), Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    ProgressBar1 = new QProgressBar(Panel1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto *inner = new QVBoxLayout(Panel1);
    inner->addWidget(SpeedButton1);
    inner->addWidget(ProgressBar1);
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(Panel1);
    resize(420, 120);
}

AnnexForm::~AnnexForm() = default;

tcecv::db::Connection &AnnexForm::connection() const
{
    return *m_context.connection;
}

QString AnnexForm::CAMPO_CLIENTE(const QString &column) const
{
    tcecv::db::Query qrCliente(connection());
    qrCliente.exec(QStringLiteral("select * from cadcli"));
    if (!qrCliente.next())
        return {};
    return qrCliente.value(column).toString();
}

Period AnnexForm::period(JanuaryStart january) const
{
    return periodOfMonth(Tag, CAMPO_CLIENTE(QStringLiteral("MEXER")), january);
}

void AnnexForm::fillHeader(PlaceDateForm form, bool showsGroupName, const Period &period, const HeaderLabels &labels,
                           const QDate &labelDate)
{
    tcecv::db::Query qrCliente(connection());
    qrCliente.exec(QStringLiteral("select * from cadcli"));
    const bool row = qrCliente.next();
    auto column = [&](const char *name) { return row ? qrCliente.value(QLatin1String(name)).toString() : QString(); };
    const QString mexer = column("MEXER").trimmed();
    if (!labels.entity.isEmpty())
        relatorio.setCaption(labels.entity, entityNameText(column("CLNT1"), m_context.vinGrupo.trimmed(),
                                                           m_context.groupName, showsGroupName));
    if (!labels.month.isEmpty())
        relatorio.setCaption(labels.month, monthLabel(Tag, mexer));
    const PlaceAndDate place =
        placeAndDate(form, column("CID"), period.fim, labelDate.isValid() ? labelDate : QDate::currentDate());
    if (!labels.city.isEmpty())
        relatorio.setCaption(labels.city, place.city);
    if (form == PlaceDateForm::DateLabel && !labels.date.isEmpty())
        relatorio.setCaption(labels.date, place.date);
    const std::pair<QString, const char *> signatures[] = {
        {labels.name1, "CONN"}, {labels.title1, "CON"}, {labels.name2, "PREN"}, {labels.title2, "PRE"}};
    for (const auto &[label, col] : signatures)
        if (!label.isEmpty())
            relatorio.setCaption(label, column(col));
    qrCliente.close();
}

void AnnexForm::printReport()
{
    m_exported.clear();
    // A file export starts while the report is laid out (PDF pages are encoded as they complete).
    std::unique_ptr<tcecv::report::PageObserver> early;
    if (m_context.output == AnnexContext::Output::File)
        early = tcecv::report::FileExport::prepare(m_context.exportFormat);
    relatorio.setTitle(reportTitle());
    m_document = relatorio.run(early.get());
    switch (m_context.output) {
    case AnnexContext::Output::Preview: {
        tcecv::report::PreviewDialog preview(m_document, this);
        preview.exec();
        break;
    }
    case AnnexContext::Output::File:
        m_exported = tcecv::report::FileExport::write(m_document, m_context.exportFormat, m_context.exportPath, early.get());
        break;
    case AnnexContext::Output::Capture:
        break;
    }
    emit runFinished();
}

QString AnnexForm::reportTitle() const
{
    return annexReportTitle(windowTitle(), Tag, CAMPO_CLIENTE(QStringLiteral("MEXER")));
}

void AnnexForm::startProgress(int steps)
{
    ProgressBar1->setValue(0);
    ProgressBar1->setMaximum(qMax(steps, 1));
    ProgressBar1->repaint();
}

void AnnexForm::stepProgress()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    ProgressBar1->repaint();
}

void AnnexForm::startBusyProgress()
{
    ProgressBar1->setRange(0, 0);
    pulseProgress();
}

void AnnexForm::pulseProgress()
{
    // Paint events only: the user cannot start another run while this one works.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tcecv::frame
