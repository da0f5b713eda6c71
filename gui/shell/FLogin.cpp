/*
 * The login window. On first show it connects the data module, showing a modal busy dialog while
 * the schema is built, and starts a 10 ms timer that keeps the network and database panels
 * current. login checks the credentials through Login::logIn, records the user in FMenu and
 * Session, runs the PELKAT reclassification on the first login of the day, and then shows FMenu.
 * When FMenu hides for logout it emits closedForLogout, and logout releases the user and clears
 * the fields. sessionTakenOver closes every window when the data module reports that this user's
 * session lock was lost.
 */
#include "gui/shell/FLogin.h"

#include "core/Clock.h"
#include "core/history/History.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/shell/Login.h"
#include "core/shell/Pelkat.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/shell/FMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QProgressDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

namespace {

// Texts shown by login, one for each outcome that is not a successful login, plus the connection
// failure.
const QString kWrongPassword = QStringLiteral("Maaf...Username atau Password anda salah!");
const QString kAlreadyActive = QStringLiteral("User ini sedang aktif!");
const QString kNoConnection = QStringLiteral("Network atau Database tidak Connect!");
const QString kNoUserName = QStringLiteral("Maaf...Username harus diisi!");

// A centred, sunken label used as one panel of the status bars.
QLabel *panel()
{
    auto *label = new QLabel;
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

// Each panel gets stretch 1, so the panels share the bar's width equally.
QStatusBar *statusBar(std::initializer_list<QLabel *> panels)
{
    auto *bar = new QStatusBar;
    bar->setSizeGripEnabled(false);
    for (QLabel *p : panels)
        bar->addWidget(p, 1);
    return bar;
}

// The status panels are refreshed every 10 ms; writing only on a change avoids a relayout and
// repaint on each tick.
void setIfChanged(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

}

FLogin::FLogin(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FLogin"));
    setWindowTitle(QStringLiteral("Sistem Informasi Gereja - TARVIK"));
    // Has a title bar and close button only, without minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto *banner = new QWidget;
    banner->setObjectName(QStringLiteral("Banner"));
    banner->setAttribute(Qt::WA_StyledBackground);
    banner->setStyleSheet(QStringLiteral("#Banner { background: #1f3a68 } QLabel { color: white }"));
    auto *heading = new QLabel(QStringLiteral("AKSES MASUK"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    heading->setFont(big);
    auto *bannerLayout = new QVBoxLayout(banner);
    bannerLayout->setContentsMargins(28, 48, 28, 40);
    bannerLayout->addWidget(heading);
    bannerLayout->addWidget(new QLabel(QStringLiteral("Sistem Informasi Manajemen Dolvessa")));
    bannerLayout->addWidget(new QLabel(QStringLiteral("9.2.20 Online")));

    m_username = new QLineEdit;
    m_username->setObjectName(QStringLiteral("Username"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));   // "*"
    connect(m_password, &QLineEdit::returnPressed, this, &FLogin::login);

    // The Enter-to-login behaviour comes only from returnPressed on the password field.
    m_ok = button(QStringLiteral("OK"));   // not a default button: Enter in "Username" does nothing
    m_close = button(QStringLiteral("Close"));
    // flat picture buttons, their captions as hints
    m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_close->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Both buttons share the look: flat, at least 90 px wide, with their caption moved to a
    // tooltip.
    for (QPushButton *b : {m_ok, m_close}) {
        b->setToolTip(b->text());
        b->setFlat(true);
        b->setMinimumWidth(90);
    }
    connect(m_ok, &QPushButton::clicked, this, &FLogin::login);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    m_gauge = new QProgressBar;
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setTextVisible(false);
    m_gauge->hide();

    m_network = panel();
    m_network->setObjectName(QStringLiteral("StatusNetwork"));
    m_database = panel();
    m_database->setObjectName(QStringLiteral("StatusDatabase"));
    m_church = panel();
    m_church->setObjectName(QStringLiteral("StatusChurch"));

    auto *form = new QFormLayout;
    form->setContentsMargins(40, 0, 40, 0);
    form->setVerticalSpacing(12);
    form->addRow(QStringLiteral("Username"), m_username);
    form->addRow(QStringLiteral("Password"), m_password);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(40, 0, 40, 0);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    auto *gaugeRow = new QHBoxLayout;
    gaugeRow->setContentsMargins(24, 0, 24, 0);
    gaugeRow->addWidget(m_gauge);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(banner);
    layout->addStretch();
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addStretch();
    layout->addLayout(gaugeRow);
    // Network and database share the first status bar. Spacing is set to 0 before the church bar,
    // so the two bars sit flush.
    layout->addWidget(statusBar({m_network, m_database}));
    layout->setSpacing(0);
    layout->addWidget(statusBar({m_church}));

    // Quitting the program while a user is logged in closes the main window, which
    // logs out: the user name is not left locked.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [] {
        if (FMenu *menu = Windows::get<FMenu>(); menu && menu->isVisible())
            menu->close();
    });

    m_statusTimer = new QTimer(this);
    // At 10 ms the panels react almost at once; networkPresent caches its answer, so the interface
    // scan does not run at this rate.
    m_statusTimer->setInterval(10);
    connect(m_statusTimer, &QTimer::timeout, this, &FLogin::refreshStatus);
    // The window has a fixed size; only setGaugeVisible changes its height, between kHeight and
    // kHeightWithGauge.
    setFixedSize(420, kHeight);
}

void FLogin::showEvent(QShowEvent *event)
{
    FormWindow::showEvent(event);
    // Activated once, when first shown: coming back from the main window or a box is no
    // new activation.
    if (!m_activated) {
        m_activated = true;
        // The window is centred on the available area of its screen before activate runs, so the
        // busy dialog appears over it.
        if (const QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
        activate();
    }
}

void FLogin::activate()
{
    // Queued, so the takeover is handled after the statement that noticed it has returned. Unique,
    // so a repeated activate never connects the handler twice.
    connect(&DM(), &DataModule::sessionLockLost, this, &FLogin::sessionTakenOver,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // Building the schema, or bringing an old database over, takes a while: a busy bar says
    // what is being done, and nothing else can be clicked meanwhile.
    std::unique_ptr<QProgressDialog> progress;
    // The dialog is created lazily on the first stage report, so a database that needs no schema
    // work shows no dialog. It has no cancel button, a 0..0 busy range and application modality,
    // so no other window can be clicked meanwhile.
    DM().setSchemaProgress([&](const QString &stage) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(stage, QString(), 0, 0, this);
            progress->setWindowTitle(QStringLiteral("TARVIK"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->setMinimumWidth(420);
        }
        progress->setLabelText(stage);
        progress->show();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    const bool connected = DM().connectDatabase();   // a lost connection shows in the status bar; statements retry
    // The callback is cleared before the local dialog it captures by reference goes out of scope,
    // so it cannot run on a dangling reference.
    DM().setSchemaProgress({});
    progress.reset();
    // A schema error is reported only when the connection failed. Otherwise, a backup path means
    // an old database was converted, and the user is told where the copy is.
    if (!connected && !DM().schemaError().isEmpty())
        MessageBox::error(DM().schemaError());
    else if (!DM().schemaBackupMade().isEmpty())
        MessageBox::information(QStringLiteral("Database program lama telah dipindahkan ke TARVIK: setiap data tersalin, "
                                               "sandi dan PIN disimpan sebagai hash.\nCadangan database sebelum "
                                               "pembaruan: %1").arg(DM().schemaBackupMade()));
    // Clears the fields, starts the status timer and shows the church name.
    resetWindow();
}

void FLogin::closeEvent(QCloseEvent *event)
{
    // Stops the 10 ms refresh before the window closes.
    m_statusTimer->stop();
    FormWindow::closeEvent(event);
}

void FLogin::keyPressEvent(QKeyEvent *event)
{
    // Escape would only hide the program's main window and leave the program running.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    FormWindow::keyPressEvent(event);
}

void FLogin::resetWindow()
{
    // Used both on first activation and after each refused login, so every attempt starts with
    // empty fields and focus on the user name.
    m_username->clear();
    m_password->clear();
    m_username->setFocus();
    m_statusTimer->start();
    refreshStatus();
    // A database that failed its schema check is not queried here again, which avoids a second
    // error for the same cause.
    if (!DM().schemaError().isEmpty())
        return;   // said once already, when the window first opened
    Action::run([this] {
        Query q(DM());
        q.add(QStringLiteral("select nama_gereja from gereja"));
        q.open();
        // Reads nama_gereja from the gereja table and puts it in the bottom status panel.
        m_church->setText(q.str(QStringLiteral("nama_gereja")));
    });
}

void FLogin::refreshStatus()
{
    setIfChanged(m_network, networkPresent() ? QStringLiteral("NETWORK : CONNECT")
                                             : QStringLiteral("NETWORK : DISCONNECT"));
    setIfChanged(m_database, DM().isConnected() ? QStringLiteral("DATABASE : CONNECT")
                                                : QStringLiteral("DATABASE : DISCONNECT"));
}

// Any interface that is up, is not the loopback and has a hardware address. Asked at
// most once a second: the status refresh runs every 10 ms.
bool FLogin::networkPresent()
{
    // Example: calls at 0 ms and 400 ms share one scan; a call at 1200 ms scans again and restarts
    // the clock. The cache is invalid on the first call, so the first call always scans.
    if (m_networkAge.isValid() && m_networkAge.elapsed() < 1000)
        return m_networkPresent;
    m_networkAge.start();
    m_networkPresent = false;
    for (const QNetworkInterface &nic : QNetworkInterface::allInterfaces()) {
        const auto flags = nic.flags();
        const QString address = nic.hardwareAddress();
        if (flags.testFlag(QNetworkInterface::IsUp) && !flags.testFlag(QNetworkInterface::IsLoopBack) &&
            !address.isEmpty() && address != QLatin1String("00:00:00:00:00:00")) {
            m_networkPresent = true;
            break;
        }
    }
    return m_networkPresent;
}

void FLogin::login()
{
    // Declared outside the try block, so the handler can tell whether the failure came after the
    // user was logged in.
    QString username;
    try {
        const Login::Result result = Login::logIn(DM(), m_username->text(), m_password->text());
        if (result.outcome != Login::Outcome::LoggedIn) {
            MessageBox::error(result.outcome == Login::Outcome::NoUserName      ? kNoUserName
                              : result.outcome == Login::Outcome::WrongPassword ? kWrongPassword
                                                                                : kAlreadyActive);
            // Each refusal clears both fields and restarts from the user name.
            resetWindow();
            return;
        }
        username = result.userName;
        // The main window and the session both learn the name before any further step, so the
        // PELKAT run and everything after it run as this user.
        Windows::get<FMenu>()->setUserName(username);
        Session::setUserName(username);

        // Asked with today's date, so the reclassification runs on the first login of each day and
        // is skipped on later ones.
        if (Login::firstLoginOf(DM(), Clock::today())) {
            MessageBox::information(QStringLiteral("Klik OK untuk proses Update PELKAT"));
            classifyMembers();
        }
        // When History::kept returns false, the user is shown History::kNotKeptNotice.
        if (!History::kept(DM()))
            MessageBox::information(History::kNotKeptNotice);
    } catch (const std::exception &) {
        // Do not leave the user locked out by a login that did not get through. When even
        // that fails, the message below says why.
        if (!username.isEmpty()) {
            try {
                // Only attempted when logIn succeeded. A failure here is swallowed, so the message
                // below stays the one the user sees.
                Login::release(DM(), username);
            } catch (const std::exception &) {
            }
        }
        Session::setUserName({});
        // A database that answers but cannot be used says why, not that there is no connection.
        MessageBox::error(DM().schemaError().isEmpty() ? kNoConnection : DM().schemaError());
        return;
    }

    FMenu *menu = Windows::get<FMenu>();
    // Single-shot, so each login attaches exactly one logout and repeated logins do not pile up
    // handlers.
    connect(menu, &FMenu::closedForLogout, this, &FLogin::logout, Qt::SingleShotConnection);
    menu->showModal();
}

void FLogin::logout()
{
    // Runs through Action::run, and the name to release is read from the main window, where login
    // stored it.
    Action::run([] { Login::release(DM(), Windows::get<FMenu>()->userName()); });
    Session::setUserName({});
    m_username->clear();
    m_password->clear();
    m_username->setFocus();
}

// The connection broke during the session and, by the time it was made again, the user
// had logged in on another workstation: this one is logged in no more. Everything open is
// closed, which logs out (the other session's mark stays).
void FLogin::sessionTakenOver(const QString &lock)
{
    FMenu *menu = Windows::get<FMenu>();
    // Ignored unless the main window is open and the lost lock is this user's own. Signals for
    // other names, or arriving after logout, do nothing.
    if (!menu || !menu->isVisible() || lock != Login::sessionLock(menu->userName()))
        return;
    MessageBox::error(QStringLiteral("Koneksi ke database sempat terputus, dan user %1 kini sedang aktif di komputer "
                                     "lain. Sesi di komputer ini diakhiri; silakan login kembali.")
                          .arg(menu->userName()));
    // Other windows close first. The main window closes last, and its hide emits closedForLogout,
    // which runs logout.
    for (FormWindow *w : Windows::all())
        if (w != this && w != menu && w->isVisible())
            w->close();
    menu->close();
}

void FLogin::classifyMembers()
{
    try {
        // The callback drives the gauge in the login window while every member is reclassified.
        Pelkat::reclassifyAll(DM(), [this](int done, int total) {
            // The first report, with done 0, sets the maximum and grows the window to make room
            // for the gauge.
            if (done == 0) {
                m_gauge->setMaximum(total);
                setGaugeVisible(true);
            }
            m_gauge->setValue(done);
            // red up to half way, blue beyond
            const QString sheet = 2 * qint64(done) <= total ? QStringLiteral("QProgressBar::chunk { background: red }")
                                                            : QStringLiteral("QProgressBar::chunk { background: blue }");
            // Reapplying the same style sheet on every step would restyle the bar each time, so it
            // is set only when the colour changes.
            if (m_gauge->styleSheet() != sheet)
                m_gauge->setStyleSheet(sheet);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const std::exception &) {
        // The gauge is hidden before the error box, so the window is back to its normal height.
        setGaugeVisible(false);
        MessageBox::error(QStringLiteral("Query Automation Gagal!"));
        return;
    }
    setGaugeVisible(false);
}

void FLogin::setGaugeVisible(bool visible)
{
    m_gauge->setVisible(visible);
    // The width is kept and only the height changes: 518 without the gauge and 586 with it.
    setFixedSize(width(), visible ? kHeightWithGauge : kHeight);
}
