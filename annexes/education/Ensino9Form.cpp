/*
 * A window for annex 09 whose three buttons replace the frame's run button. Recalcular asks before
 * overwriting a month that already has rows and then runs with recalculation on. Exibir runs
 * without it. Digitar opens the manual entry, calculating the month first when the file has no
 * rows for it. The month is read from Tag, and the recalculation request passes through
 * m_recalculateNext into runFromButton. The first show creates the working file.
 */
#include "Ensino9Form.h"
#include "Ensino9Digitacao.h"
#include "app/shell/ErrorHandler.h"
#include "platform/report/Cancellation.h"
#include <QHBoxLayout>
#include <QLayout>

namespace tcecv::annexes {

using namespace Qt::StringLiterals;

Ensino9Form::Ensino9Form(std::unique_ptr<Ensino9> annex, QWidget *parent) : AnnexForm(std::move(annex), parent)
{
    // The run button of the other annexes has no place here: these buttons run it.
    SpeedButton1->hide();
    btncalcular = new QPushButton(u"Recalcular"_s, Panel1);
    btncalcular->setObjectName(u"btncalcular"_s);
    BTNVISUALIZAR = new QPushButton(u"Exibir"_s, Panel1);
    BTNVISUALIZAR->setObjectName(u"BTNVISUALIZAR"_s);
    SpeedButton3 = new QPushButton(u"Digitar"_s, Panel1);
    SpeedButton3->setObjectName(u"SpeedButton3"_s);
    auto *row = new QHBoxLayout;
    row->addWidget(btncalcular);
    row->addWidget(BTNVISUALIZAR);
    row->addWidget(SpeedButton3);
    // The row is placed at the top of Panel1 only when its layout is a box layout; otherwise the
    // buttons stay unplaced.
    if (auto *inner = qobject_cast<QBoxLayout *>(Panel1->layout()))
        inner->insertLayout(0, row);
    connect(btncalcular, &QPushButton::clicked, this, [this] { btncalcularClick(); });
    connect(BTNVISUALIZAR, &QPushButton::clicked, this, [this] { BTNVISUALIZARClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    resize(460, 110);
}

void Ensino9Form::showEvent(QShowEvent *event)
{
    AnnexForm::showEvent(event);
    if (!m_formShown) {
        m_formShown = true;
        try {
            FormShow();
        } catch (const std::exception &e) {
            tcecv::app::ErrorHandler::handle(e);
        }
    }
}

void Ensino9Form::FormShow()
{
    ensino9().workingFile().create();
}

void Ensino9Form::SpeedButton1Click()
{
    // A run started here, batch runs included, never recalculates; the Reset guard puts the bar
    // back even when the run throws.
    ensino9().setRecalculate(false);
    // The bar back at 0 when the preview closes, the run failed or not.
    struct Reset {
        QProgressBar *bar;
        ~Reset()
        {
            bar->setRange(0, 100);
            bar->setValue(0);
        }
    } reset{ProgressBar1};
    AnnexForm::SpeedButton1Click();
}

void Ensino9Form::runFromButton()
{
    // The flag is read and cleared before running, so a failed or cancelled run does not carry the
    // request over to the next click.
    const bool recalculate = m_recalculateNext;
    m_recalculateNext = false;
    try {
        ensino9().setRecalculate(recalculate);
        struct Reset {
            QProgressBar *bar;
            ~Reset()
            {
                bar->setRange(0, 100);
                bar->setValue(0);
            }
        } reset{ProgressBar1};
        AnnexForm::SpeedButton1Click();
    } catch (const tcecv::report::RunCancelled &) {
        // Stopped by the user: nothing printed, the file as the last complete save left it.
    } catch (const std::exception &e) {
        tcecv::app::ErrorHandler::handle(e);
    }
}

void Ensino9Form::btncalcularClick()
{
    try {
        // Only a month that already has rows needs confirmation; a context without askYesNo counts
        // as No.
        if (ensino9().workingFile().monthHasRows(Tag)) {
            const auto &ask = context().askYesNo;
            if (!ask || !ask(u"Os dados digitados manualmente desse mês serão perdidos!"_s,
                             u"Deseja realmente recalcular o mês "_s + QString::number(Tag)))
                return;
        }
    } catch (const std::exception &e) {
        tcecv::app::ErrorHandler::handle(e);
        return;
    }
    m_recalculateNext = true;
    runFromButton();
}

void Ensino9Form::BTNVISUALIZARClick()
{
    runFromButton();
}

void Ensino9Form::SpeedButton3Click()
{
    try {
        // A month with no rows is calculated through the plain run first, so the entry dialog has
        // lines to show.
        if (!ensino9().workingFile().monthHasRows(Tag))
            SpeedButton1Click();
        // One manual entry at a time, released when it closes.
        if (findChild<Ensino9Digitacao *>(ensino9().variant().entryName))
            return;
        // The dialog lives on the stack and is destroyed when exec returns.
        Ensino9Digitacao entry(ensino9().workingFile(), ensino9().variant(), Tag, ensino9().fiscalYearText(), this);
        entry.FormShow();
        if (entryShown)
            entryShown(entry);
        entry.exec();
    } catch (const tcecv::report::RunCancelled &) {
    } catch (const std::exception &e) {
        tcecv::app::ErrorHandler::handle(e);
    }
}

} // namespace tcecv::annexes
