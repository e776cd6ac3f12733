/*
 * A modal dialog that edits a private deep copy of a report's layout through a canvas and a
 * property panel. Every edit goes through apply, which builds a changed copy. Unless that copy
 * equals the current layout, apply pushes a LayoutCommand whose redo installs the copy through
 * restore, and restore refreshes the canvas, the panel and the status line. The selection is kept
 * as band/index references and is checked against the layout after each change. Saving hands
 * another deep copy to the caller's callback and marks the undo stack clean; closing with unsaved
 * changes first asks whether to save.
 */
#include "LayoutDesigner.h"
#include "BandSlots.h"
#include "DesignCanvas.h"
#include "LayoutCopy.h"
#include "NewComponent.h"
#include "PageSetupDialog.h"
#include "PreviewData.h"
#include "PropertyPanel.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tcecv::report::designer {

namespace {

// Rounds to hundredths of a millimetre, e.g. 3.14159 gives 314.159, which rounds to 314 and
// becomes 3.14.
double round2(double v)
{
    return std::round(v * 100) / 100;
}

QString mm(double v)
{
    // Two decimals with a decimal comma, e.g. 12.5 becomes "12,50".
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// Adds each pipeline named by a band's components or by their sub-reports, skipping names already
// present (ignoring case); components inside sub-report bands are not visited.
void collectPipelines(const Band& band, QStringList& names)
{
    for (const Component& c : band.components) {
        if (!c.pipeline.isEmpty() && !names.contains(c.pipeline, Qt::CaseInsensitive)) names.append(c.pipeline);
        if (c.subReport && !c.subReport->pipeline.isEmpty()
            && !names.contains(c.subReport->pipeline, Qt::CaseInsensitive))
            names.append(c.subReport->pipeline);
    }
}

} // namespace

// The layout is deep-copied, so edits never reach the report except through the save callback.
LayoutDesigner::LayoutDesigner(const Report& report, SaveFunction save, QWidget* parent)
    : QDialog(parent), m_report(report), m_save(std::move(save)), m_layout(deepCopy(report.layout()))
{
    setWindowTitle(QStringLiteral("layot"));
    setModal(true);
    // Millimetres and point sizes read with the decimal comma, whatever the machine's locale.
    setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    // Messages and questions go through these stored callbacks, which showMessage and reject call.
    m_message = [this](const QString& text) { QMessageBox::warning(this, QStringLiteral("ATENÇÃO"), text); };
    m_question = [this](const QString& text) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("ATENÇÃO"), text,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Não"));
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
        return QMessageBox::StandardButton(box.exec());
    };
    // Starts on the detail band; its slot is found by comparing addresses within the designer's
    // own copy.
    const auto bandList = bandSlots(m_layout);
    for (size_t i = 0; i < bandList.size(); ++i)
        if (bandList[i].band == &m_layout.detail) m_currentBand = int(i);
    // buildUi must run before refresh, which does nothing while the canvas is missing.
    buildUi();
    setWindowState(windowState() | Qt::WindowMaximized);
    refresh();
}

LayoutDesigner::~LayoutDesigner()
{
    // Commands refer to this designer: drop them before the widgets go.
    m_undo.clear();
}

