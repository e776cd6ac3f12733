/*
 * Shows the settings of the single selected component and the height of the current band, and
 * turns each edit into one call on the designer. refresh() copies the designer's layout and
 * selection into the widgets while m_updating is set. Every signal handler is wrapped by guard,
 * which ignores signals while that flag is set, so showing a value never writes it back as a
 * change. Captions are committed when the text box loses focus, spin boxes when typing finishes
 * and formats when an entry is picked or editing ends. commitPending flushes any of these that are
 * still uncommitted.
 */
#include "PropertyPanel.h"
#include "BandSlots.h"
#include "LayoutDesigner.h"
#include "NewComponent.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace tcecv::report::designer {

namespace {

// With keyboard tracking off, valueChanged fires when typing ends (Enter or focus loss) instead of
// on every keystroke, so a typed number becomes one change instead of one per digit.
QDoubleSpinBox* spin(double min, double max, double step, const QString& suffix, QWidget* parent)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setRange(min, max);
    s->setDecimals(2);
    s->setSingleStep(step);
    s->setSuffix(suffix);
    s->setKeyboardTracking(false);
    return s;
}

// Kinds that take font, size, style and alignment settings.
bool isText(ComponentKind k)
{
    return k == ComponentKind::Label || k == ComponentKind::DataText || k == ComponentKind::DataMemo
        || k == ComponentKind::Sum || k == ComponentKind::Variable || k == ComponentKind::PageNumber;
}

// Kinds bound to a pipeline and a field.
bool isData(ComponentKind k)
{
    return k == ComponentKind::DataText || k == ComponentKind::DataMemo || k == ComponentKind::Sum;
}

// Kinds that take a display format and blank-when-zero.
bool hasFormat(ComponentKind k)
{
    return k == ComponentKind::DataText || k == ComponentKind::Sum || k == ComponentKind::Variable;
}

} // namespace

