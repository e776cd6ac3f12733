/*
 * The main window of the annex program: a top panel with the instruction list, reference month,
 * vínculo group and code with their look-ups, the reserve flag and an exit button, then a banner,
 * a stacked book holding one page of launch check boxes per catalog page, and a three-panel status
 * bar with a clock. The catalog in DispatchTable drives everything. The boxes are built from
 * design(), FormShow hides them by the year's rules, and each click looks its row up again for the
 * fiscal year. FormCreate must run after the constructor, because it reads the fiscal year
 * (AnoExercicio, AnoExercicioTexto) that the show, the clicks and the annex runs use. Nearly all
 * handlers run inside runGuarded, and runAnnex passes the month and rule checks before handing the
 * row to the launcher.
 */
#include "FrmPrincipalCV.h"
#include "ApportionmentCheck.h"
#include "DispatchTable.h"
#include "LayoutPopupTable.h"
#include "annex_frame/BackgroundWork.h"
#include "annex_frame/HeaderTexts.h"
#include "annex_frame/Period.h"
#include "app/config/ProgramDirectory.h"
#include "app/config/ReserveFlagFile.h"
#include "app/data/Tdm.h"
#include "app/shell/AppDialogs.h"
#include "app/shell/BuildInfo.h"
#include "app/shell/ErrorHandler.h"
#include "app/shell/TcecvApplication.h"
#include "app/vinculo/FrmPesquisaVinculo.h"
#include "app/vinculo/VinculoLookup.h"
#include "platform/report/Cancellation.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tcecv::app {

namespace {
// The one live main window: the constructor sets it, and the destructor clears it only while it
// still points at that window, so instance() is null before any window exists and after the last
// one goes.
FrmPrincipalCV *g_instance = nullptr;
// The product's program file; its date and the build go into the caption.
const char kProgramFile[] = "tcecv8_2007.exe";

// Caption shared by most warnings and notices of this window.
const QString kAtencao = u"Atenção"_s;
// How long a look-up that found nothing stays said in the status bar.
constexpr int kLookupMessageMs = 10000;
// Appended to both apportionment questions of cbMesRefChange; it tells where the apportionment of
// cheques to commitments is done.
const QString kRateioMenu = u"Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                            u"\"6-Efetuar Rateio dos cheques p/ empenhos\"!"_s;

// Controls keep their designer names, by which the tests and the annex forms find them.
template <class W>
W *named(W *widget, const QString &name)
{
    // Sets the name and returns the same widget, so creating, naming and storing a control fit in
    // one expression.
    widget->setObjectName(name);
    return widget;
}
} // namespace

// Builds, from top to bottom, the top panel, the banner, the book and the status bar. Status panel
// 0 is the fiscal year (150 px), panel 1 is the date and time (300 px), and panel 2 is the user,
// stretched. The window is usable only after FormCreate has run.
FrmPrincipalCV::FrmPrincipalCV(const QString &userName, QWidget *parent) : QMainWindow(parent), m_userName(userName)
{
    g_instance = this;
    setObjectName(u"FrmPrincipalCV"_s);
    // Only a default: FormCreate replaces it with the program date and build when the program file
    // is found.
    setWindowTitle(defaultCaption());
    setFocusPolicy(Qt::StrongFocus); // Esc closes the window only while the window itself has the focus

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(central);
    buildTopPanel();
    layout->addWidget(painel2);

    Image1 = named(new QLabel(central), u"Image1"_s);
    Image1->setText(defaultCaption());
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFixedHeight(44);
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setToolTip(courtSite());
    Image1->setStyleSheet(u"QLabel { color: white; font-weight: bold; font-size: 13pt;"
                          u" background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(51,98,115),"
                          u" stop:1 rgb(92,142,160)); }"_s);
    // A QLabel has no click signal, so eventFilter turns a mouse release on the banner into
    // Image1Click.
    Image1->installEventFilter(this);
    layout->addWidget(Image1);

    buildBook();
    layout->addWidget(book, 1);

    auto *bar = new QStatusBar(this);
    bar->setObjectName(u"StatusBar1"_s);
    setStatusBar(bar);
    // A width of 0 marks the panel that gets no fixed width and stretch 1, so the user panel takes
    // whatever the other two leave.
    const int widths[3] = {150, 300, 0};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(bar);
        m_panels[i]->setAlignment(Qt::AlignCenter);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        if (widths[i])
            m_panels[i]->setFixedWidth(widths[i]);
        bar->addWidget(m_panels[i], widths[i] ? 0 : 1);
    }
    // Ticks every second but is not started here; FormCreate fills the clock once and then starts
    // it.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { runGuarded([this] { Timer1Timer(); }); });
}

