/*
 * The main window shown after login. Its menu bar, nested menus and two rows of shortcut buttons
 * are built from the MainMenu tables. Access is checked through MenuAccess when a gated menu opens
 * and when an entry or shortcut runs. activate starts the dashboard, session keeper and theme
 * blink and loads the church name and active theme. A deliberate hide stops them and emits
 * closedForLogout, which the login window uses to log the user out.
 */
#include "gui/shell/FMenu.h"

#include "core/Config.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "core/SessionKeeper.h"
#include "gui/Accelerators.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/shell/Dashboard.h"
#include "gui/shell/FGereja.h"
#include "gui/shell/FTemaTahunan.h"
#include "gui/shell/FUpdatePassword.h"
#include "gui/shell/MenuAccess.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScreen>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProcess>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSilver = QStringLiteral("silver");
const QString kNavy = QStringLiteral("navy");

// The current colour is kept in a dynamic property, since reading it back from the style sheet
// text would need parsing. blink relies on it to know which colour to switch to.
QString colourOf(const QLabel *label)
{
    return label->property("tarvikColour").toString();
}

void setColour(QLabel *label, const QString &colour)
{
    label->setProperty("tarvikColour", colour);
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour));
}

// "Entry:File|Warga Jemaat", "Menu:Sakramen", "Shortcut:Ibadah Minggu"
QString objectNameFor(const QString &kind, const QString &path)
{
    // The kind goes before the path with a colon; nested menu paths keep their | separators.
    return kind + QLatin1Char(':') + path;
}

}