void LayoutDesigner::buildUi()
{
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action goes both on the toolbar and on the dialog, so its shortcut works anywhere in
    // the dialog and action() can find it by object name.
    auto add = [&](const QString& name, const QString& text, const QString& tip, auto slot,
                   const QKeySequence& key = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        a->setToolTip(tip);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        bar->addAction(a);
        addAction(a);
        return a;
    };
    add(QStringLiteral("salvar"), QStringLiteral("Salvar"), QStringLiteral("Salvar o layout"), &LayoutDesigner::save,
        QKeySequence::Save);
    bar->addSeparator();
    QAction* undo = m_undo.createUndoAction(this, QStringLiteral("Desfazer"));
    undo->setObjectName(QStringLiteral("desfazer"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = m_undo.createRedoAction(this, QStringLiteral("Refazer"));
    redo->setObjectName(QStringLiteral("refazer"));
    redo->setShortcut(QKeySequence::Redo);
    bar->addAction(undo);
    bar->addAction(redo);
    addAction(undo);
    addAction(redo);
    add(QStringLiteral("excluir"), QStringLiteral("Excluir"), QStringLiteral("Excluir os componentes selecionados"),
        &LayoutDesigner::deleteSelection, QKeySequence::Delete);
    bar->addSeparator();
    const std::pair<const char*, ComponentKind> kinds[] = {
        {"addLabel", ComponentKind::Label},  {"addDataText", ComponentKind::DataText},
        {"addMemo", ComponentKind::DataMemo}, {"addSum", ComponentKind::Sum},
        {"addLine", ComponentKind::Line},    {"addShape", ComponentKind::Shape},
        {"addImage", ComponentKind::Image}};
    // Each add action carries its kind as data; addFromAction reads it back from the sender.
    for (const auto& [name, kind] : kinds) {
        QAction* a = add(QString::fromLatin1(name), kindCaption(kind),
                         QStringLiteral("Incluir %1 na banda atual").arg(kindCaption(kind).toLower()),
                         &LayoutDesigner::addFromAction);
        a->setData(int(kind));
    }
    bar->addSeparator();
    add(QStringLiteral("configurarPagina"), QStringLiteral("Configurar Página"),
        QStringLiteral("Papel, orientação e margens"), &LayoutDesigner::pageSetup);
    add(QStringLiteral("visualizar"), QStringLiteral("Visualizar"),
        QStringLiteral("Visualizar o layout com os nomes dos campos"), &LayoutDesigner::preview);
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(" Zoom: "), bar));
    m_zoom = new QComboBox(bar);
    for (int z : {50, 75, 100, 125, 150, 200}) m_zoom->addItem(QStringLiteral("%1%").arg(z), z);
    // Index 2 is the 100% entry, matching the canvas's starting zoom of 1.0; it is set before the
    // connect below, so no zoom change is sent.
    m_zoom->setCurrentIndex(2);
    bar->addWidget(m_zoom);
    bar->addSeparator();
    add(QStringLiteral("fechar"), QStringLiteral("Fechar"), QStringLiteral("Fechar o editor de layout"),
        &LayoutDesigner::reject);

    m_canvas = new DesignCanvas(*this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_canvas);
    // The canvas keeps the size that relayout gives it, so the scroll area scrolls instead of
    // squeezing it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_panel = new PropertyPanel(*this);
    auto* panelScroll = new QScrollArea(this);
    panelScroll->setWidget(m_panel);
    panelScroll->setWidgetResizable(true);
    panelScroll->setMinimumWidth(300);
    auto* split = new QSplitter(this);
    split->addWidget(m_scroll);
    split->addWidget(panelScroll);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);

    m_status = new QLabel(this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(4, 4, 4, 4);
    col->addWidget(bar);
    col->addWidget(split, 1);
    col->addWidget(m_status);

    // The item data is a percentage, e.g. 150 gives a zoom of 1.5.
    connect(m_zoom, &QComboBox::currentIndexChanged, this,
            [this] { m_canvas->setZoom(m_zoom->currentData().toInt() / 100.0); });
    // Refreshes whenever the stack becomes clean or dirty, so the unsaved note follows undo back
    // to the saved state and away from it.
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this] { refresh(); });
}

// Linear search of the dialog's actions by object name; nullptr when none matches.
QAction* LayoutDesigner::action(const QString& objectName) const
{
    for (QAction* a : actions())
        if (a->objectName() == objectName) return a;
    return nullptr;
}

