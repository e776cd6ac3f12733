#pragma once
#include "ComponentRef.h"
#include "LayoutCommand.h"
#include "platform/report/Document.h"
#include "platform/report/ReportModel.h"
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QUndoStack>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace tcecv::report {
class Report;
}

namespace tcecv::report::designer {

class DesignCanvas;
class PropertyPanel;

/// The report layout designer: a modal, maximised window (caption "layot") editing a copy of a
/// report's layout. Every change is an undo command on that copy; "Salvar" hands the copy to the
/// save function. The report itself is never changed. SQL is not shown: the designer sees only
/// pipeline names and their field lists.
class LayoutDesigner : public QDialog, private LayoutHolder {
    Q_OBJECT
public:
    using SaveFunction = std::function<void(const ReportLayout&)>;
    /// Shows a message to the user (caption "ATENÇÃO").
    using MessageFunction = std::function<void(const QString&)>;
    /// Asks a Yes/No/Cancel question.
    using QuestionFunction = std::function<QMessageBox::StandardButton(const QString&)>;

    LayoutDesigner(const Report& report, SaveFunction save, QWidget* parent = nullptr);
    ~LayoutDesigner() override;

    const ReportLayout& editedLayout() const { return m_layout; }
    QUndoStack& undoStack() { return m_undo; }
    DesignCanvas& canvas() { return *m_canvas; }
    PropertyPanel& properties() { return *m_panel; }
    /// The toolbar action with this object name ("salvar", "desfazer", "refazer", "excluir", "visualizar",
    /// "configurarPagina", "fechar", "addLabel", "addDataText", "addMemo", "addSum", "addLine", "addShape", "addImage").
    QAction* action(const QString& objectName) const;

    void setMessageFunction(MessageFunction f) { m_message = std::move(f); }
    void setQuestionFunction(QuestionFunction f) { m_question = std::move(f); }

    // Selection (not an undoable change).
    const QList<ComponentRef>& selection() const { return m_selection; }
    void setSelection(QList<ComponentRef> selection);
    /// Selects the component with this name alone; false when there is none.
    bool selectByName(const QString& name);
    /// The single selected component, null when none or several are selected.
    const Component* selectedComponent() const;
    /// The band new components go to: the band last clicked or of the selection.
    int currentBand() const { return m_currentBand; }
    void setCurrentBand(int band);

    // Operations, each one undo command.
    void moveSelection(double dx, double dy, int mergeId = LayoutCommand::NoMerge);
    void resizeSelection(double dw, double dh, int mergeId = LayoutCommand::NoMerge);
    /// Moves one component into another band at (x, y) of that band.
    void moveToBand(ComponentRef ref, int band, double x, double y);
    void setGeometry(double x, double y, double width, double height);
    void setBandHeight(int band, double height);
    void setCaption(const QString& caption);
    void setFontFamily(const QString& family);
    void setFontSize(double pt);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setAlignment(HAlign alignment);
    void setWordWrap(bool wrap);
    void setComponentVisible(bool visible);
    void setDisplayFormat(const QString& format);
    void setBlankWhenZero(bool blank);
    void setBinding(const QString& pipeline, const QString& field);
    /// Adds a component to a band and selects it; returns its reference.
    ComponentRef addComponent(ComponentKind kind, int band, double x, double y, const QByteArray& imageData = {});
    void deleteSelection();
    void setPageSetup(Paper paper, Orientation orientation, const Margins& margins);
    void undo() { m_undo.undo(); }
    void redo() { m_undo.redo(); }

    /// Names of the pipelines data components can bind to, and a pipeline's fields (no data needed).
    QStringList pipelineNames() const;
    QStringList fieldNames(const QString& pipeline) const;

    /// The current layout laid out with field names in place of data.
    Document previewDocument() const;

public slots:
    /// Hands the layout to the save function; a failure is shown and the designer stays open.
    bool save();
    /// Modal preview of previewDocument().
    void preview();
    /// The page set-up dialog, applied as one command.
    void pageSetup();
    /// Adds a component of the kind in the action's data to the current band (images ask for a file).
    void addFromAction();
    /// Closes; with unsaved changes asks first whether to save them.
    void reject() override;

signals:
    /// The layout or the selection changed.
    void changed();

private:
    void restore(const ReportLayout& layout, const QList<ComponentRef>& selection) override;
    /// Runs `change` on a copy of the layout and pushes the result as one command when it differs.
    void apply(const QString& text, const std::function<void(ReportLayout&, QList<ComponentRef>&)>& change,
               int mergeId = LayoutCommand::NoMerge);
    /// Applies `change` to every selected component.
    void applyToSelection(const QString& text, const std::function<void(Component&)>& change,
                          int mergeId = LayoutCommand::NoMerge);
    void buildUi();
    void refresh();
    void showMessage(const QString& text);

    const Report& m_report;
    SaveFunction m_save;
    MessageFunction m_message;
    QuestionFunction m_question;
    ReportLayout m_layout;
    QList<ComponentRef> m_selection;
    int m_currentBand = 0;
    QUndoStack m_undo;
    DesignCanvas* m_canvas = nullptr;
    PropertyPanel* m_panel = nullptr;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_status = nullptr;
    QComboBox* m_zoom = nullptr;
};

} // namespace tcecv::report::designer
