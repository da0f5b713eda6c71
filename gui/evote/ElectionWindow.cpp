/*
 * Base of the election windows: it builds the heading, the italic subtitle and an optional
 * validation number above a body layout that subclasses fill, and it runs a timed poll.
 * startPolling and stopPolling switch m_polling. tick() calls the virtual poll() only while
 * polling and not already inside a poll, and it swallows any std::exception. s_manual is shared by
 * every window; while it is set, startPolling never starts the timer, so polls happen only through
 * explicit tick() calls.
 */
#include "gui/evote/ElectionWindow.h"

#include "core/DbError.h"
#include "core/evote/Election.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Shared by every election window; only setManualPolls changes it.
bool s_manual = false;

// The size grows relative to the label's current font, and the font becomes bold whatever the
// increase.
void enlarge(QLabel *label, int points)
{
    QFont font = label->font();
    font.setPointSize(font.pointSize() + points);
    font.setBold(true);
    label->setFont(font);
}

}

ElectionWindow::ElectionWindow(DataModule &dm, const QString &caption, const QString &heading, bool number,
                               int pollMs, QWidget *parent)
    : FormWindow(parent), m_dm(dm), m_body(new QVBoxLayout)
{
    setWindowTitle(caption);

    auto *title = new QLabel(heading, this);
    title->setObjectName(QStringLiteral("heading"));
    enlarge(title, 6);
    auto *subtitle = new QLabel(QStringLiteral("Pelaksana Harian Majelis Jemaat"), this);
    subtitle->setObjectName(QStringLiteral("subtitle"));
    QFont italic = subtitle->font();
    italic.setItalic(true);
    subtitle->setFont(italic);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    auto *under = new QHBoxLayout;
    under->addWidget(subtitle);
    under->addStretch();
    // m_number is created only here, so it stays null for windows without a number and
    // readElection checks for that.
    if (number) {
        m_number = new QLabel(this);
        m_number->setObjectName(QStringLiteral("NoValidasi"));
        under->addWidget(new QLabel(QStringLiteral("No.Validasi :"), this));
        under->addWidget(m_number);
    }
    layout->addLayout(under);
    layout->addLayout(m_body, 1);

    // With an interval of 0, startPolling leaves m_polling false, so neither the timer nor tick()
    // ever polls.
    m_timer.setInterval(pollMs);
    connect(&m_timer, &QTimer::timeout, this, &ElectionWindow::tick);
}

QLabel *ElectionWindow::addValueRow(const QString &caption, const QString &objectName, int larger)
{
    auto *value = new QLabel(this);
    value->setObjectName(objectName);
    if (larger > 0)
        enlarge(value, larger);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, this));
    row->addWidget(value, 1);
    m_body->addLayout(row);
    return value;
}

void ElectionWindow::setManualPolls(bool manual)
{
    s_manual = manual;
}

void ElectionWindow::setWritable(QLineEdit *field, bool writable)
{
    field->setReadOnly(!writable);
    QPalette p = field->palette();
    // A read-only field takes its own palette's Button colour as background, so it looks like a
    // button face and not an input.
    p.setColor(QPalette::Base, writable ? QColor(Qt::white) : p.color(QPalette::Button));
    field->setPalette(p);
}

qint64 ElectionWindow::readElection()
{
    m_election = Election::openElection(m_dm);
    if (m_number)
        m_number->setText(m_election ? QString::number(m_election) : QString());
    return m_election;
}

void ElectionWindow::startPolling()
{
    // m_polling is set even in manual mode, so an explicit tick() still polls while the timer
    // stays stopped.
    m_polling = m_timer.interval() > 0;
    if (m_polling && !s_manual)
        m_timer.start();
}

void ElectionWindow::stopPolling()
{
    m_polling = false;
    m_timer.stop();
}

void ElectionWindow::tick()
{
    // A poll that runs into a box of the window's own (or a slow statement) is not entered twice.
    if (!m_polling || m_inPoll)
        return;
    // m_inPoll is cleared again below even when poll() threw a std::exception, so the next tick
    // can run.
    m_inPoll = true;
    try {
        poll();
    } catch (const std::exception &) {
        // skipped: the next poll reads again
    }
    m_inPoll = false;
}

void ElectionWindow::hideEvent(QHideEvent *event)
{
    // A hidden window stops querying; activate in the subclasses starts the poll again.
    stopPolling();
    FormWindow::hideEvent(event);
}
