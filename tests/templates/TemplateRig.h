#pragma once
#include "annex_frame/AnnexForm.h"
#include "app/data/Tdm.h"
#include "app/dialogs/RecordingDialogs.h"
#include "app/launch/LayoutCommands.h"
#include "app/launch/RunnerLauncher.h"
#include "app/mainwindow/FrmPrincipalCV.h"
#include "app/shell/AppDialogs.h"
#include "platform/report/PreviewDialog.h"
#include "tests/mainwindow/YearInstallation.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <memory>
#include <optional>

namespace tcecv::testing {

// Closes each report preview as soon as it opens, counting them.
class PreviewCloser {
public:
    PreviewCloser()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *preview = qobject_cast<report::PreviewDialog *>(QApplication::activeModalWidget())) {
                ++previews;
                preview->reject();
            }
        });
        m_timer.start();
    }
    int previews = 0;

private:
    QTimer m_timer;
};

// The program as the user meets it for health annex 12: an installation of 2007 with one revenue
// line (IPTU: 100 in January, 50 in March), the data module, the main window after start-up with
// the annex runner and the layout commands plugged in as the program does, and recording dialogs.
struct TemplateRig {
    TemplateRig() : dataModule(true)
    {
        inst.exec({
            "INSERT INTO RECDIS (FICHA, CODRE) VALUES (1, '1112.02.00')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 100, '2007-01-10')",
            "INSERT INTO RECEIT (FICHA, VAREC, DTLAN) VALUES (1, 50, '2007-03-05')",
            "INSERT INTO CVS1 (ANEXO, ORDEM, NOME, FILTRO) VALUES ('1', 1, 'IPTU', 'RECDIS.CODRE LIKE ''1112.02%''')",
        });
        app::setAppDialogs(&dialogs);
        window = std::make_unique<app::FrmPrincipalCV>(QStringLiteral("maria"));
        window->FormCreate();
        window->FormShow();
        launcher = std::make_unique<app::RunnerLauncher>(*window);
        commands = std::make_unique<app::LayoutCommands>(*window);
        window->setAnnexLauncher(launcher.get());
        window->layoutCommand = [this](const QString &popup, const QString &, bool restore) {
            commands->run(popup, restore);
        };
        window->cbMesRef->setCurrentIndex(2); // March
    }
    ~TemplateRig()
    {
        commands.reset();
        launcher.reset();
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app::setAppDialogs(nullptr);
    }

    QString rtm() const { return inst.path(QStringLiteral("RTM")); }
    QString templateFile(const QString &name) const { return QDir(rtm()).filePath(name); }

    // Clicks the annex 12 check box as the user does (errors go to the error handler) and returns
    // what its preview showed; nothing when no report was made.
    std::optional<report::Document> launch()
    {
        PreviewCloser closer;
        window->checkBox(QStringLiteral("CheckBox57"))->click();
        std::optional<report::Document> shown;
        // The form is released once pending events run; until then it holds its last document.
        for (frame::AnnexForm *form : window->findChildren<frame::AnnexForm *>())
            if (closer.previews > 0)
                shown = form->lastDocument();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return shown;
    }

    // Annex forms still alive (created and not released).
    int formsAlive() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return int(window->findChildren<frame::AnnexForm *>().size());
    }

    YearInstallation inst;
    app::Tdm dataModule;
    app::RecordingDialogs dialogs;
    std::unique_ptr<app::FrmPrincipalCV> window;
    std::unique_ptr<app::RunnerLauncher> launcher;
    std::unique_ptr<app::LayoutCommands> commands;
};

} // namespace tcecv::testing
