#pragma once
#include <QLabel>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>

namespace tcecv::app {

/// The main window: caption, status bar with the clock and the user, the fiscal year and the
/// month names that the annex forms read.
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
    /// Refreshes the clock panel.
    void Timer1Timer();

    int AnoExercicio = 0;      ///< CADCLI.MEXER as integer
    QString AnoExercicioTexto; ///< CADCLI.MEXER, first four characters
    QStringList MESES;         ///< "Janeiro" … "Dezembro"

    /// Status-bar panel texts (0: fiscal year, 1: clock, 2: user).
    QString statusPanel(int index) const;
    QTimer *Timer1 = nullptr;

    /// The caption used when the program file of the product is not beside the program.
    static QString defaultCaption();

protected:
    /// Hook of the procedures' version check and installation (its own module fills it).
    virtual void installProcedures() {}

private:
    QString m_userName;
    QLabel *m_panels[3] = {};
};

} // namespace tcecv::app
