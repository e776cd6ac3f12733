/*
 * Dialog that ties a memo to the OBS field of the caller's current record. The text is loaded once
 * when the dialog is built, and after that each keystroke puts the record in edit and writes the
 * whole text to OBS. Visualiza posts and closes with OK. Salvar posts, applies the updates and
 * leaves the dialog open. Cancela rejects without touching the record. Handlers run through
 * runGuarded, so a dataset error is shown by the error handler instead of escaping the slot.
 */
#include "TFRMOBS.h"
#include "app/shell/TcecvApplication.h"
#include "platform/dataset/ClientDataset.h"
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tcecv::app {

using tcecv::dataset::DatasetState;

TFRMOBS::TFRMOBS(tcecv::dataset::ClientDataset &record, QWidget *parent) : QDialog(parent), m_record(record)
{
    setObjectName(QStringLiteral("FRMOBS"));
    setWindowTitle(QStringLiteral("Observação do relatório no mês."));
    resize(560, 320);
    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    BitBtn1 = new QPushButton(QStringLiteral("Visualiza"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Cancela"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("Salvar"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn1->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBMemo1);
    layout->addLayout(buttons);

    // The text is filled in before textChanged is connected, so loading it does not mark the
    // record as edited; an inactive or empty record leaves the memo blank.
    if (m_record.isActive() && !m_record.isEmpty())
        DBMemo1->setPlainText(m_record.fieldByName(QStringLiteral("OBS")).asString());
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, [this] { runGuarded([this] { memoChanged(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runGuarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { runGuarded([this] { BitBtn3Click(); }); });
}

void TFRMOBS::memoChanged()
{
    // edit() is called only outside Edit and Insert, so a new, unsaved row stays in Insert.
    if (m_record.state() != DatasetState::Edit && m_record.state() != DatasetState::Insert)
        m_record.edit();
    m_record.fieldByName(QStringLiteral("OBS")).setAsString(DBMemo1->toPlainText());
}

void TFRMOBS::BitBtn1Click()
{
    if (m_record.state() == DatasetState::Edit || m_record.state() == DatasetState::Insert)
        m_record.post();
    accept();
}

void TFRMOBS::BitBtn3Click()
{
    if (m_record.state() == DatasetState::Edit || m_record.state() == DatasetState::Insert)
        m_record.post();
    m_record.applyUpdates(-1);
}

} // namespace tcecv::app