void FrmPrincipalCV::buildTopPanel()
{
    painel2 = named(new QFrame(this), u"painel2"_s);
    painel2->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(painel2);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);

    auto *choices = new QGridLayout;
    choices->setHorizontalSpacing(6);
    choices->setVerticalSpacing(4);
    Label3 = named(new QLabel(u"I.N."_s, painel2), u"Label3"_s);
    ComboBox2 = named(new QComboBox(painel2), u"ComboBox2"_s);
    ComboBox2->setMaxVisibleItems(12);
    // 9999 stands for the current instructions until FormShow replaces the items with the captions
    // of the loaded fiscal year.
    ComboBox2->addItems(DispatchTable::instructionCaptions(9999)); // as designed: the current instructions
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Label7 = named(new QLabel(u"Mês Referência:"_s, painel2), u"Label7"_s);
    cbMesRef = named(new QComboBox(painel2), u"cbMesRef"_s);
    cbMesRef->setMaxVisibleItems(12);
    const QStringList &months = tcecv::frame::MESES();
    for (int m = 0; m < 12; ++m)
        cbMesRef->addItem(QStringLiteral("%1 - %2").arg(m + 1, 2, 10, QLatin1Char('0')).arg(months.at(m)));
    // No month is chosen at start; index -1 makes referenceMonth() return 0, which MES_OK treats
    // as not chosen.
    cbMesRef->setCurrentIndex(-1);
    cbMesRef->setMinimumContentsLength(16);
    Label3->setBuddy(ComboBox2);
    Label7->setBuddy(cbMesRef);
    choices->addWidget(Label3, 0, 0);
    choices->addWidget(ComboBox2, 0, 1);
    choices->addWidget(Label7, 1, 0);
    choices->addWidget(cbMesRef, 1, 1, Qt::AlignLeft);
    row->addLayout(choices);

    vinculoBox = named(new QGroupBox(painel2), u"GroupBox1"_s);
    auto *vin = new QGridLayout(vinculoBox);
    vin->setContentsMargins(8, 4, 8, 4);
    vin->setHorizontalSpacing(6);
    vin->setVerticalSpacing(4);
    Label4 = named(new QLabel(u"Vinc Receita/Despesa"_s, vinculoBox), u"Label4"_s);
    edVingrupo = named(new QLineEdit(vinculoBox), u"edVingrupo"_s);
    edVinCodigo = named(new QLineEdit(vinculoBox), u"edVinCodigo"_s);
    for (QLineEdit *e : {edVingrupo, edVinCodigo}) {
        // Room for about five wide characters plus the frame.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(u"WWWWW"_s) + 12);
        // The filter gives these edits Enter, Down and Up navigation and runs the look-ups on
        // leaving them.
        e->installEventFilter(this);
    }
    LGRUPO = named(new QLabel(vinculoBox), u"LGRUPO"_s);
    LCODIGO = named(new QLabel(vinculoBox), u"LCODIGO"_s);
    for (QLabel *l : {LGRUPO, LCODIGO}) {
        l->setMinimumWidth(220);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // long names never widen the panel
    }
    btnconsultaPre = named(new QToolButton(vinculoBox), u"btnconsultaPre"_s);
    btnconsultaPre->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnconsultaPre->setToolTip(u"Consulta tabela de Vinculos"_s);
    btnconsultaPre->setAutoRaise(true);
    btnconsultaPre->setFocusPolicy(Qt::StrongFocus);
    // Which edit is the group and which the code, in words.
    lblGrupo = named(new QLabel(u"Grupo"_s, vinculoBox), u"lblGrupo"_s);
    lblCodigo = named(new QLabel(u"Código"_s, vinculoBox), u"lblCodigo"_s);
    lblGrupo->setBuddy(edVingrupo);
    lblCodigo->setBuddy(edVinCodigo);
    // Label4 spans both rows at the left, the name labels in column 3 take the spare width, and
    // the search button spans both rows at the right.
    vin->addWidget(Label4, 0, 0, 2, 1);
    vin->addWidget(lblGrupo, 0, 1);
    vin->addWidget(edVingrupo, 0, 2);
    vin->addWidget(LGRUPO, 0, 3);
    vin->addWidget(lblCodigo, 1, 1);
    vin->addWidget(edVinCodigo, 1, 2);
    vin->addWidget(LCODIGO, 1, 3);
    vin->addWidget(btnconsultaPre, 0, 4, 2, 1);
    vin->setColumnStretch(3, 1);
    row->addWidget(vinculoBox, 1);

    reservaBox = named(new QGroupBox(u"Empenhos de Reserva"_s, painel2), u"GroupBox2"_s);
    auto *res = new QVBoxLayout(reservaBox);
    res->setContentsMargins(8, 4, 8, 4);
    che = named(new QCheckBox(u"Entra nos Anexos"_s, reservaBox), u"che"_s);
    // Checked only until FormShow reads the stored flag; FormDestroy writes the state back on
    // closing.
    che->setChecked(true);
    // Wide enough for the longer caption, so that toggling never moves the panel.
    che->setMinimumWidth(che->fontMetrics().horizontalAdvance(u"Não Entra nos Anexos"_s) + 32);
    res->addWidget(che);
    row->addWidget(reservaBox);

    SpeedButton2 = named(new QToolButton(painel2), u"SpeedButton2"_s);
    SpeedButton2->setText(u"Sair"_s);
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    SpeedButton2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SpeedButton2->setAutoRaise(true);
    SpeedButton2->setMinimumWidth(56);
    row->addWidget(SpeedButton2);

    // activated fires only on a user's choice, not on setCurrentIndex, so FormShow and clearMonth
    // change these combos without running the handlers.
    connect(ComboBox2, &QComboBox::activated, this, [this] { runGuarded([this] { ComboBox2Change(); }); });
    connect(cbMesRef, &QComboBox::activated, this, [this] { runGuarded([this] { cbMesRefChange(); }); });
    // toggled also fires on setChecked from code, so cheClick also runs when FormShow restores a
    // flag that differs from the current one.
    connect(che, &QCheckBox::toggled, this, [this] { runGuarded([this] { cheClick(); }); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { runGuarded([this] { SpeedButton1Click(); }); });
    connect(btnconsultaPre, &QToolButton::clicked, this, [this] { runGuarded([this] { btnconsultaPreClick(); }); });
}