void LayoutDesigner::refresh()
{
    // Does nothing until buildUi has created the widgets.
    if (!m_canvas) return;
    m_canvas->relayout();
    m_panel->refresh();
    QString text;
    // Status line: the geometry for one selected component, a count for several, nothing for none,
    // then the unsaved note while the stack is not clean.
    if (const Component* c = selectedComponent())
        text = QStringLiteral("%1 (%2) - esquerda %3, topo %4, largura %5, altura %6 mm")
                   .arg(c->name, kindCaption(c->kind), mm(c->x), mm(c->y), mm(c->width), mm(c->height));
    else if (!m_selection.isEmpty())
        text = QStringLiteral("%1 componentes selecionados").arg(m_selection.size());
    if (!m_undo.isClean()) text = (text.isEmpty() ? QString() : text + QStringLiteral("   ")) + QStringLiteral("Layout alterado (não salvo)");
    m_status->setText(text);
    emit changed();
}

void LayoutDesigner::showMessage(const QString& text)
{
    if (m_message) m_message(text);
}

// Called by undo commands: installs a fresh copy so the command's snapshot is never edited, then
// keeps only the references that resolve in the new layout, dropping duplicates.
void LayoutDesigner::restore(const ReportLayout& layout, const QList<ComponentRef>& selection)
{
    m_layout = deepCopy(layout);
    QList<ComponentRef> valid;
    for (const ComponentRef& r : selection)
        if (componentAt(m_layout, r) && !valid.contains(r)) valid.append(r);
    m_selection = valid;
    const int bands = int(bandSlots(m_layout).size());
    // The current band follows the first selected component and is then clamped into range,
    // falling back to 0 when there are no bands.
    if (!m_selection.isEmpty()) m_currentBand = m_selection.first().band;
    m_currentBand = std::clamp(m_currentBand, 0, std::max(0, bands - 1));
    refresh();
}

// Pushes no undo step; invalid and duplicate references are dropped, and the current band is not
// clamped here.
void LayoutDesigner::setSelection(QList<ComponentRef> selection)
{
    QList<ComponentRef> valid;
    for (const ComponentRef& r : selection)
        if (componentAt(m_layout, r) && !valid.contains(r)) valid.append(r);
    m_selection = valid;
    if (!m_selection.isEmpty()) m_currentBand = m_selection.first().band;
    refresh();
}

bool LayoutDesigner::selectByName(const QString& name)
{
    const ComponentRef r = findRef(m_layout, name);
    // findRef reports absence with band -1.
    if (r.band < 0) return false;
    setSelection({r});
    return true;
}

const Component* LayoutDesigner::selectedComponent() const
{
    // Null unless exactly one component is selected.
    return m_selection.size() == 1 ? componentAt(m_layout, m_selection.first()) : nullptr;
}

void LayoutDesigner::setCurrentBand(int band)
{
    // Out-of-range band numbers are ignored.
    if (band < 0 || size_t(band) >= bandSlots(m_layout).size()) return;
    m_currentBand = band;
    refresh();
}

void LayoutDesigner::apply(const QString& text,
                           const std::function<void(ReportLayout&, QList<ComponentRef>&)>& change, int mergeId)
{
    ReportLayout after = deepCopy(m_layout);
    QList<ComponentRef> selection = m_selection;
    change(after, selection);
    // A change that leaves the layout as it was pushes no command, but a selection it changed
    // still takes effect.
    if (sameLayout(after, m_layout)) {
        if (selection != m_selection) setSelection(selection);
        return;
    }
    // Pushing runs redo at once, which installs the after state through restore; the before state
    // is another deep copy, so the live layout and the command share nothing.
    m_undo.push(new LayoutCommand(*this, text, deepCopy(m_layout), m_selection, std::move(after), selection, mergeId));
}

void LayoutDesigner::applyToSelection(const QString& text, const std::function<void(Component&)>& change, int mergeId)
{
    apply(text, [&](ReportLayout& l, QList<ComponentRef>& sel) {
        // Changes each selected component that still resolves in the copy.
        for (const ComponentRef& r : sel)
            if (Component* c = componentAt(l, r)) change(*c);
    }, mergeId);
}

