#include "FrmPrincipalCV.h"
#include "annex_frame/HeaderTexts.h"
#include "app/config/ProgramDirectory.h"
#include "app/data/Tdm.h"
#include "app/shell/BuildInfo.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/TcecvApplication.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStatusBar>

namespace tcecv::app {

namespace {
FrmPrincipalCV *g_instance = nullptr;
// The product's program file; its date and the build go into the caption.
const char kProgramFile[] = "tcecv8_2007.exe";
} // namespace

FrmPrincipalCV::FrmPrincipalCV(const QString &userName, QWidget *parent) : QMainWindow(parent), m_userName(userName)
{
    g_instance = this;
    setObjectName(QStringLiteral("FrmPrincipalCV"));
    setWindowTitle(defaultCaption());
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(bar);
    const int widths[3] = {150, 300, 0};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        if (widths[i])
            m_panels[i]->setFixedWidth(widths[i]);
        bar->addWidget(m_panels[i], widths[i] ? 0 : 1);
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); });
}

FrmPrincipalCV::~FrmPrincipalCV()
{
    if (g_instance == this)
        g_instance = nullptr;
}

FrmPrincipalCV *FrmPrincipalCV::instance()
{
    return g_instance;
}

QString FrmPrincipalCV::defaultCaption()
{
    return QStringLiteral("Tribunal de Contas do Estado de Corvália");
}

QString FrmPrincipalCV::statusPanel(int index) const
{
    return m_panels[index]->text();
}

void FrmPrincipalCV::FormCreate()
{
    ErrorHandler::install();
    runGuarded([this] {
        const QFileInfo program(QDir(programDirectory()).filePath(QString::fromLatin1(kProgramFile)));
        if (program.exists()) {
            const QLocale locale;
            const QDateTime stamp = program.lastModified();
            setWindowTitle(QStringLiteral("VORP 8.0 - MODULO TCE-CV - Atualizado dia ") +
                           stamp.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') +
                           locale.toString(stamp.time(), QLocale::LongFormat) + QStringLiteral(" (Versão ") +
                           GetBuildInfo() + QLatin1Char(')'));
        }
        m_panels[2]->setText(QStringLiteral("Usuário: ") + m_userName);
        Timer1Timer();
        Timer1->start();

        dm().ensureConnected();
        installProcedures();
        MESES = tcecv::frame::MESES();

        tcecv::db::Query qrCliente(dm().Conexao());
        qrCliente.exec(QStringLiteral("select * from cadcli"));
        if (qrCliente.next()) {
            const QString mexer = qrCliente.value(QStringLiteral("MEXER")).toString().trimmed();
            AnoExercicio = mexer.toInt();
            AnoExercicioTexto = mexer.left(4);
            m_panels[0]->setText(QStringLiteral("Exercício: ") + mexer);
        }
        qrCliente.close();
    });
}

void FrmPrincipalCV::Timer1Timer()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[1]->setText(locale.toString(now.date(), QLocale::LongFormat) + QStringLiteral(" - ") +
                         now.time().toString(QStringLiteral("h:mm:ss ")));
}

} // namespace tcecv::app