void FrmPrincipalCV::buildBook()
{
    // Each page is a scroll area named after its page, which lets findChild locate a page by that
    // name. The boxes come from design(), every designed row without the year rules, so FormShow
    // has a box for every row it may show.
    book = named(new QStackedWidget(this), u"book"_s);
    QHash<QString, QVBoxLayout *> pageLayouts;
    for (const QString &page : DispatchTable::pages()) {
        auto *scroll = named(new QScrollArea(book), page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto *panel = new QWidget(scroll);
        auto *boxes = new QVBoxLayout(panel);
        boxes->setContentsMargins(16, 8, 16, 8);
        boxes->setSpacing(1);
        scroll->setWidget(panel);
        book->addWidget(scroll);
        pageLayouts.insert(page, boxes);
    }
    for (const DispatchRow &row : DispatchTable::design()) {
        QVBoxLayout *boxes = pageLayouts.value(row.page);
        // The box belongs to its page's panel. Its name is the row's check box name, which is also
        // the key that checkBox() and CheckBoxClick use.
        auto *box = named(new QCheckBox(row.caption, boxes->parentWidget()), row.checkBox);
        box->setEnabled(row.action != LaunchAction::Disabled);
        box->setCursor(Qt::PointingHandCursor);
        boxes->addWidget(box);
        m_checkBoxes.insert(row.checkBox, box);
        const QString name = row.checkBox;
        // Only the name is captured, so each click looks up the row for the current fiscal year
        // rather than the designed row.
        connect(box, &QCheckBox::clicked, this, [this, name] { runGuarded([this, name] { CheckBoxClick(name); }); });
        if (!row.popup.isEmpty()) {
            // Rows that name the same popup share one menu, and the menu records which box opened
            // it in its "checkBox" property, read when an action runs.
            QMenu *menu = popupMenu(row.popup);
            box->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(box, &QWidget::customContextMenuRequested, this, [box, menu](const QPoint &pos) {
                menu->setProperty("checkBox", box->objectName());
                menu->popup(box->mapToGlobal(pos));
            });
        }
    }
    // The final stretch keeps the boxes packed at the top of each page.
    for (QVBoxLayout *boxes : std::as_const(pageLayouts))
        boxes->addStretch(1);
}

// Menus are cached by popup name, so each popup is built once however many rows use it. Both
// actions are enabled only while a layoutCommand is set, which is checked each time the menu
// opens. A command gets the popup name, the box that opened the menu and whether it restores.
QMenu *FrmPrincipalCV::popupMenu(const QString &name)
{
    if (QMenu *menu = m_popups.value(name))
        return menu;
    auto *menu = named(new QMenu(this), name);
    QAction *alterar = menu->addAction(u"Alterar Layout do Relatório"_s);
    menu->addSeparator();
    QAction *restaurar = menu->addAction(u"Restaurar Layout Inicial"_s);
    // The action names come from the popup table's year-0 entry, when one exists; otherwise they
    // stay unnamed.
    if (const auto popup = LayoutPopupTable::find(name, 0)) {
        alterar->setObjectName(popup->alterarItem);
        restaurar->setObjectName(popup->restaurarItem);
    }
    connect(menu, &QMenu::aboutToShow, this, [this, alterar, restaurar] {
        alterar->setEnabled(bool(layoutCommand));
        restaurar->setEnabled(bool(layoutCommand));
    });
    auto command = [this, menu, name](bool restore) {
        // Capturing by reference is fine here because runGuarded runs the work before the command
        // returns.
        runGuarded([&] {
            if (layoutCommand)
                layoutCommand(name, menu->property("checkBox").toString(), restore);
        });
    };
    connect(alterar, &QAction::triggered, this, [command] { command(false); });
    connect(restaurar, &QAction::triggered, this, [command] { command(true); });
    m_popups.insert(name, menu);
    return menu;
}

FrmPrincipalCV::~FrmPrincipalCV()
{
    // Saves the reserve flag even when the window closes through an error path, since FormDestroy
    // runs guarded.
    runGuarded([this] { FormDestroy(); });
    if (g_instance == this)
        g_instance = nullptr;
}

FrmPrincipalCV *FrmPrincipalCV::instance()
{
    return g_instance;
}

QString FrmPrincipalCV::defaultCaption()
{
    return u"Tribunal de Contas do Estado de Corvália"_s;
}

QString FrmPrincipalCV::courtSite()
{
    return u"https://www.tce.cv.gov.br/"_s;
}

QString FrmPrincipalCV::statusPanel(int index) const
{
    // index 0 is the fiscal year, 1 the clock and 2 the user.
    return m_panels[index]->text();
}

int FrmPrincipalCV::referenceMonth() const
{
    // Returns 1 to 12, or 0 while no month is chosen.
    return cbMesRef->currentIndex() + 1;
}

QCheckBox *FrmPrincipalCV::checkBox(const QString &name) const
{
    return m_checkBoxes.value(name);
}

QString FrmPrincipalCV::currentPage() const
{
    // The object name of the page shown, which is a DispatchTable page name, or empty when the
    // book has no page.
    return book->currentWidget() ? book->currentWidget()->objectName() : QString();
}

void FrmPrincipalCV::FormCreate()
{
    // Installed before anything else, so errors in the rest of the start-up are already handled.
    ErrorHandler::install();
    runGuarded([this] {
        const QFileInfo program(QDir(programDirectory()).filePath(QString::fromLatin1(kProgramFile)));
        // The title changes only when the program file exists in the program directory. It then
        // shows the file's date as dd/MM/yyyy, its long-format time and the build info.
        if (program.exists()) {
            const QLocale locale;
            const QDateTime stamp = program.lastModified();
            setWindowTitle(u"VORP 8.0 - MODULO TCE-CV - Atualizado dia "_s +
                           stamp.date().toString(u"dd/MM/yyyy"_s) + QLatin1Char(' ') +
                           locale.toString(stamp.time(), QLocale::LongFormat) + u" (Versão "_s +
                           GetBuildInfo() + QLatin1Char(')'));
        }
        m_panels[2]->setText(u"Usuário: "_s + m_userName);
        // Filled at once, so the clock panel is not empty during the first second.
        Timer1Timer();
        Timer1->start();

        // The connection must exist before installProcedures and the cadcli query below.
        dm().ensureConnected();
        installProcedures();
        MESES = tcecv::frame::MESES();

        tcecv::db::Query qrCliente(dm().Conexao());
        qrCliente.exec(u"select * from cadcli"_s);
        // Only the first cadcli row counts. Its MEXER, trimmed, gives the year as a number and its
        // first four characters as text, so "2007" gives 2007 and "2007". With no row both keep
        // their earlier values.
        if (qrCliente.next()) {
            const QString mexer = qrCliente.value(u"MEXER"_s).toString().trimmed();
            AnoExercicio = mexer.toInt();
            AnoExercicioTexto = mexer.left(4);
            m_panels[0]->setText(u"Exercício: "_s + mexer);
        }
        qrCliente.close();
    });
}

void FrmPrincipalCV::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormShow runs on the first show only; later shows after hiding or minimizing leave the state
    // alone.
    if (!m_shown)
        runGuarded([this] { FormShow(); });
}