FMenu::FMenu(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FMenu"));
    setWindowTitle(QStringLiteral("Sistem Informasi Gereja - TARVIK"));
    // Frameless and maximised, so the window covers the available screen area.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowMaximized);

    m_menuBar = new QMenuBar(this);
    buildMenu();

    m_dashboard = new Dashboard;
    m_keeper = new SessionKeeper(DM(), this);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFrameShape(QFrame::StyledPanel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Set as the layout's menu bar, so it stays above the header rather than taking a row of the
    // layout.
    layout->setMenuBar(m_menuBar);
    layout->addWidget(buildHeader());
    layout->addWidget(buildShortcuts());
    layout->addWidget(m_dashboard, 1);
    layout->addWidget(m_status);
    QList<QAbstractButton *> buttons = findChildren<QAbstractButton *>();
    // Buttons inside the menu bar are left out, so only the window's own buttons are marked
    // together with the menu bar.
    buttons.removeIf([this](const QAbstractButton *b) { return m_menuBar->isAncestorOf(b); });   // its own arrow
    Accelerators::markWindow(m_menuBar, buttons);

    m_blink = new QTimer(this);
    m_blink->setInterval(3000);
    connect(m_blink, &QTimer::timeout, this, &FMenu::blink);
    connect(m_dashboard, &Dashboard::refreshed, this,
            [this](const QTime &time) { m_refreshed->setText(time.toString(QStringLiteral("HH:mm:ss"))); });
}

QWidget *FMenu::buildHeader()
{
    auto *header = new QWidget;
    header->setObjectName(QStringLiteral("Header"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#Header { background: #1c2f5e } #Header QLabel { color: white }"));
    auto *title = new QLabel(QStringLiteral("SISTEM INFORMASI MANAJEMEN DOLVESSA"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    auto *version = new QLabel(QStringLiteral("tarvik 9. 2. 20 online"));
    m_refreshed = new QLabel;
    m_refreshed->setObjectName(QStringLiteral("RefreshTime"));
    auto *top = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->addWidget(title);
    titles->addWidget(version);
    top->addLayout(titles);
    top->addStretch();
    top->addWidget(m_refreshed);

    auto *strip = new QWidget;
    strip->setObjectName(QStringLiteral("HeaderStrip"));
    strip->setAttribute(Qt::WA_StyledBackground);
    // A middle tone on which both blink colours, silver and navy, stay legible.
    strip->setStyleSheet(QStringLiteral("#HeaderStrip { background: #586b94 }"));
    // The theme caption and the theme text start navy, and blink swaps both together between navy
    // and silver.
    m_themeCaption = new QLabel(QStringLiteral("Tema Tahunan :"));
    m_theme = new QLabel(QStringLiteral("-"));
    m_theme->setObjectName(QStringLiteral("ThemeText"));
    setColour(m_themeCaption, kNavy);
    setColour(m_theme, kNavy);
    // Clicking the user name changes the user's own password.
    m_userName = new QLabel;
    m_userName->setObjectName(QStringLiteral("Label4"));
    m_userName->setCursor(Qt::PointingHandCursor);
    setColour(m_userName, kSilver);
    // The filter lets hovering recolour the name and a click open the password window; see
    // eventFilter.
    m_userName->installEventFilter(this);
    auto *line = new QHBoxLayout(strip);
    line->addWidget(m_themeCaption);
    line->addWidget(m_theme, 1);
    auto *userCaption = new QLabel(QStringLiteral("Username :"));
    line->addWidget(userCaption);
    line->addWidget(m_userName);

    auto *box = new QVBoxLayout(header);
    box->addLayout(top);
    box->addWidget(strip);
    return header;
}

QWidget *FMenu::buildShortcuts()
{
    auto *bar = new QWidget;
    auto *grid = new QGridLayout(bar);
    // Rounded-up half of the count, giving two rows. Example: 9 shortcuts give 5 per row, and the
    // 8th button, at index 7, goes to row 1, column 2.
    const int perRow = (MainMenu::shortcuts().size() + 1) / 2;
    int at = 0;
    for (const MainMenu::Shortcut &s : MainMenu::shortcuts()) {
        auto *button = new QToolButton;
        button->setObjectName(objectNameFor(QStringLiteral("Shortcut"), s.hint));
        button->setText(s.hint);
        button->setToolTip(s.hint);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        button->setMinimumHeight(30);
        // The shortcut is copied into the lambda, so the button does not depend on the loop
        // variable.
        connect(button, &QToolButton::clicked, this, Action::guarded([this, s] { shortcut(s); }));
        grid->addWidget(button, at / perRow, at % perRow);
        ++at;
    }
    return bar;
}

QMenu *FMenu::menuFor(const QString &path)
{
    // Each path gets exactly one QMenu. Repeated lookups, and entries sharing a parent, reuse the
    // stored one.
    if (QMenu *known = m_menus.value(path))
        return known;
    const int cut = path.lastIndexOf(QLatin1Char('|'));
    const QString title = path.mid(cut + 1);
    // Example: "File|Warga Jemaat" cuts at the bar and takes the title "Warga Jemaat". Its parent
    // "File" has no bar, so it is added to the menu bar itself. Parents are created before their
    // children through the recursion.
    QMenu *menu = cut < 0 ? m_menuBar->addMenu(title) : menuFor(path.left(cut))->addMenu(title);
    menu->setObjectName(objectNameFor(QStringLiteral("Menu"), path));
    m_menus.insert(path, menu);
    return menu;
}

void FMenu::buildMenu()
{
    // The top-level menus are created first, so the menu bar's order follows topLevel() and not
    // the order of the entries.
    for (const QString &top : MainMenu::topLevel())
        menuFor(top)->menuAction()->setEnabled(!MainMenu::disabledTopLevel().contains(top));
    for (const MainMenu::Entry &e : MainMenu::entries()) {
        const int cut = e.path.lastIndexOf(QLatin1Char('|'));
        QMenu *menu = menuFor(e.path.left(cut));
        if (e.separatorBefore)
            menu->addSeparator();
        QAction *action = menu->addAction(e.path.mid(cut + 1));
        action->setObjectName(objectNameFor(QStringLiteral("Entry"), e.path));
        // Disabled entries are still connected, and enter also refuses them, so triggering them by
        // other means does nothing.
        action->setEnabled(!e.disabled);
        connect(action, &QAction::triggered, this, Action::guarded([this, &e] { enter(e); }));
    }
    for (const MainMenu::Gate &g : MainMenu::gates())
        guard(menuFor(g.path), g.check);
}

// A refused menu closes again as soon as it opens, then the message shows.
void FMenu::guard(QMenu *menu, const QString &key)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu, key] {
        // Stays false if the check throws, so a failed check is treated as a refusal.
        bool allowed = false;
        bool answered = false;   // a failed check has shown its error box already
        Action::run([&] {
            allowed = MenuAccess::allowed(userName(), key);
            answered = true;
        });
        if (allowed)
            return;
        // The close is deferred to the next event-loop pass, after the menu has finished opening.
        // The refusal message shows only when the check actually answered, not after an error box.
        QTimer::singleShot(0, menu, [menu, answered] {
            menu->close();
            if (answered)
                MenuAccess::refuse();
        });
    });
}

void FMenu::enter(const MainMenu::Entry &e)
{
    // Checks run in order: disabled, then the entry's access key, then, for photo entries, that a
    // default photo exists. Each one that fails stops here.
    if (e.disabled)
        return;
    if (!e.check.isEmpty() && !MenuAccess::check(userName(), e.check))
        return;
    if (e.photo && !MenuAccess::defaultPhotoExists())
        return;
    switch (e.act) {
    case MainMenu::Act::Open:
        // A known window opens modally. An unknown name is logged when MainMenu::notBuiltYet does
        // not list it, and either way the user sees the same not-available message.
        if (FormWindow *w = Windows::byName(e.window)) {
            w->showModal();
            break;
        }
        // A window missing by mistake tells the user the same as a planned one, never nothing.
        if (!MainMenu::notBuiltYet().contains(e.window))
            qWarning("menu entry %s opens %s, which was not created", qPrintable(e.path), qPrintable(e.window));
        MessageBox::error(MainMenu::notAvailable());
        break;
    case MainMenu::Act::Automation:
        startAutomation();
        break;
    case MainMenu::Act::Logout:
        // Closing hides the window without the spontaneous flag, so hideEvent emits
        // closedForLogout.
        close();
        break;
    case MainMenu::Act::None:
        break;
    }
}

void FMenu::shortcut(const MainMenu::Shortcut &button)
{
    // A shortcut checks its own key, and enter then applies the entry's checks as well, so both
    // must pass.
    if (!button.check.isEmpty() && !MenuAccess::check(userName(), button.check))
        return;
    if (const MainMenu::Entry *e = MainMenu::find(button.entry)) {
        enter(*e);
        return;
    }
    // A shortcut naming no entry is logged and shows the same not-available message as a missing
    // window.
    qWarning("shortcut %s acts as %s, which is no menu entry", qPrintable(button.hint), qPrintable(button.entry));
    MessageBox::error(MainMenu::notAvailable());
}

// The outside program named in koneksi.ini, started directly (no shell) and left running.
void FMenu::startAutomation()
{
    // Read from programs/automation in the current configuration and trimmed, so a value of only
    // spaces counts as unset.
    const QString program = Config::current().value(QStringLiteral("programs/automation")).trimmed();
    if (program.isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Program Automation Support belum diatur. "
                                         "Isi programs/automation di koneksi.ini."));
        return;
    }
    // Passed with an empty argument list, so the whole trimmed value is taken as the program to
    // run.
    if (!QProcess::startDetached(program, {}))
        MessageBox::error(QStringLiteral("Maaf...Program Automation Support tidak dapat dijalankan: %1").arg(program));
}

