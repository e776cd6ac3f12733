#pragma once
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QPlainTextEdit;

namespace tcecv::report::designer {

class LayoutDesigner;

/// "Propriedades": the settings of the selected components and the height of the current band.
/// Shows the model after each change; each edit is one designer operation.
class PropertyPanel : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPanel(LayoutDesigner& designer, QWidget* parent = nullptr);

    /// Reads the selection and the current band back from the designer.
    void refresh();
    /// Applies what is typed but not yet confirmed (text, numbers, format): toolbar buttons take
    /// no focus, so "Salvar" would otherwise miss it.
    void commitPending();

    QPlainTextEdit* textEdit() const { return m_text; }
    QFontComboBox* fontBox() const { return m_font; }
    QDoubleSpinBox* sizeBox() const { return m_size; }
    QCheckBox* boldBox() const { return m_bold; }
    QComboBox* alignmentBox() const { return m_align; }
    QCheckBox* wrapBox() const { return m_wrap; }
    QCheckBox* visibleBox() const { return m_visible; }
    QComboBox* formatBox() const { return m_format; }
    QCheckBox* blankBox() const { return m_blank; }
    QComboBox* pipelineBox() const { return m_pipeline; }
    QComboBox* fieldBox() const { return m_field; }
    QDoubleSpinBox* bandHeightBox() const { return m_bandHeight; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillFields(const QString& pipeline, const QString& field);
    void commitText();
    void commitGeometry();
    void commitBinding();

    LayoutDesigner& m_designer;
    bool m_updating = false;
    QLabel* m_name = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QFontComboBox* m_font = nullptr;
    QDoubleSpinBox* m_size = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QComboBox* m_align = nullptr;
    QCheckBox* m_wrap = nullptr;
    QCheckBox* m_visible = nullptr;
    QComboBox* m_format = nullptr;
    QCheckBox* m_blank = nullptr;
    QComboBox* m_pipeline = nullptr;
    QComboBox* m_field = nullptr;
    QDoubleSpinBox *m_x = nullptr, *m_y = nullptr, *m_w = nullptr, *m_h = nullptr;
    QLabel* m_bandName = nullptr;
    QDoubleSpinBox* m_bandHeight = nullptr;
    QList<QWidget*> m_componentWidgets;
};

} // namespace tcecv::report::designer