void FrmPrincipalCV::FormShow()
{
    m_shown = true;
    const QSignalBlocker quiet(ComboBox2); // the page is set here, not through ComboBox2Change
    ComboBox2->clear();
    ComboBox2->addItems(DispatchTable::instructionCaptions(AnoExercicio));
    // forYear applies the fiscal year's rules. Rows whose box does not exist in this window are
    // skipped, and hidden boxes stay in their layouts.
    for (const DispatchRow &row : DispatchTable::forYear(AnoExercicio))
        if (QCheckBox *box = checkBox(row.checkBox))
            box->setHidden(!row.visible);
    ComboBox2->setCurrentIndex(0);
    // The page is set directly to LC101 instead of being looked up for item 0.
    book->setCurrentWidget(book->findChild<QWidget *>(u"LC101"_s));

    const QString ini = zurozurIniPath();
    if (QFileInfo::exists(ini)) {
        che->setChecked(ReserveFlagFile::read(ini));
        // setChecked reaches cheClick through toggled only when the value changes, so this call
        // covers a stored flag equal to the default.
        cheClick();
    }
}

void FrmPrincipalCV::FormDestroy()
{
    // Written on every close, creating the file when it did not exist.
    ReserveFlagFile::write(zurozurIniPath(), che->isChecked());
}

