/*
 * A window hosting one annex: it builds a panel with a button and a progress bar, serves as the
 * annex's AnnexProgress by driving that bar, and on construction makes sure the process-wide
 * window services (a modal preview dialog and BackgroundWork) are installed in Annex.
 * SpeedButton1Click runs the annex for the month in Tag and emits runFinished only when the run
 * returns without throwing.
 */
#include "AnnexForm.h"
#include "BackgroundWork.h"
#include "platform/report/PreviewDialog.h"
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tcecv::frame {

namespace {

void installWindowServices()
{
    // The static local's initializer runs once, so only the first form constructed installs the
    // services.
    static const bool installed = [] {
        WindowServices services;
        services.preview = [](const tcecv::report::Document &document, QWidget *parent) {
            tcecv::report::PreviewDialog preview(document, parent);
            // exec blocks until the preview is closed, so the annex's run returns only after that.
            preview.exec();
        };
        services.background = [](QWidget *parent, tcecv::db::Connection *connection, const QString &title,
                                 const std::function<void(AnnexProgress &)> &work) {
            BackgroundWork::Options options;
            options.title = title;
            // Shown while CADCLI is read, until prepare names its own stage.
            options.firstStage = QStringLiteral("Lendo os dados da entidade");
            BackgroundWork::run(parent, connection, options, work);
        };
        Annex::setWindowServices(std::move(services));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

AnnexForm::AnnexForm(std::unique_ptr<Annex> annex, QWidget *parent)
    : QWidget(parent, Qt::Window), relatorio(annex->relatorio), m_annex(std::move(annex))
{
    installWindowServices();
    setWindowTitle(m_annex->traits().caption);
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
    // The form is both the preview's parent and the progress target through its private
    // AnnexProgress base.
    m_annex->attachWindow(this, this);
}

AnnexForm::~AnnexForm() = default;

void AnnexForm::SpeedButton1Click()
{
    m_annex->run(Tag);
    emit runFinished();
}

void AnnexForm::start(int steps)
{
    ProgressBar1->setValue(0);
    // qMax keeps a zero or negative count from giving a 0..0 range, which the bar shows as busy;
    // this also ends a busy() state.
    ProgressBar1->setMaximum(qMax(steps, 1));
    ProgressBar1->repaint();
}

void AnnexForm::step()
{
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    ProgressBar1->repaint();
}

void AnnexForm::complete()
{
    ProgressBar1->setValue(ProgressBar1->maximum());
}

void AnnexForm::busy()
{
    // A 0..0 range turns the bar into a moving busy indicator until start() sets a maximum again.
    ProgressBar1->setRange(0, 0);
    pulse();
}

void AnnexForm::pulse()
{
    // Paint events only: the user cannot start another run while this one works.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace tcecv::frame