void LayoutDesigner::moveSelection(double dx, double dy, int mergeId)
{
    applyToSelection(QStringLiteral("Mover"), [&](Component& c) {
        // Each result is rounded to 0.01 mm, so repeated nudges stay on hundredths, e.g. 10.1 +
        // 0.1 gives 10.2.
        c.x = round2(c.x + dx);
        c.y = round2(c.y + dy);
    }, mergeId);
}

void LayoutDesigner::resizeSelection(double dw, double dh, int mergeId)
{
    applyToSelection(QStringLiteral("Redimensionar"), [&](Component& c) {
        // A line only has a length: along its direction.
        const bool line = c.kind == ComponentKind::Line;
        // Sizes never go below zero, e.g. a 0.3 mm width shrunk by 0.5 becomes 0; a horizontal
        // line changes only its width, a vertical one only its height.
        if (!line || c.direction == LineDirection::Horizontal) c.width = std::max(0.0, round2(c.width + dw));
        if (!line || c.direction == LineDirection::Vertical) c.height = std::max(0.0, round2(c.height + dh));
    }, mergeId);
}

void LayoutDesigner::moveToBand(ComponentRef ref, int band, double x, double y)
{
    apply(QStringLiteral("Mover"), [&](ReportLayout& l, QList<ComponentRef>& sel) {
        Band* from = bandAt(l, ref.band);
        Band* to = bandAt(l, band);
        const Component* c = componentAt(l, ref);
        // Sub-reports are never moved, and a stale reference or band number leaves the copy
        // untouched, so no command is pushed.
        if (!from || !to || !c || c->kind == ComponentKind::SubReport) return;
        Component moved = *c;
        moved.x = x;
        moved.y = y;
        // Within one band the component keeps its index, so the selection stays valid.
        if (from == to) {
            *componentAt(l, ref) = moved;
            return;
        }
        // Across bands the component is removed and appended last in the target band, and the
        // selection is replaced by its new place, e.g. moving into a band of three components
        // selects index 3.
        from->components.erase(from->components.begin() + ref.index);
        to->components.push_back(std::move(moved));
        sel = {{band, int(to->components.size()) - 1}};
    });
}

void LayoutDesigner::setGeometry(double x, double y, double width, double height)
{
    // Only for a single selection; unlike nudges the values are not rounded, and only the size is
    // clamped at zero.
    if (m_selection.size() != 1) return;
    applyToSelection(QStringLiteral("Posição e tamanho"), [&](Component& c) {
        c.x = x;
        c.y = y;
        c.width = std::max(0.0, width);
        c.height = std::max(0.0, height);
    });
}

void LayoutDesigner::setBandHeight(int band, double height)
{
    apply(QStringLiteral("Altura da banda"), [&](ReportLayout& l, QList<ComponentRef>&) {
        if (Band* b = bandAt(l, band)) b->height = std::max(0.0, round2(height));
    });
    // The band becomes current even when its height did not change.
    setCurrentBand(band);
}

void LayoutDesigner::setCaption(const QString& caption)
{
    applyToSelection(QStringLiteral("Texto"), [&](Component& c) {
        // Only labels take the caption; other selected components are left as they are.
        if (c.kind == ComponentKind::Label) c.caption = caption;
    });
}

void LayoutDesigner::setFontFamily(const QString& family)
{
    applyToSelection(QStringLiteral("Fonte"), [&](Component& c) { c.font.family = family; });
}

void LayoutDesigner::setFontSize(double pt)
{
    // Sizes below 1 pt are raised to 1.
    applyToSelection(QStringLiteral("Tamanho da fonte"), [&](Component& c) { c.font.sizePt = std::max(1.0, pt); });
}

void LayoutDesigner::setBold(bool bold)
{
    applyToSelection(QStringLiteral("Negrito"), [&](Component& c) { c.font.bold = bold; });
}

void LayoutDesigner::setItalic(bool italic)
{
    applyToSelection(QStringLiteral("Itálico"), [&](Component& c) { c.font.italic = italic; });
}

