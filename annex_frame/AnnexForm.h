#pragma once
#include "AnnexContext.h"
#include "HeaderTexts.h"
#include "Period.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include <QPushButton>
#include <QProgressBar>
#include <QWidget>

class QFrame;

namespace tcecv::frame {

/// Labels the header fill writes; an empty name skips it.
struct HeaderLabels {
    QString entity = QStringLiteral("NOME");
    QString month = QStringLiteral("MesRef");
    QString city = QStringLiteral("Cidade");
    QString date = QStringLiteral("NomeData");
    QString name1 = QStringLiteral("Nome1");
    QString title1 = QStringLiteral("CARGO1");
    QString name2 = QStringLiteral("NOME2");
    QString title2 = QStringLiteral("CARGO2");
};

/// What every annex form shares: the panel with the run button "Aguarde !!!" and the progress
/// bar, the report `relatorio`, the reference month in `Tag`, and the header fill.
class AnnexForm : public QWidget {
    Q_OBJECT
public:
    AnnexForm(const AnnexContext &context, QWidget *parent = nullptr);
    ~AnnexForm() override;

    /// The reference month, 1 to 12, set by the runner before the run.
    int Tag = 0;

    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    tcecv::report::Report relatorio;

    /// The run: computes the annex and previews (or exports) its report.
    virtual void SpeedButton1Click() = 0;

    const AnnexContext &context() const { return m_context; }
    tcecv::db::Connection &connection() const;

    /// The value of a CADCLI column as text.
    QString CAMPO_CLIENTE(const QString &column) const;
    /// The period of the month in Tag for the fiscal year in CADCLI.
    Period period(JanuaryStart january) const;

    /// Fills entity, month, place-and-date and signatures from CADCLI.
    void fillHeader(PlaceDateForm form, bool showsGroupName, const Period &period, const HeaderLabels &labels = {},
                    const QDate &labelDate = {});

    /// The name of the report on the preview window and in the exported file's properties:
    /// the annex and the month, e.g. "Anexo 19 - Março/2007".
    QString reportTitle() const;

    /// Lays the report out, then previews it modally, writes it to the context's export file or
    /// only keeps it, as the context says.
    void printReport();
    /// Files written by the last printReport in file mode.
    QStringList exportedFiles() const { return m_exported; }
    /// The document of the last printReport (after a file export, only its page count: the file has the pages).
    const tcecv::report::Document &lastDocument() const { return m_document; }

    /// Progress convention: reset to 0 with `steps` as maximum, then advance one per step.
    void startProgress(int steps);
    void stepProgress();
    /// A moving bar for work of unknown length; `pulseProgress` lets the window repaint meanwhile.
    void startBusyProgress();
    void pulseProgress();

signals:
    /// The run finished (the preview closed or the file was written).
    void runFinished();

private:
    AnnexContext m_context;
    QStringList m_exported;
    tcecv::report::Document m_document;
};

} // namespace tcecv::frame