PropertyPanel::PropertyPanel(LayoutDesigner& designer, QWidget* parent) : QWidget(parent), m_designer(designer)
{
    auto* box = new QGroupBox(QStringLiteral("Componente"), this);
    auto* form = new QFormLayout(box);
    m_name = new QLabel(box);
    m_name->setWordWrap(true);
    form->addRow(QStringLiteral("Nome:"), m_name);

    m_text = new QPlainTextEdit(box);
    m_text->setObjectName(QStringLiteral("texto"));
    m_text->setMaximumHeight(60);
    m_text->setTabChangesFocus(true);
    // QPlainTextEdit has no editingFinished signal, so the caption is committed from the event
    // filter when focus leaves the box.
    m_text->installEventFilter(this);
    form->addRow(QStringLiteral("Texto:"), m_text);

    m_font = new QFontComboBox(box);
    form->addRow(QStringLiteral("Fonte:"), m_font);
    m_size = spin(4, 72, 0.5, QStringLiteral(" pt"), box);
    form->addRow(QStringLiteral("Tamanho:"), m_size);
    m_bold = new QCheckBox(QStringLiteral("Negrito"), box);
    m_italic = new QCheckBox(QStringLiteral("Itálico"), box);
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    form->addRow(QStringLiteral("Estilo:"), styles);
    m_align = new QComboBox(box);
    // The item index is used as the HAlign value both by refresh and by the alignment handler, so
    // this order must match that enum.
    m_align->addItems({QStringLiteral("Esquerda"), QStringLiteral("Centro"), QStringLiteral("Direita")});
    form->addRow(QStringLiteral("Alinhamento:"), m_align);
    m_wrap = new QCheckBox(QStringLiteral("Quebra de linha automática"), box);
    form->addRow(QString(), m_wrap);
    m_visible = new QCheckBox(QStringLiteral("Visível"), box);
    form->addRow(QString(), m_visible);

    m_pipeline = new QComboBox(box);
    form->addRow(QStringLiteral("Fonte de dados:"), m_pipeline);
    m_field = new QComboBox(box);
    form->addRow(QStringLiteral("Campo:"), m_field);
    m_format = new QComboBox(box);
    m_format->setEditable(true);
    m_format->setInsertPolicy(QComboBox::NoInsert);
    // The empty first entry means no format.
    m_format->addItems({QString(), QStringLiteral("#,0.00;-#,0.00"), QStringLiteral("00000"), QStringLiteral("dd/mm/yyyy")});
    form->addRow(QStringLiteral("Formato:"), m_format);
    m_blank = new QCheckBox(QStringLiteral("Em branco quando zero"), box);
    form->addRow(QString(), m_blank);

    m_x = spin(-500, 1000, 0.5, QStringLiteral(" mm"), box);
    m_y = spin(-500, 1000, 0.5, QStringLiteral(" mm"), box);
    m_w = spin(0, 1000, 0.5, QStringLiteral(" mm"), box);
    m_h = spin(0, 1000, 0.5, QStringLiteral(" mm"), box);
    form->addRow(QStringLiteral("Esquerda:"), m_x);
    form->addRow(QStringLiteral("Topo:"), m_y);
    form->addRow(QStringLiteral("Largura:"), m_w);
    form->addRow(QStringLiteral("Altura:"), m_h);

    auto* bandBox = new QGroupBox(QStringLiteral("Banda"), this);
    auto* bandForm = new QFormLayout(bandBox);
    m_bandName = new QLabel(bandBox);
    m_bandName->setObjectName(QStringLiteral("bandName"));
    // Rich text lets refresh show the band name in small grey under its caption; both strings are
    // HTML-escaped before use.
    m_bandName->setTextFormat(Qt::RichText);
    m_bandName->setWordWrap(true);
    bandForm->addRow(m_bandName);
    m_bandHeight = spin(0, 500, 0.5, QStringLiteral(" mm"), bandBox);
    m_bandHeight->setObjectName(QStringLiteral("alturaBanda"));
    bandForm->addRow(QStringLiteral("Altura da banda:"), m_bandHeight);

    auto* title = new QLabel(QStringLiteral("<b>Propriedades</b>"), this);
    auto* col = new QVBoxLayout(this);
    col->addWidget(title);
    col->addWidget(box);
    col->addWidget(bandBox);
    col->addStretch();

    // refresh disables every widget in this list and then enables only those that fit the
    // selection.
    m_componentWidgets = {m_text, m_font, m_size, m_bold, m_italic, m_align, m_wrap, m_visible, m_pipeline,
                          m_field, m_format, m_blank, m_x, m_y, m_w, m_h};

    // Wraps a handler so that it does nothing while m_updating is set; the handler is captured by
    // copy and receives the signal's arguments.
    auto guard = [this](auto f) {
        return [this, f](auto&&... args) -> void {
            if (!m_updating) f(args...);
        };
    };
    connect(m_font, &QFontComboBox::currentFontChanged, this,
            guard([this](const QFont& f) { m_designer.setFontFamily(f.family()); }));
    connect(m_size, &QDoubleSpinBox::valueChanged, this, guard([this](double v) { m_designer.setFontSize(v); }));
    connect(m_bold, &QCheckBox::toggled, this, guard([this](bool on) { m_designer.setBold(on); }));
    connect(m_italic, &QCheckBox::toggled, this, guard([this](bool on) { m_designer.setItalic(on); }));
    connect(m_align, &QComboBox::currentIndexChanged, this,
            guard([this](int i) { m_designer.setAlignment(HAlign(std::clamp(i, 0, 2))); }));
    connect(m_wrap, &QCheckBox::toggled, this, guard([this](bool on) { m_designer.setWordWrap(on); }));
    connect(m_visible, &QCheckBox::toggled, this, guard([this](bool on) { m_designer.setComponentVisible(on); }));
    connect(m_blank, &QCheckBox::toggled, this, guard([this](bool on) { m_designer.setBlankWhenZero(on); }));
    // Picking a list entry and typing a format are separate paths, so both are connected.
    connect(m_format, &QComboBox::textActivated, this,
            guard([this](const QString& t) { m_designer.setDisplayFormat(t); }));
    connect(m_format->lineEdit(), &QLineEdit::editingFinished, this,
            guard([this] { m_designer.setDisplayFormat(m_format->currentText()); }));
    // When the pipeline changes, the current field is kept only if the new pipeline also has it,
    // ignoring letter case; otherwise the field becomes empty. Pipeline and field are then
    // committed together as one binding.
    connect(m_pipeline, &QComboBox::currentIndexChanged, this, guard([this](int) {
        // A field the new pipeline lacks is dropped.
        const QString field = m_field->currentText();
        const bool known = m_designer.fieldNames(m_pipeline->currentText()).contains(field, Qt::CaseInsensitive);
        fillFields(m_pipeline->currentText(), known ? field : QString());
        commitBinding();
    }));
    connect(m_field, &QComboBox::currentIndexChanged, this, guard([this](int) { commitBinding(); }));
    // A change in any of the four boxes commits all four values together as one geometry change.
    for (QDoubleSpinBox* s : {m_x, m_y, m_w, m_h})
        connect(s, &QDoubleSpinBox::valueChanged, this, guard([this](double) { commitGeometry(); }));
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this,
            guard([this](double v) { m_designer.setBandHeight(m_designer.currentBand(), v); }));
    refresh();
}