void LayoutDesigner::setAlignment(HAlign alignment)
{
    applyToSelection(QStringLiteral("Alinhamento"), [&](Component& c) { c.alignment = alignment; });
}

void LayoutDesigner::setWordWrap(bool wrap)
{
    applyToSelection(QStringLiteral("Quebra de linha"), [&](Component& c) { c.wordWrap = wrap; });
}

void LayoutDesigner::setComponentVisible(bool visible)
{
    applyToSelection(QStringLiteral("Visibilidade"), [&](Component& c) { c.visible = visible; });
}

void LayoutDesigner::setDisplayFormat(const QString& format)
{
    applyToSelection(QStringLiteral("Formato"), [&](Component& c) { c.displayFormat = format; });
}

void LayoutDesigner::setBlankWhenZero(bool blank)
{
    applyToSelection(QStringLiteral("Em branco quando zero"), [&](Component& c) { c.blankWhenZero = blank; });
}

void LayoutDesigner::setBinding(const QString& pipeline, const QString& field)
{
    applyToSelection(QStringLiteral("Campo"), [&](Component& c) {
        // Only data text, memo and sum components take a binding.
        if (c.kind != ComponentKind::DataText && c.kind != ComponentKind::DataMemo && c.kind != ComponentKind::Sum)
            return;
        c.pipeline = pipeline;
        c.field = field;
    });
}

ComponentRef LayoutDesigner::addComponent(ComponentKind kind, int band, double x, double y,
                                          const QByteArray& imageData)
{
    // Stays default-constructed when the band is missing or the kind is a sub-report.
    ComponentRef added;
    apply(QStringLiteral("Incluir %1").arg(kindCaption(kind).toLower()), [&](ReportLayout& l, QList<ComponentRef>& sel) {
        Band* b = bandAt(l, band);
        if (!b || kind == ComponentKind::SubReport) return;
        // The pipeline is the layout's main one, else the report's first, else empty.
        QString pipeline = l.mainPipeline;
        if (pipeline.isEmpty() && !m_report.pipelines().isEmpty()) pipeline = m_report.pipelines().first()->name();
        b->components.push_back(newComponent(l, kind, x, y, pipeline, imageData));
        // apply runs this lambda before it returns, so added is set by the time it is returned.
        added = {band, int(b->components.size()) - 1};
        sel = {added};
    });
    return added;
}

void LayoutDesigner::deleteSelection()
{
    if (m_selection.isEmpty()) return;
    apply(QStringLiteral("Excluir"), [&](ReportLayout& l, QList<ComponentRef>& sel) {
        // Components first resolved, then erased from the back so the indices stay valid.
        QList<ComponentRef> refs = sel;
        // The references are checked before any erase, since each erase shifts the later indices
        // of its band.
        std::sort(refs.begin(), refs.end(), [](auto a, auto b) { return b < a; });
        std::vector<std::pair<Band*, int>> erase;
        for (const ComponentRef& r : refs)
            if (componentAt(l, r)) erase.emplace_back(bandAt(l, r.band), r.index);
        for (auto& [band, index] : erase) band->components.erase(band->components.begin() + index);
        sel.clear();
    });
}

void LayoutDesigner::setPageSetup(Paper paper, Orientation orientation, const Margins& margins)
{
    apply(QStringLiteral("Configurar Página"), [&](ReportLayout& l, QList<ComponentRef>&) {
        l.paper = paper;
        l.orientation = orientation;
        l.margins = margins;
    });
}

// Names come from the report's pipelines, then the layout's main pipeline, then those the bands
// use, each only once ignoring case, keeping the first spelling seen.
QStringList LayoutDesigner::pipelineNames() const
{
    QStringList names;
    for (const Pipeline* p : m_report.pipelines())
        if (!names.contains(p->name(), Qt::CaseInsensitive)) names.append(p->name());
    if (!m_layout.mainPipeline.isEmpty() && !names.contains(m_layout.mainPipeline, Qt::CaseInsensitive))
        names.append(m_layout.mainPipeline);
    for (const BandSlot& s : bandSlots(m_layout)) collectPipelines(*s.band, names);
    return names;
}