void FrmPrincipalCV::Timer1Timer()
{
    const QLocale locale;
    const QDateTime now = QDateTime::currentDateTime();
    // For example, a long date, " - " and "9:05:07 "; the hour has no leading zero.
    m_panels[1]->setText(locale.toString(now.date(), QLocale::LongFormat) + u" - "_s +
                         now.time().toString(u"h:mm:ss "_s));
}

void FrmPrincipalCV::cheClick()
{
    // Unchecked shows "Não Entra nos Anexos" in red, checked shows "Entra nos Anexos" in black.
    che->setText(che->isChecked() ? u"Entra nos Anexos"_s : u"Não Entra nos Anexos"_s);
    QPalette p = che->palette();
    p.setColor(QPalette::WindowText, che->isChecked() ? QColor(Qt::black) : QColor(Qt::red));
    che->setPalette(p);
}

void FrmPrincipalCV::ComboBox2Change()
{
    // The year is read again from cadcli instead of using AnoExercicio; with no row it is 0, and
    // the page comes from the item index and that year.
    auto &q = dm().qrAtualiza();
    q.close();
    q.exec(u"select mexer from cadcli"_s);
    const int y = q.next() ? q.value(0).toString().trimmed().toInt() : 0;
    q.close();
    const QString page = DispatchTable::instructionPage(ComboBox2->currentIndex(), y);
    book->setCurrentWidget(book->findChild<QWidget *>(page));
}

void FrmPrincipalCV::clearMonth()
{
    // Nothing reacts to the reset to no month; a later month choice runs the checks again.
    const QSignalBlocker quiet(cbMesRef);
    cbMesRef->setCurrentIndex(-1);
}

int FrmPrincipalCV::apportionmentQuestion(const QString &problem)
{
    // The result is the chosen button's index: 0 is "Vou efetuar!" and 1 is "Já efetuei!". The
    // callers go on with the checks when the result is negative.
    return appDialogs().choose(u"TCE - CV"_s, problem, {u"&Vou efetuar!"_s, u"&Já efetuei!"_s}, 0,
                               Dialogs::Icon::Information);
}

