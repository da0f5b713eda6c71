/*
 * Asks a council member for a PIN before a realised service record may be opened. mayOpen works
 * out who must confirm, either from a council number directly or from a member number through the
 * majelis table. It then shows that person's title and name and runs the dialog modally. confirm
 * checks the PIN with Council::verifyPin and accepts only on a match; a wrong PIN shows an error
 * and clears the field, keeping the dialog open. Both lookups share m_member, which is cleared
 * before each use.
 */
#include "gui/worship/FValidasiIbadah.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "core/officers/Council.h"
#include "core/worship/Services.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

FValidasiIbadah::FValidasiIbadah(QWidget *parent)
    : FormWindow(parent), m_member(new Query(DM(), this)), m_name(new QLabel(this)), m_pin(new QLineEdit(this)),
      m_status(new QLabel(QStringLiteral("Silahkan masukkan PIN anda!"), this))
{
    setObjectName(QStringLiteral("FValidasiIbadah"));
    setWindowTitle(QStringLiteral("Validasi"));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("gambar"));
    picture->setPixmap(QPixmap(QStringLiteral(":/assets/worship/validasi.png")));
    picture->setAlignment(Qt::AlignCenter);

    m_name->setObjectName(QStringLiteral("namaMajelis"));
    m_name->setMinimumWidth(220);
    m_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pin->setObjectName(QStringLiteral("pin"));
    m_pin->setEchoMode(QLineEdit::Password);
    // The PIN is at most 5 characters and hidden as it is typed.
    m_pin->setMaxLength(5);
    m_status->setObjectName(QStringLiteral("status"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Nama Majelis"), m_name);
    addFieldRow(fields, QStringLiteral("PIN"), m_pin);
    QHBoxLayout *buttons = buttonRow({{QStringLiteral("OK"), [this] { confirm(); }},
                                      {QStringLiteral("Cancel"), [this] { reject(); }}});
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    right->addLayout(buttons);
    right->addWidget(m_status);

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(picture);
    layout->addLayout(right, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);   // a fixed border: the dialog keeps its size

    // Pressing Enter in the PIN field runs the same check as OK, through Action::guarded.
    connect(m_pin, &QLineEdit::returnPressed, this, Action::guarded(this, &FValidasiIbadah::confirm));
}

// The council number the PIN is checked against is set before the dialog shows; the result is true
// only when confirm accepted.
bool FValidasiIbadah::askPin(const QString &nimp, const QString &shownName)
{
    m_nimp = nimp;
    m_name->setText(shownName);
    m_pin->clear();
    m_pin->setFocus();
    return execModal() == QDialog::Accepted;
}

// The result is "<pnt_dkn>. <nama_gabung>" read from the opened row for that council number.
QString FValidasiIbadah::councilMemberName(const QString &nimp)
{
    m_member->clear();
    m_member->add(QStringLiteral("select m.pnt_dkn,d.nama_gabung,m.nimp from majelis m,detail_kk d"));
    m_member->add(QStringLiteral("where m.nij=d.nij"));
    m_member->add(QStringLiteral("and m.nimp=:ni"));
    m_member->bind(QStringLiteral("ni"), nimp);
    m_member->open();
    return m_member->str(QStringLiteral("pnt_dkn")) + QStringLiteral(". ") + m_member->str(QStringLiteral("nama_gabung"));
}

void FValidasiIbadah::confirm()
{
    if (Council::verifyPin(DM(), m_nimp, m_pin->text())) {
        accept();
        return;
    }
    MessageBox::error(QStringLiteral("Maaf...PIN anda salah!"));
    m_pin->clear();
    m_pin->setFocus();
}

// A member's active council rows come first, then those with the latest start date and the highest
// id, so the row read is the most recent active one when there is one.
FValidasiIbadah::Member FValidasiIbadah::councilRowOfMember(const QString &nij)
{
    m_member->clear();
    m_member->add(QStringLiteral("select m.pnt_dkn,d.nij,d.nama_gabung,m.nimp from majelis m,detail_kk d"));
    m_member->add(QStringLiteral("where m.nij=d.nij"));
    m_member->add(QStringLiteral("and d.nij=:ni"));
    m_member->add(QStringLiteral("order by m.sts_aktif='Aktif' desc,m.tgl_mulai desc,m.id desc"));
    m_member->bind(QStringLiteral("ni"), nij);
    m_member->open();
    return {m_member->str(QStringLiteral("nimp")),
            m_member->str(QStringLiteral("pnt_dkn")) + QStringLiteral(". ") + m_member->str(QStringLiteral("nama_gabung"))};
}

// A record that is not realised opens without a PIN; otherwise the result is whether the PIN was
// accepted.
bool FValidasiIbadah::mayOpen(const QString &validation, Validator by)
{
    if (!Services::isRealised(validation))
        return true;
    // Here validation holds a member number, and the PIN is checked against the council number of
    // that member's chosen council row.
    if (by == Validator::MemberNumber) {
        const Member member = councilRowOfMember(validation);
        return askPin(member.nimp, member.shownName);
    }
    return askPin(validation, councilMemberName(validation));
}