// A report pipeline matched ignoring case supplies its own field list.
QStringList LayoutDesigner::fieldNames(const QString& pipeline) const
{
    for (const Pipeline* p : m_report.pipelines())
        if (p->name().compare(pipeline, Qt::CaseInsensitive) == 0) return p->fieldNames();
    // A pipeline the report does not carry: the fields the layout already uses.
    QStringList fields;
    for (const BandSlot& s : bandSlots(m_layout))
        for (const Component& c : s.band->components)
            if (c.pipeline.compare(pipeline, Qt::CaseInsensitive) == 0 && !c.field.isEmpty()
                && !fields.contains(c.field, Qt::CaseInsensitive))
                fields.append(c.field);
    return fields;
}

Document LayoutDesigner::previewDocument() const
{
    // Built from the working layout, so unsaved edits show in the preview.
    return designer::previewDocument(m_layout, m_report.pipelines());
}

bool LayoutDesigner::save()
{
    // Commits first, so an edit still open in the property panel is part of what is saved.
    m_panel->commitPending();
    try {
        // The callback gets its own deep copy; without a callback, saving still marks the layout
        // clean.
        if (m_save) m_save(deepCopy(m_layout));
    } catch (const std::exception& e) {
        showMessage(QStringLiteral("Não foi possível salvar o layout.\n%1").arg(QString::fromUtf8(e.what())));
        return false;
    } catch (...) {
        showMessage(QStringLiteral("Não foi possível salvar o layout."));
        return false;
    }
    // Reached only on success; marking the stack clean removes the unsaved note.
    m_undo.setClean();
    refresh();
    return true;
}

void LayoutDesigner::preview()
{
    m_panel->commitPending();
    // Errors while building or showing the preview become a message and leave the layout
    // unchanged.
    try {
        const Document doc = previewDocument();
        PreviewDialog dialog(doc, this);
        dialog.exec();
    } catch (const std::exception& e) {
        showMessage(QStringLiteral("Não foi possível visualizar o layout.\n%1").arg(QString::fromUtf8(e.what())));
    }
}

void LayoutDesigner::pageSetup()
{
    PageSetupDialog dialog(m_layout, this);
    // A cancelled dialog changes nothing; accepted settings go through apply, so settings that did
    // not change push no command.
    if (dialog.exec() == QDialog::Accepted) setPageSetup(dialog.paper(), dialog.orientation(), dialog.margins());
}

void LayoutDesigner::addFromAction()
{
    // Works only when a triggered action is the sender; called any other way it does nothing.
    auto* a = qobject_cast<QAction*>(sender());
    if (!a) return;
    const auto kind = ComponentKind(a->data().toInt());
    QByteArray data;
    if (kind == ComponentKind::Image) {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Abrir imagem"), QString(),
                                                          QStringLiteral("Imagens (*.png *.bmp *.jpg *.jpeg)"));
        // Cancelling the file dialog adds nothing.
        if (path.isEmpty()) return;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            showMessage(QStringLiteral("Não foi possível ler a imagem \"%1\".").arg(path));
            return;
        }
        data = f.readAll();
    }
    // New components go into the current band at 2 mm from the left and 1 mm from the top.
    addComponent(kind, m_currentBand, 2, 1, data);
}

// Also reached through Escape and the window's close button, since QDialog routes both through
// reject.
void LayoutDesigner::reject()
{
    m_panel->commitPending();
    if (!m_undo.isClean() && m_question) {
        const auto answer = m_question(QStringLiteral("O layout foi alterado.\nDeseja salvar as alterações?"));
        // Cancel keeps the dialog open, Yes closes only when saving succeeded, and No closes and
        // discards the edits.
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !save()) return;
    }
    QDialog::reject();
}

} // namespace tcecv::report::designer