void FrmPrincipalCV::cbMesRefChange()
{
    // With no month chosen (0) there is nothing to check.
    const int month = referenceMonth();
    if (month < 1)
        return;
    // The checks read a whole month of payments: off the window's thread, the questions on it.
    auto inBackground = [this](const QString &stage, const std::function<void()> &work) {
        tcecv::frame::BackgroundWork::Options options;
        options.title = u"Verificação do mês"_s;
        options.firstStage = stage;
        // The results set inside work are read right after run returns.
        tcecv::frame::BackgroundWork::run(this, &dm().Conexao(), options, [&](tcecv::frame::AnnexProgress &) { work(); });
    };
    auto warnAlreadyDone = [](const QString &number) {
        appDialogs().warning(kAtencao, u"Se o Rateio já foi efetuado. Então verifique um possível problema com a "
                                       u"ORDEM DE PAGAMENTO N."_s + number + u"!"_s);
    };
    try {
        QString y;
        std::optional<QString> ordpg;
        tcecv::frame::Period period;
        inBackground(u"Verificando os pagamentos do mês sem rateio"_s, [&] {
            tcecv::db::Query qrCliente(dm().Conexao());
            qrCliente.exec(u"select * from cadcli"_s);
            // The first four characters of MEXER, untrimmed here, or empty when cadcli has no row;
            // the month's period is built from this text.
            y = qrCliente.next() ? qrCliente.value(u"MEXER"_s).toString().left(4) : QString();
            qrCliente.close();
            // The payments of 1 January are the opening entries, not the month's payments.
            period = tcecv::frame::periodOfMonth(month, y, tcecv::frame::JanuaryStart::SecondDay);
            ordpg = ApportionmentCheck::paymentWithoutApportionment(dm().qrAtualiza(), period.inicio, period.fim);
        });
        // Kept for the annex 24 entry, which sends this year text.
        AnoExercicioTexto = y;
        if (ordpg) {
            const int answer = apportionmentQuestion(
                u"Foram encontrados alguns pagamentos sem especificação do empenho!\n"_s + kRateioMenu);
            // Either answer clears the month, so no month stays chosen with payments left
            // unapportioned. "Já efetuei!" also names the payment order found.
            if (answer >= 0) {
                clearMonth();
                if (answer == 1)
                    warnAlreadyDone(*ordpg);
                return;
            }
        }
        std::optional<QString> nempg;
        // Runs only when the first check found nothing, or when its question gave a negative
        // result.
        inBackground(u"Verificando as diferenças de rateio do mês"_s, [&] {
            nempg = ApportionmentCheck::apportionmentDifference(dm().qrAtualiza(), period.inicio, period.fim);
        });
        if (nempg) {
            const int answer = apportionmentQuestion(
                u"Foram encontrados alguns Empenhos com problemas no rateio de pagamento!\n"_s + kRateioMenu);
            if (answer >= 0) {
                clearMonth();
                if (answer == 1)
                    warnAlreadyDone(*nempg);
            }
        }
    } catch (const tcecv::report::RunCancelled &) {
        // An unchecked month is not chosen.
        clearMonth();
        statusBar()->showMessage(u"Verificação do mês cancelada."_s, 5000);
    }
}

bool FrmPrincipalCV::MES_OK(bool dropDown)
{
    // A month from 1 to 12 passes. Otherwise the user is told to choose one, and with dropDown the
    // month list opens when it is visible.
    if (referenceMonth() >= 1)
        return true;
    appDialogs().information(kAtencao, u"Escolha o Mês Referente !"_s);
    if (dropDown && cbMesRef->isVisible())
        cbMesRef->showPopup();
    return false;
}

bool FrmPrincipalCV::monthCheck(MonthCheck kind)
{
    // Full and Message both require a month; only Full also opens the list. An unlisted value
    // refuses the launch.
    switch (kind) {
    case MonthCheck::None:
        return true;
    case MonthCheck::Full:
        return MES_OK(true);
    case MonthCheck::Message:
        return MES_OK(false);
    }
    return false;
}

bool FrmPrincipalCV::annualQuestion(AnnualQuestion kind)
{
    using A = Dialogs::Answer;
    const QString lc101 = u"Este Relatório é Anual, Deseja Gera-lo Mesmo Assim?"_s;
    // Only a Yes lets the report go on. Lc101 and Lc101Annex13 ask the same text, the first with
    // No as the default and the second with Yes; In017 uses other words and no icon.
    switch (kind) {
    case AnnualQuestion::None:
        return true;
    case AnnualQuestion::Lc101:
        return appDialogs().question(u"ATENÇÃO"_s, lc101, A::No, Dialogs::Icon::Question) == A::Yes;
    case AnnualQuestion::Lc101Annex13:
        return appDialogs().question(u"ATENÇÃO"_s, lc101, A::Yes, Dialogs::Icon::Question) == A::Yes;
    case AnnualQuestion::In017:
        return appDialogs().question(kAtencao, u"Esse relatório é anual. Deseja calcular mesmo assim?"_s, A::No,
                                     Dialogs::Icon::None) == A::Yes;
    }
    return false;
}