bool PropertyPanel::eventFilter(QObject* watched, QEvent* event)
{
    // The event is still passed on; committing the caption does not consume the focus-out.
    if (watched == m_text && event->type() == QEvent::FocusOut) commitText();
    return QWidget::eventFilter(watched, event);
}

void PropertyPanel::commitText()
{
    // Does nothing during a refresh or while the text box is disabled, which covers non-label
    // components and no single selection.
    if (m_updating || !m_text->isEnabled()) return;
    const Component* c = m_designer.selectedComponent();
    // A command is made only when the text differs, so leaving the box without editing adds no
    // undo step.
    if (c && c->caption != m_text->toPlainText()) m_designer.setCaption(m_text->toPlainText());
}

void PropertyPanel::commitPending()
{
    commitText();
    // interpretText makes a spin box take text typed but not yet committed; if the value changes
    // it emits valueChanged, and the guarded handler commits it.
    for (QDoubleSpinBox* s : {m_size, m_x, m_y, m_w, m_h, m_bandHeight})
        if (s->isEnabled()) s->interpretText();
    const Component* c = m_designer.selectedComponent();
    // The format is compared with the component's, so an unchanged format makes no command.
    if (c && m_format->isEnabled() && m_format->currentText() != c->displayFormat)
        m_designer.setDisplayFormat(m_format->currentText());
}

void PropertyPanel::commitGeometry()
{
    m_designer.setGeometry(m_x->value(), m_y->value(), m_w->value(), m_h->value());
}

void PropertyPanel::commitBinding()
{
    m_designer.setBinding(m_pipeline->currentText(), m_field->currentText());
}

void PropertyPanel::fillFields(const QString& pipeline, const QString& field)
{
    // The earlier flag is restored at the end, so a call from inside refresh, where the flag is
    // already set, does not clear it too early.
    const bool was = m_updating;
    m_updating = true;
    m_field->clear();
    QStringList fields = m_designer.fieldNames(pipeline);
    // A field the pipeline does not list is put first, so the component's current binding still
    // shows.
    if (!field.isEmpty() && !fields.contains(field, Qt::CaseInsensitive)) fields.prepend(field);
    m_field->addItem(QString());
    m_field->addItems(fields);
    // MatchFixedString compares without letter case; if no item matches, -1 becomes index 0, the
    // empty no-field entry.
    const int i = m_field->findText(field, Qt::MatchFixedString);
    m_field->setCurrentIndex(std::max(0, i));
    m_updating = was;
}

