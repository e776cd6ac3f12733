#pragma once
#include "platform/report/ReportModel.h"
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;

namespace tcecv::report::designer {

/// "Configurar Página": paper, orientation and margins of a layout.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(const ReportLayout& layout, QWidget* parent = nullptr);

    Paper paper() const;
    Orientation orientation() const;
    Margins margins() const;

    QComboBox* paperBox() const { return m_paper; }
    QComboBox* orientationBox() const { return m_orientation; }
    QDoubleSpinBox* marginBox(int side) const; ///< 0 left, 1 top, 2 right, 3 bottom

private:
    QComboBox* m_paper = nullptr;
    QComboBox* m_orientation = nullptr;
    QDoubleSpinBox* m_margins[4] = {};
};

} // namespace tcecv::report::designer
