/*
 * Builds the host inputs of a service (kind list, number with its "..." button, and name) and
 * keeps them consistent with the chosen kind. The constructor registers the number and name, and
 * the kind when it has a column, in the form's FieldMap, so they load and save with the record.
 * The owning form calls reset along with its own field reset, and recordShown after a row is
 * shown. Choosing a kind goes through kindChosen; "..." goes through pick, which sends the member
 * kind to the member picker handed in and every other kind to the officer picker of that kind.
 */
#include "gui/worship/HostPanel.h"

#include "gui/Action.h"
#include "gui/FieldMap.h"
#include "gui/Fields.h"
#include "gui/worship/OfficiantPanel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

HostPanel::HostPanel(const HostColumns &columns, FieldMap &fields, MemberPick pickMember, QWidget *parent)
    : QObject(parent), m_columns(columns), m_pickMember(std::move(pickMember)), m_kind(new QComboBox(parent)),
      m_number(new QLineEdit(parent)), m_pick(::pickButton(QStringLiteral("hostPick"), parent)), m_name(new QLineEdit(parent))
{
    m_kind->addItems(m_columns.kinds);
    // With no kind column the list is never registered, so it is neither saved nor filled from a
    // row; recordShown derives its entry from the number instead.
    if (m_columns.kind.isEmpty())
        m_kind->setObjectName(QStringLiteral("jenisTuanRumah"));
    else
        fields.add(m_columns.kind, m_kind);
    fields.add(m_columns.number, m_number);
    fields.add(m_columns.name, m_name);
    setDisplayOnly(m_number);
    setDisplayOnly(m_name);
    // The user's choice only: a loaded record keeps the fields as stored.
    connect(m_kind, &QComboBox::activated, this, &HostPanel::kindChosen);
    connect(m_pick, &QPushButton::clicked, this, Action::guarded(this, &HostPanel::pick));
}

void HostPanel::reset()
{
    m_kind->setCurrentIndex(0);
    m_pick->setEnabled(true);
}

void HostPanel::recordShown()
{
    if (m_columns.kind.isEmpty())
        selectEntry(m_kind, m_number->text().startsWith(QLatin1String("NIP")) ? QStringLiteral("Pendeta") : m_columns.memberKind);
    m_pick->setEnabled(m_kind->currentText() != m_columns.fixedKind);
}

void HostPanel::kindChosen()
{
    // An empty fixedKind never counts as fixed, even when the current text is empty too.
    const bool fixed = !m_columns.fixedKind.isEmpty() && m_kind->currentText() == m_columns.fixedKind;
    m_pick->setEnabled(!fixed);
    if (fixed) {
        // The kind itself fills both fields, e.g. "Pengurus" as number and as name.
        m_number->setText(m_columns.fixedKind);
        m_name->setText(m_columns.fixedKind);
        // Focus moves on only when the next widget is a QLineEdit.
        if (auto *next = qobject_cast<QLineEdit *>(m_next)) {
            next->setFocus();
            next->selectAll();
        }
        return;
    }
    // Emptying here keeps a number picked under the previous kind from staying under the new one.
    if (m_columns.kindClears) {
        m_number->clear();
        m_name->clear();
    }
}

void HostPanel::pick()
{
    const QString kind = m_kind->currentText();
    if (kind == m_columns.memberKind) {
        m_pickMember(m_number, m_name);
        return;
    }
    // Any kind other than memberKind, e.g. "Pendeta", is passed by its text to the officer picker,
    // whose answer fills both fields.
    OfficiantPanel::pickOfficer(kind, [this](const QString &number, const QString &name) {
        m_number->setText(number);
        m_name->setText(name);
    });
}
