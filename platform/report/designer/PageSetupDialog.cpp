/*
 * Builds the page set-up form, filled from a layout's paper, orientation and four margins. The
 * paper and orientation boxes keep each enum value as the item's data. After the dialog closes,
 * the caller reads the choices back through paper(), orientation() and margins(). The layout
 * passed in is only read and is never changed.
 */
#include "PageSetupDialog.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QPushButton>

namespace tcecv::report::designer {

PageSetupDialog::PageSetupDialog(const ReportLayout& layout, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Configurar Página"));
    auto* form = new QFormLayout(this);
    m_paper = new QComboBox(this);
    m_paper->addItem(QStringLiteral("Carta (216 × 279 mm)"), int(Paper::Letter));
    m_paper->addItem(QStringLiteral("Ofício (216 × 356 mm)"), int(Paper::Legal));
    // If the layout's paper matches neither item, findData gives -1 and the box shows no
    // selection.
    m_paper->setCurrentIndex(m_paper->findData(int(layout.paper)));
    form->addRow(QStringLiteral("Papel:"), m_paper);
    m_orientation = new QComboBox(this);
    m_orientation->addItem(QStringLiteral("Retrato"), int(Orientation::Portrait));
    m_orientation->addItem(QStringLiteral("Paisagem"), int(Orientation::Landscape));
    m_orientation->setCurrentIndex(m_orientation->findData(int(layout.orientation)));
    form->addRow(QStringLiteral("Orientação:"), m_orientation);
    // The order left, top, right, bottom is the side numbering that marginBox uses and the order
    // in which margins() reads the boxes back.
    const double values[4] = {layout.margins.left, layout.margins.top, layout.margins.right, layout.margins.bottom};
    const QString labels[4] = {QStringLiteral("Margem esquerda:"), QStringLiteral("Margem superior:"),
                               QStringLiteral("Margem direita:"), QStringLiteral("Margem inferior:")};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = new QDoubleSpinBox(this);
        // setValue clamps to this range and the single decimal rounds the value, so a margin of
        // 120 shows as 100 and one of 12.34 shows as 12.3.
        m_margins[i]->setRange(0, 100);
        m_margins[i]->setDecimals(1);
        m_margins[i]->setSuffix(QStringLiteral(" mm"));
        m_margins[i]->setValue(values[i]);
        form->addRow(labels[i], m_margins[i]);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Button texts are set to fixed strings instead of the platform's default texts.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

Paper PageSetupDialog::paper() const
{
    // Turns the int item data back into the enum.
    return Paper(m_paper->currentData().toInt());
}

Orientation PageSetupDialog::orientation() const
{
    return Orientation(m_orientation->currentData().toInt());
}

Margins PageSetupDialog::margins() const
{
    // The values are read in box order: left, top, right, bottom.
    return {m_margins[0]->value(), m_margins[1]->value(), m_margins[2]->value(), m_margins[3]->value()};
}

QDoubleSpinBox* PageSetupDialog::marginBox(int side) const
{
    // A side outside 0..3 gives null instead of an index past the array.
    return side >= 0 && side < 4 ? m_margins[side] : nullptr;
}

} // namespace tcecv::report::designer