void PropertyPanel::refresh()
{
    // The whole refresh runs with the flag set, so none of the setValue and setChecked calls below
    // commits a change.
    m_updating = true;
    const auto bandList = bandSlots(m_designer.editedLayout());
    const int band = m_designer.currentBand();
    // A band index outside the band list, for example -1, clears the band name and disables the
    // height box.
    const bool hasBand = band >= 0 && size_t(band) < bandList.size();
    if (hasBand) {
        const BandSlot& slot = bandList[size_t(band)];
        // The band's name is shown under its caption only when the slot has one.
        m_bandName->setText(slot.name.isEmpty() ? slot.caption.toHtmlEscaped()
                                                : QStringLiteral("%1<br/><small style=\"color:gray\">%2</small>")
                                                      .arg(slot.caption.toHtmlEscaped(), slot.name.toHtmlEscaped()));
    } else {
        m_bandName->clear();
    }
    m_bandHeight->setEnabled(hasBand);
    if (hasBand) m_bandHeight->setValue(bandList[size_t(band)].band->height);

    const Component* c = m_designer.selectedComponent();
    const int count = int(m_designer.selection().size());
    // Every component widget starts disabled, so nothing stays enabled from the previous
    // selection.
    for (QWidget* w : m_componentWidgets) w->setEnabled(false);
    if (!c) {
        m_name->setText(count > 1 ? QStringLiteral("%1 componentes selecionados").arg(count)
                                  : QStringLiteral("(nenhum componente selecionado)"));
        m_text->setPlainText(QString());
        // Several components: the settings they share in kind can still be set together.
        if (count > 1)
            for (QWidget* w : {static_cast<QWidget*>(m_font), static_cast<QWidget*>(m_size),
                               static_cast<QWidget*>(m_bold), static_cast<QWidget*>(m_italic),
                               static_cast<QWidget*>(m_align), static_cast<QWidget*>(m_visible)})
                w->setEnabled(true);
        // The flag must also be cleared on this early return, or every later edit would be
        // ignored.
        m_updating = false;
        return;
    }
    const ComponentKind k = c->kind;
    m_name->setText(QStringLiteral("%1 (%2)").arg(c->name, kindCaption(k)));
    m_text->setEnabled(k == ComponentKind::Label);
    // The text is reset only when it differs from the caption, so an unchanged caption keeps the
    // box's contents as they are; non-label kinds show an empty box.
    if (m_text->toPlainText() != c->caption) m_text->setPlainText(k == ComponentKind::Label ? c->caption : QString());
    for (QWidget* w : {static_cast<QWidget*>(m_font), static_cast<QWidget*>(m_size), static_cast<QWidget*>(m_bold),
                       static_cast<QWidget*>(m_italic), static_cast<QWidget*>(m_align)})
        w->setEnabled(isText(k));
    // Only the family goes into the QFont; size, bold and italic have their own widgets.
    m_font->setCurrentFont(QFont(c->font.family));
    m_size->setValue(c->font.sizePt);
    m_bold->setChecked(c->font.bold);
    m_italic->setChecked(c->font.italic);
    m_align->setCurrentIndex(int(c->alignment));
    m_wrap->setEnabled(k == ComponentKind::Label || k == ComponentKind::DataText || k == ComponentKind::DataMemo);
    m_wrap->setChecked(c->wordWrap);
    m_visible->setEnabled(true);
    m_visible->setChecked(c->visible);
    m_format->setEnabled(hasFormat(k));
    m_format->setEditText(c->displayFormat);
    m_blank->setEnabled(hasFormat(k));
    m_blank->setChecked(c->blankWhenZero);
    m_pipeline->setEnabled(isData(k));
    m_field->setEnabled(isData(k));
    // The list is rebuilt on each refresh: an empty entry comes first, and a pipeline the designer
    // does not list is put before the known ones.
    m_pipeline->clear();
    QStringList pipelines = m_designer.pipelineNames();
    if (!c->pipeline.isEmpty() && !pipelines.contains(c->pipeline, Qt::CaseInsensitive)) pipelines.prepend(c->pipeline);
    m_pipeline->addItem(QString());
    m_pipeline->addItems(pipelines);
    // A component with no pipeline matches the empty entry at index 0.
    m_pipeline->setCurrentIndex(std::max(0, m_pipeline->findText(c->pipeline, Qt::MatchFixedString)));
    // The field list is filled for the component's own pipeline, with its field selected.
    fillFields(c->pipeline, c->field);
    for (QDoubleSpinBox* s : {m_x, m_y, m_w, m_h}) s->setEnabled(true);
    m_x->setValue(c->x);
    m_y->setValue(c->y);
    m_w->setValue(c->width);
    m_h->setValue(c->height);
    m_updating = false;
}

} // namespace tcecv::report::designer