bool FrmPrincipalCV::PEDE_OBSERVACAO(const QString &ins, const QString &anexo)
{
    // With no prompt installed the launch goes on.
    return m_observationPrompt ? m_observationPrompt(ins, anexo) : true;
}

void FrmPrincipalCV::CheckBoxClick(const QString &checkBox)
{
    // A click during a background run does nothing, not even a message.
    if (tcecv::frame::BackgroundWork::active())
        return; // one launch at a time: the run going on owns the connection
    // A box whose row the year's rules remove does nothing.
    const std::optional<DispatchRow> row = DispatchTable::find(checkBox, AnoExercicio);
    if (!row)
        return;
    switch (row->action) {
    case LaunchAction::Disabled:
        return;
    case LaunchAction::Notice:
        appDialogs().message(row->noticeIcon ? Dialogs::Icon::Information : Dialogs::Icon::None, kAtencao,
                             row->notice);
        return;
    case LaunchAction::ManualEntry:
        // Needs both the installed education callback and the row's month rule.
        if (manualEntry.education0809 && monthCheck(row->monthCheck))
            openEducationManualEntry();
        return;
    case LaunchAction::Annex:
    case LaunchAction::ModalAnnex:
    case LaunchAction::Annex24:
        runAnnex(*row);
        return;
    }
}

void FrmPrincipalCV::runAnnex(const DispatchRow &row)
{
    // The order is form availability, month rule, annual question, annex 24 entry, observation,
    // launch, and any refusal stops the launch before the launcher is called.
    if (!m_launcher || !m_launcher->hasForm(row)) {
        // Said at once, so a click on an annex of a later version is not mistaken for a fault.
        appDialogs().information(kAtencao, u"Este anexo ainda não está disponível nesta versão."_s);
        return;
    }
    if (!monthCheck(row.monthCheck))
        return;
    const int month = referenceMonth();
    // Asked only when the month is not December: month 12 runs at once, while month 3 needs the
    // answer Yes.
    if (row.annual != AnnualQuestion::None && month != 12 && !annualQuestion(row.annual))
        return;
    if (row.action == LaunchAction::Annex24 && manualEntry.annex24) {
        const bool edit = appDialogs().question(u"ATENÇÃO"_s, u"Deseja editar as informações?"_s,
                                                Dialogs::Answer::No) == Dialogs::Answer::Yes;
        // The entry gets the group, the code, "24", the fiscal year text and the month, for
        // example "3". A false return stops the launch.
        if (!manualEntry.annex24(edit, {edVingrupo->text(), edVinCodigo->text(), u"24"_s, AnoExercicioTexto,
                                        QString::number(month)}))
            return;
    }
    // Modal annexes skip the observation prompt.
    if (row.action != LaunchAction::ModalAnnex && row.observation
        && !PEDE_OBSERVACAO(row.observation->ins, row.observation->anexo))
        return;
    try {
        m_launcher->launch(row, month);
    } catch (const tcecv::report::RunCancelled &) {
        statusBar()->showMessage(u"Relatório cancelado."_s, 5000);
    }
}

void FrmPrincipalCV::openEducationManualEntry()
{
    const int choice = appDialogs().choose(u"Escolha o Anexo!"_s, u"Qual o Anexo ?"_s,
                                           {u"&Cancelar"_s, u"Anexo 0&8"_s, u"Anexo 0&9"_s}, 0,
                                           Dialogs::Icon::Question);
    // Cancel (0) or a closed dialog returns; 1 sends "8" and 2 sends "9".
    if (choice != 1 && choice != 2)
        return;
    // The year goes as its number in text, such as "2007", and the month as "3", or "0" when none
    // is chosen.
    manualEntry.education0809(choice == 1 ? u"8"_s : u"9"_s, QString::number(AnoExercicio),
                              QString::number(referenceMonth()));
}