void FMenu::activate()
{
    // Maximised even where no window manager applies the state.
    if (QScreen *screen = this->screen())
        setGeometry(screen->availableGeometry());
    // The dashboard, session keeper and blink timer run only while the window is shown; hideEvent
    // stops them.
    m_dashboard->start();
    m_keeper->start();
    m_blink->start();
    // Theme and church changes saved in the setup windows show here at once.
    if (auto *themes = Windows::get<FTemaTahunan>())
        connect(themes, &FTemaTahunan::activeThemeChanged, this, &FMenu::setThemeText, Qt::UniqueConnection);
    if (auto *church = Windows::get<FGereja>())
        connect(church, &FGereja::churchNameChanged, this, &FMenu::showChurch, Qt::UniqueConnection);

    Action::run([this] {
        Query q(DM());
        q.add(QStringLiteral("select * from gereja"));
        q.open();
        // With no gereja row the dashboard gets an empty name and the status text stays as it was.
        if (q.isEmpty())
            m_dashboard->setChurchName(QString());
        else
            showChurch(q.str(QStringLiteral("nama_gereja")));

        q.clear();
        // Only the theme with aktif 'Ya' is shown. When none is active, the label keeps its
        // previous text, "-" at first.
        q.add(QStringLiteral("select * from tema_tahunan")).add(QStringLiteral("where aktif=:ak"));
        q.bind(QStringLiteral("ak"), QStringLiteral("Ya"));
        q.open();
        if (!q.isEmpty())
            setThemeText(q.str(QStringLiteral("tema")));
    });
}

void FMenu::showChurch(const QString &name)
{
    m_dashboard->setChurchName(name);
    // The status line is the fixed prefix "KMRB " followed by the church name.
    m_status->setText(QStringLiteral("KMRB ") + name);
}

void FMenu::blink()
{
    for (QLabel *label : {m_themeCaption, m_theme})
        setColour(label, colourOf(label) == kSilver ? kNavy : kSilver);
}

QString FMenu::userName() const { return m_userName->text(); }
void FMenu::setUserName(const QString &name) { m_userName->setText(name); }
QString FMenu::themeText() const { return m_theme->text(); }
void FMenu::setThemeText(const QString &theme) { m_theme->setText(theme); }
QString FMenu::statusText() const { return m_status->text(); }
bool FMenu::isBlinking() const { return m_blink->isActive(); }

void FMenu::hideEvent(QHideEvent *event)
{
    FormWindow::hideEvent(event);
    // A spontaneous hide is the window system minimising the window: still logged in.
    if (!event->spontaneous()) {
        m_blink->stop();
        m_dashboard->stop();
        m_keeper->stop();
        emit closedForLogout();
    }
}

void FMenu::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the window and so log out: only a deliberate close does.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    FormWindow::keyPressEvent(event);
}

bool FMenu::eventFilter(QObject *watched, QEvent *event)
{
    // Only the user-name label is handled; every other event goes to FormWindow.
    if (watched == m_userName) {
        switch (event->type()) {
        case QEvent::Enter:
            setColour(m_userName, QStringLiteral("white"));
            break;
        case QEvent::Leave:
            // Leaving restores silver; blink never touches this label.
            setColour(m_userName, kSilver);
            break;
        case QEvent::MouseButtonRelease:
            Windows::get<FUpdatePassword>()->showModal();
            // Returning true consumes the release after the password window has been opened.
            return true;
        default:
            break;
        }
    }
    return FormWindow::eventFilter(watched, event);
}
