/*
 * Modal one-field dialog for a receipt note. edit fills and selects the field, runs execModal, and
 * returns the text only when the dialog was accepted.
 */
#include "gui/dues/FKeteranganMPAG.h"

#include "core/dues/Dues.h"
#include "gui/Fields.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

FKeteranganMPAG::FKeteranganMPAG(QWidget *parent) : FormWindow(parent), m_note(new QLineEdit(this))
{
    setObjectName(QStringLiteral("FKeteranganMPAG"));
    setWindowTitle(QStringLiteral("Keterangan Kwitansi MPUK"));
    m_note->setObjectName(QStringLiteral("keterangan"));
    m_note->setMinimumWidth(380);
    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Keterangan Kwitansi"), m_note);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // "Update" accepts the dialog, and an accepted dialog is the only case in which edit returns a
    // value.
    layout->addLayout(buttonRow({{QStringLiteral("Update"), [this] { accept(); }}}));
}

std::optional<QString> FKeteranganMPAG::edit(const QString &note)
{
    m_note->setText(note);
    m_note->selectAll();
    m_note->setFocus();
    // Any other result, such as a close or Esc, returns nullopt, and the caller keeps its previous
    // note.
    if (execModal() != QDialog::Accepted)
        return std::nullopt;
    return m_note->text();
}
