/*
 * Builds the preacher inputs (kind list, number, "..." button, name and, when a church column is
 * named, the church), registers each in the form's FieldMap under its column and keeps them
 * consistent. Choosing "Eksternal" in the list calls setExternal, which makes the name and church
 * typed, disables "..." and stores "Eksternal" as the number. Any other kind leaves them filled
 * only by a picker. "..." runs pick, which opens the picker for the current kind through
 * pickOfficer, or else the caller's own picker. reset reads this church's name into m_churchName,
 * which setExternal and pick later copy into the church field.
 */
#include "gui/worship/OfficiantPanel.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/FieldMap.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"
#include "gui/officers/FCariNIMPra.h"
#include "gui/officers/FCariNIP.h"
#include "gui/officers/FCariNIV.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

OfficiantPanel::OfficiantPanel(const QStringList &kinds, FieldMap &fields, QWidget *parent, OfficiantColumns columns)
    : QObject(parent), m_kind(new QComboBox(parent)), m_number(new QLineEdit(parent)),
      m_pick(::pickButton(QStringLiteral("officiantPick"), parent)), m_name(new QLineEdit(parent))
{
    m_kind->addItems(kinds);
    fields.add(columns.kind, m_kind);
    fields.add(columns.number, m_number);
    fields.add(columns.name, m_name);
    // With no church column, m_church stays null, and reset, setExternal and pick all check for
    // that.
    if (!columns.church.isEmpty()) {
        m_church = new QLineEdit(parent);
        fields.add(columns.church, m_church);
    }
    // The number is never typed: a picker fills it, or setExternal writes "Eksternal" or clears
    // it.
    setDisplayOnly(m_number);
    // The user's choice only: a loaded record keeps the fields as stored.
    connect(m_kind, &QComboBox::activated, this, &OfficiantPanel::kindChosen);
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &OfficiantPanel::pick));
}

void OfficiantPanel::reset()
{
    // setCurrentIndex does not emit activated, so kindChosen does not run; setExternal is called
    // directly to match the first kind.
    m_kind->setCurrentIndex(0);
    setExternal(false);
    if (!m_church)
        return;
    // Read again on every reset, so the field shows the church's current stored name from the
    // first row of "gereja".
    Query q(DM());
    q.add(QStringLiteral("select * from gereja"));
    q.open();
    m_churchName = q.str(QStringLiteral("nama_gereja"));
    m_church->setText(m_churchName);
}

namespace {

// Typed by the user (white), or only showing what a pick put there (grey).
void setTyped(QLineEdit *field, bool typed)
{
    if (!typed) {
        setDisplayOnly(field);
        return;
    }
    field->setReadOnly(false);
    field->setFocusPolicy(Qt::StrongFocus);
    setInputEnabled(field, true);
}

}

void OfficiantPanel::setExternal(bool external)
{
    // Cleared on each switch, so a picked name never stays behind as a typed one, nor the other
    // way round.
    m_name->clear();
    setTyped(m_name, external);
    m_pick->setEnabled(!external);
    if (m_church) {
        m_church->setText(external ? QString() : m_churchName);
        setTyped(m_church, external);
    }
    // "Eksternal" itself is the stored number of an external preacher; an officer's number stays
    // empty until a pick.
    m_number->setText(external ? kExternal : QString());
    if (external)
        m_name->setFocus();
}

void OfficiantPanel::kindChosen()
{
    setExternal(m_kind->currentText() == kExternal);
}

bool OfficiantPanel::pickOfficer(const QString &kind, const OfficerFill &fill)
{
    // For a pair of column names, builds the handler that reads those columns from the picked row
    // and hands them to `fill`; `fill` is captured by value, so the handler does not depend on the
    // caller's reference.
    const auto show = [fill](const QString &number, const QString &name) {
        return [fill, number, name](const Query &row) { fill(row.str(number), row.str(name)); };
    };
    if (kind == QLatin1String("Pendeta"))
        Windows::get<FCariNIP>()->pick(FCariNIP::mode(show(QStringLiteral("nip"), QStringLiteral("nama_pdt"))));
    else if (kind == QLatin1String("Vikaris"))
        Windows::get<FCariNIV>()->pick(FCariNIV::mode(show(QStringLiteral("niv"), QStringLiteral("nama_vik"))));
    else if (kind == QLatin1String("Mahasiswa Praktek"))
        Windows::get<FCariNIMPra>()->pick(FCariNIMPra::mode(show(QStringLiteral("nim"), QStringLiteral("nama"))));
    else if (kind == QLatin1String("Majelis"))
        Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Service,
                                                      [member = show(QStringLiteral("nimp"), QStringLiteral("nama_gabung"))](const Query &row) {
                                                          // This picker's mode wants a handler that returns a
                                                          // bool; the wrapper fills, then returns true.
                                                          member(row);
                                                          return true;
                                                      }));
    else
        return false;
    // True means only that a picker was opened, not that the user picked anyone.
    return true;
}

// The picker of the chosen kind; a pastor's church is this church.
void OfficiantPanel::pick()
{
    // Taken before the picker opens, so the church rule follows the kind shown when "..." was
    // pressed.
    const bool pastor = m_kind->currentText() == QLatin1String("Pendeta");
    if (m_clearsBeforePick) {
        m_number->clear();
        m_name->clear();
    }
    const bool officer = pickOfficer(m_kind->currentText(), [this, pastor](const QString &number, const QString &name) {
        m_number->setText(number);
        m_name->setText(name);
        if (pastor && m_church)
            m_church->setText(m_churchName);
    });
    // A kind without an officer picker, such as a committee member, falls to the caller's picker
    // if one was set.
    if (!officer && m_kind->currentText() != kExternal && m_otherPick)
        m_otherPick();
}