void FrmPrincipalCV::SpeedButton1Click()
{
    // The default answer is No, so Enter alone does not quit.
    if (appDialogs().question(u"Sair?"_s, u"Sair do TCE-CV?"_s, Dialogs::Answer::No) == Dialogs::Answer::Yes)
        close();
}

void FrmPrincipalCV::Image1Click()
{
    QDesktopServices::openUrl(QUrl(courtSite()));
}

void FrmPrincipalCV::edVingrupoExit()
{
    const QString text = edVingrupo->text();
    // An empty group clears its name and is not looked up.
    if (text.isEmpty()) {
        LGRUPO->clear();
        return;
    }
    if (const auto name = VinculoLookup::groupName(dm().qrAtualiza(), text)) {
        LGRUPO->setText(*name);
        return;
    }
    // The name of a group typed before must not stay beside one that does not exist.
    LGRUPO->clear();
    // The status message stays for kLookupMessageMs, then the notice is shown and the search
    // dialog opens, so a valid pair can be picked.
    statusBar()->showMessage(u"Grupo de vínculo %1 não encontrado."_s.arg(text), kLookupMessageMs);
    appDialogs().message(Dialogs::Icon::None, kAtencao, VinculoLookup::noGroupMessage(text));
    btnconsultaPreClick();
}

void FrmPrincipalCV::edVinCodigoExit()
{
    const QString code = edVinCodigo->text();
    if (code.isEmpty()) {
        LCODIGO->clear();
        return;
    }
    const QString group = edVingrupo->text();
    // The code is looked up in the typed group, which may be empty; the message then leaves the
    // group out.
    if (const auto name = VinculoLookup::codeName(dm().qrAtualiza(), group, code)) {
        LCODIGO->setText(*name);
        return;
    }
    LCODIGO->clear();
    statusBar()->showMessage(group.isEmpty() ? u"Código de vínculo %1 não encontrado."_s.arg(code)
                                             : u"Código de vínculo %1 não encontrado no grupo %2."_s.arg(code, group),
                             kLookupMessageMs);
    appDialogs().message(Dialogs::Icon::None, kAtencao, VinculoLookup::noCodeMessage(group, code));
    btnconsultaPreClick();
}

int FrmPrincipalCV::execDialog(QDialog &dialog)
{
    // Every modal run of the search dialog goes through this one call.
    return dialog.exec();
}

void FrmPrincipalCV::btnconsultaPreClick()
{
    FrmPesquisaVinculo dialog(this);
    // Only an accepted choice fills the edits and both name labels from the chosen record. A
    // cancel leaves them as they were, and the focus returns to the group either way.
    if (execDialog(dialog) == QDialog::Accepted) {
        edVingrupo->setText(dialog.currentValue(u"vingrupo"_s));
        edVinCodigo->setText(dialog.currentValue(u"vincodigo"_s));
        LGRUPO->setText(dialog.currentValue(u"vinGRUPONOME"_s));
        LCODIGO->setText(dialog.currentValue(u"vinCODIGONOME"_s));
    }
    edVingrupo->setFocus();
}

void FrmPrincipalCV::keyPressEvent(QKeyEvent *event)
{
    // Keys that the controls leave unhandled reach the window too; only the window's own count.
    QWidget *focus = QApplication::focusWidget();
    // StrongFocus, set in the constructor, lets the window itself hold the focus; Esc from a
    // control does not close the window.
    if (event->key() == Qt::Key_Escape && (!focus || focus == this)) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool FrmPrincipalCV::eventFilter(QObject *watched, QEvent *event)
{
    // The release is consumed, so the label does nothing else with it.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        runGuarded([this] { Image1Click(); });
        return true;
    }
    if (watched == edVingrupo || watched == edVinCodigo) {
        if (event->type() == QEvent::KeyPress) { // editinicioKeyDown
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Enter, Return and Down move to the next control and Up to the previous one;
            // consuming the key keeps the edit from acting on it.
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
                focusNextChild();
                return true;
            }
            if (key == Qt::Key_Up) {
                focusPreviousChild();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            // Leaving the field for another control of this window; a dialog or another window
            // taking the focus is not an exit.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A focus loss for another reason, such as Tab or a click on another control, runs
            // that field's look-up.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == edVingrupo)
                    runGuarded([this] { edVingrupoExit(); });
                else
                    runGuarded([this] { edVinCodigoExit(); });
            }
        }
    }
    // Every other event, including other keys of the edits, goes on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tcecv::app
