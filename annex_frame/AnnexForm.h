#pragma once
#include "Annex.h"
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>
#include <memory>

class QFrame;

namespace tcecv::frame {

/// The window of an annex: the panel with the run button "Aguarde !!!" and the progress bar,
/// the reference month in `Tag`; its run drives the annex it owns.
class AnnexForm : public QWidget, private AnnexProgress {
    Q_OBJECT
public:
    AnnexForm(std::unique_ptr<Annex> annex, QWidget *parent = nullptr);
    ~AnnexForm() override;

    /// The reference month, 1 to 12, set by the runner before the run.
    int Tag = 0;

    QFrame *Panel1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    /// The annex's report.
    tcecv::report::Report &relatorio;

    /// The run: computes the annex for the month in Tag and previews (or exports) its report.
    virtual void SpeedButton1Click();

    Annex &annex() { return *m_annex; }
    const AnnexContext &context() const { return m_annex->context(); }
    /// Files written by the last run in file mode.
    QStringList exportedFiles() const { return m_annex->exportedFiles(); }
    /// The document of the last run (after a file export, only its page count: the file has the pages).
    const tcecv::report::Document &lastDocument() const { return m_annex->lastDocument(); }

signals:
    /// The run finished (the preview closed or the file was written).
    void runFinished();

private:
    void start(int steps) override;
    void step() override;
    void complete() override;
    void busy() override;
    void pulse() override;

    std::unique_ptr<Annex> m_annex;
};

/// The window of annex class A, created as the catalog creates forms: (context, owner).
template <class A>
class AnnexWindow : public AnnexForm {
public:
    using AnnexType = A;
    explicit AnnexWindow(const AnnexContext &context, QWidget *parent = nullptr)
        : AnnexForm(std::make_unique<A>(context), parent)
    {
    }
    A &annex() { return static_cast<A &>(AnnexForm::annex()); }
};

} // namespace tcecv::frame
