#pragma once
#include "AnnexLauncher.h"
#include "DispatchRow.h"
#include "ManualEntryHooks.h"
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QToolButton;

namespace tcecv::app {

/// The main window: instruction, reference month, vínculo filter and reserve flag chosen by the
/// user, the month's apportionment check, and one launch check box per annex.
class FrmPrincipalCV : public QMainWindow {
    Q_OBJECT
public:
    /// `userName` is command-line argument 2 (may be empty).
    explicit FrmPrincipalCV(const QString &userName, QWidget *parent = nullptr);
    ~FrmPrincipalCV() override;

    /// The window of the run, as the annex forms reach it.
    static FrmPrincipalCV *instance();

    /// The start-up steps, in order; a failing step is shown through the error handler and
    /// the steps after it are skipped.
    void FormCreate();
    /// Year rules of the window, first instruction and page, reserve flag from zurozur.ini.
    /// Runs once, when the window is first shown.
    void FormShow();
    /// Keeps the reserve flag in zurozur.ini.
    void FormDestroy();
    /// Refreshes the clock panel.
    void Timer1Timer();

    // Event handlers (each connected under runGuarded) ----------------------------------------
    /// Shows the page of the chosen instruction.
    void ComboBox2Change();
    /// The month check: payments without apportionment, then apportionment differences.
    void cbMesRefChange();
    void cheClick();
    void Image1Click();
    /// The exit button.
    void SpeedButton1Click();
    void edVingrupoExit();
    void edVinCodigoExit();
    /// Opens the vínculo search; OK copies the chosen vínculo into the fields.
    void btnconsultaPreClick();
    /// The click of any launch check box: the dispatch row of `checkBox` decides what runs.
    void CheckBoxClick(const QString &checkBox);

    /// True when a reference month is chosen; otherwise says so and, if asked, drops the list down.
    bool MES_OK(bool dropDown = true);
    /// The report observation of (ins, anexo) for the month; false when the user gives up.
    virtual bool PEDE_OBSERVACAO(const QString &ins, const QString &anexo);

    /// Who runs the annexes (not owned; null: nothing runs).
    void setAnnexLauncher(AnnexLauncher *launcher) { m_launcher = launcher; }
    /// Who asks for the observation (empty: every launch goes on).
    void setObservationPrompt(std::function<bool(const QString &ins, const QString &anexo)> prompt)
    {
        m_observationPrompt = std::move(prompt);
    }
    /// The manual-entry windows, once built.
    ManualEntryHooks manualEntry;
    /// The layout commands of the template popups ("Alterar" / "Restaurar"); empty: the items are greyed.
    /// The popup's items are named as LayoutPopupTable gives them ("MenuItem31" …).
    std::function<void(const QString &popup, const QString &checkBox, bool restore)> layoutCommand;
    /// A template popup menu by name ("PopS12"), or null.
    QMenu *popup(const QString &name) const { return m_popups.value(name); }

    /// Reference month 1..12, or 0 when none is chosen.
    int referenceMonth() const;
    /// The launch check box of that name, or null.
    QCheckBox *checkBox(const QString &name) const;
    /// Name of the notebook page shown.
    QString currentPage() const;

    int AnoExercicio = 0;      ///< CADCLI.MEXER as integer
    QString AnoExercicioTexto; ///< CADCLI.MEXER, first four characters
    QStringList MESES;         ///< "Janeiro" … "Dezembro"

    /// Status-bar panel texts (0: fiscal year, 1: clock, 2: user).
    QString statusPanel(int index) const;
    QTimer *Timer1 = nullptr;

    /// The caption used when the program file of the product is not beside the program.
    static QString defaultCaption();
    /// The audit court's web site that the banner opens.
    static QString courtSite();

    // Controls, by their designer names ---------------------------------------------------------
    QFrame *painel2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *ComboBox2 = nullptr;
    QLabel *Label7 = nullptr;
    QComboBox *cbMesRef = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QGroupBox *vinculoBox = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblGrupo = nullptr;  ///< "Grupo", beside edVingrupo
    QLabel *lblCodigo = nullptr; ///< "Código", beside edVinCodigo
    QLineEdit *edVingrupo = nullptr;
    QLineEdit *edVinCodigo = nullptr;
    QLabel *LGRUPO = nullptr;
    QLabel *LCODIGO = nullptr;
    QToolButton *btnconsultaPre = nullptr;
    QGroupBox *reservaBox = nullptr;
    QCheckBox *che = nullptr;
    QLabel *Image1 = nullptr;
    QStackedWidget *book = nullptr;

protected:
    /// Hook of the procedures' version check and installation (its own module fills it).
    virtual void installProcedures() {}
    /// Shows a modal dialog; tests answer it here.
    virtual int execDialog(QDialog &dialog);

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildTopPanel();
    void buildBook();
    QMenu *popupMenu(const QString &name);
    /// The dialog of the month check; 0 "&Vou efetuar!", 1 "&Já efetuei!", -1 closed.
    int apportionmentQuestion(const QString &problem);
    void clearMonth();
    bool monthCheck(MonthCheck kind);
    bool annualQuestion(AnnualQuestion kind);
    void runAnnex(const DispatchRow &row);
    void openEducationManualEntry();

    QString m_userName;
    QLabel *m_panels[3] = {};
    bool m_shown = false;
    AnnexLauncher *m_launcher = nullptr;
    std::function<bool(const QString &, const QString &)> m_observationPrompt;
    QHash<QString, QCheckBox *> m_checkBoxes;
    QHash<QString, QMenu *> m_popups;
};

} // namespace tcecv::app
