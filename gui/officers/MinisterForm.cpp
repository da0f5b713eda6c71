/*
 * Builds and runs the shared entry window for one kind of minister, driven wholly by its
 * MinisterSetup. It lays out the identity group, the kind's groups nested through makeGroup, the
 * status buttons, a photo panel and four buttons. Every input except the number and the status is
 * registered in m_fields under its column, so reset, display and save all go through that map. The
 * search window hands a stored row to showMinister, which records m_loadedNumber; save compares
 * the typed number with it before overwriting a stored row, then resets. A stored status that no
 * button offers is kept in m_unlistedStatus so it is written back unchanged.
 */
#include "gui/officers/MinisterForm.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/FieldMap.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/PhotoPanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

MinisterForm::MinisterForm(MinisterSetup setup, QWidget *parent)
    : FormWindow(parent), m_setup(std::move(setup)), m_number(new QLineEdit(this))
{
    // m_setup.kind must be set: it is dereferenced here and in most methods without a check.
    const Ministers::Kind &kind = *m_setup.kind;
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);

    // The number edit takes the kind's key column as its object name and is limited to that
    // column's size.
    m_number->setObjectName(kind.key);
    limitToColumn(m_number, kind.table, kind.key);

    // " Identitas ": the inputs on the left, the photo on the right.
    auto *identity = new QGroupBox(QStringLiteral(" Identitas "), this);
    auto *form = new QFormLayout;
    addFieldRow(form, m_setup.numberLabel, m_number);
    // Name, birth place and birth date come first for every kind; the setup's own identity inputs
    // follow them.
    QList<MinisterField> identityFields = {{kind.nameColumn, m_setup.nameLabel, MinisterField::Kind::Upper},
                                           {QStringLiteral("tmp_lahir"), QStringLiteral("Tempat Lahir")},
                                           {QStringLiteral("tgl_lahir"), QStringLiteral("Tgl.Lahir"), MinisterField::Kind::Date}};
    identityFields += m_setup.identity;
    for (const MinisterField &field : std::as_const(identityFields))
        addFieldRow(form, field.label, makeInput(field));

    auto *statusRow = new QHBoxLayout;
    auto *statusGroup = new QButtonGroup(this);
    // There is one button per status of the kind, in its order. resetForm checks the first button,
    // so kind.statuses must hold at least one entry.
    for (const QString &status : kind.statuses) {
        auto *button = new QRadioButton(status, this);
        button->setObjectName(QStringLiteral("status") + status);
        statusGroup->addButton(button);
        statusRow->addWidget(button);
        m_statuses << button;
    }
    statusRow->addStretch();
    form->addRow(QStringLiteral("Status"), statusRow);

    // The ID card goes into m_fields like the other inputs, under the column ktp, and is placed
    // after the status row.
    QWidget *idCard = makeInput({QStringLiteral("ktp"), m_setup.idCardLabel});
    idCard->setStyleSheet(QStringLiteral("color: red"));
    addFieldRow(form, m_setup.idCardLabel, idCard);

    // Made after the inputs: Tab goes through the identity's inputs before the photo's buttons.
    m_photo = new PhotoPanel(m_setup.noun, this);
    auto *photoColumn = new QVBoxLayout;
    photoColumn->addWidget(fieldLabel(QStringLiteral("Photo"), m_photo->box()));
    photoColumn->addWidget(m_photo);
    photoColumn->addStretch();
    auto *identityLayout = new QHBoxLayout(identity);
    identityLayout->addLayout(form, 1);
    identityLayout->addLayout(photoColumn);

    // Only the identity group and the top-level groups go to guardChanges; inner groups sit inside
    // those boxes.
    QList<QWidget *> guarded{identity};
    auto *others = new QVBoxLayout;
    for (const MinisterGroup &group : std::as_const(m_setup.groups)) {
        QWidget *box = makeGroup(group);
        others->addWidget(box);
        guarded << box;
    }
    others->addStretch();

    auto *columns = new QHBoxLayout;
    columns->addWidget(identity, 3);
    // The identity column and the other groups share the width 3 to 2.
    columns->addLayout(others, 2);

    // Cari opens the subclass's own searchWindow, which hands a chosen row back through
    // showMinister.
    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Cari"), [this] { searchWindow()->showModal(); }},
                                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
    resize(1060, 600);
    guardChanges(guarded);
}

QWidget *MinisterForm::makeInput(const MinisterField &field)
{
    QWidget *input = nullptr;
    switch (field.kind) {
    case MinisterField::Kind::Text:
    case MinisterField::Kind::Upper:
    case MinisterField::Kind::Digits: {
        // Only the three line-edit kinds are limited to the column's size; date and list inputs
        // are not.
        QLineEdit *edit = field.kind == MinisterField::Kind::Upper    ? new UpperLineEdit(this)
                          : field.kind == MinisterField::Kind::Digits ? new DigitLineEdit(this)
                                                                      : new QLineEdit(this);
        limitToColumn(edit, m_setup.kind->table, field.column);
        input = edit;
        break;
    }
    case MinisterField::Kind::Date:
        input = new DateField(this);
        break;
    case MinisterField::Kind::List: {
        auto *list = new QComboBox(this);
        // The combo shows its first entry until m_fields sets another value.
        list->addItems(field.entries);
        input = list;
        break;
    }
    }
    return m_fields.add(field.column, input, field.initial);
}

QWidget *MinisterForm::makeGroup(const MinisterGroup &group)
{
    auto *box = new QGroupBox(group.title, this);
    // A group with inner groups lays them side by side and ignores its own fields; otherwise its
    // fields form a label and input list. For example, the pastor's " Mutasi " group has no fields
    // and two inner groups, " Masuk " and " Keluar ".
    if (!group.inner.isEmpty()) {
        auto *row = new QHBoxLayout(box);
        for (const MinisterGroup &inner : group.inner)
            row->addWidget(makeGroup(inner));
        return box;
    }
    auto *form = new QFormLayout(box);
    for (const MinisterField &field : group.fields)
        addFieldRow(form, field.label, makeInput(field));
    return box;
}

void MinisterForm::activate()
{
    Action::run([this] { resetForm(); });
}

void MinisterForm::resetForm()
{
    // Clearing m_loadedNumber as well means the next save of an existing number asks before
    // overwriting it.
    m_number->clear();
    m_fields.reset();
    // The first status button is checked again, which also ends any unlisted status shown before.
    m_statuses.first()->setChecked(true);
    m_unlistedStatus.clear();
    m_loadedNumber.clear();
    m_photo->clear();
    m_photo->showDefault();
    m_number->setFocus();
    markClean();
}

void MinisterForm::showMinister(const Query &row)
{
    const Ministers::Kind &kind = *m_setup.kind;
    // Remembered so that save can tell a re-save of this row from typing over another stored
    // number.
    m_loadedNumber = row.str(kind.key);
    m_number->setText(m_loadedNumber);
    m_fields.show(row);
    // A status no button offers shows none, and is stored back as it was.
    const QString stored = row.str(QStringLiteral("sts_aktif"));
    m_unlistedStatus.clear();
    bool listed = false;
    // Every button is compared, and a match checks that button.
    for (QRadioButton *button : std::as_const(m_statuses))
        if (button->text() == stored) {
            button->setChecked(true);
            listed = true;
        }
    if (!listed) {
        // An exclusive QButtonGroup does not let its checked button be unchecked. Exclusivity is
        // lifted while all buttons are cleared, then restored.
        m_statuses.first()->group()->setExclusive(false);
        for (QRadioButton *button : std::as_const(m_statuses))
            button->setChecked(false);
        m_statuses.first()->group()->setExclusive(true);
        // With all buttons off, status() returns this text until resetForm or the next
        // showMinister.
        m_unlistedStatus = stored;
    }
    m_photo->setBytes(row.bytes(QStringLiteral("foto")));
    markClean();
}

QString MinisterForm::status() const
{
    // A checked button wins. Only when none is checked, which only showMinister brings about, is
    // the stored unlisted status used.
    for (QRadioButton *button : m_statuses)
        if (button->isChecked())
            return button->text();
    return m_unlistedStatus;
}

Ministers::Minister MinisterForm::minister() const
{
    Ministers::Minister m;
    // The number is trimmed before the existence check and the save; the other columns go as
    // m_fields gives them.
    m.number = m_number->text().trimmed();
    m.columns = m_fields.values();
    // The status is written as the sts_aktif column, next to the columns from m_fields.
    m.columns.insert(QStringLiteral("sts_aktif"), status());
    m.photo = m_photo->bytes();
    return m;
}

QString MinisterForm::overwriteQuestion(const QString &number) const
{
    // %1 is the setup's noun, %2 the kind's number label and %3 the typed number.
    return QStringLiteral("Data %1 dengan %2 %3 sudah tersimpan dan akan ditimpa seluruhnya, foto termasuk. "
                          "Apakah anda yakin mau menimpanya?")
        .arg(m_setup.noun, m_setup.kind->numberLabel, number);
}

void MinisterForm::save()
{
    const Ministers::Kind &kind = *m_setup.kind;
    const Ministers::Minister m = minister();
    // An existing number always leads to a change of that row; the warning appears whether or not
    // the row was loaded.
    if (Ministers::exists(DM(), kind, m.number)) {
        // For example, if P01 was loaded and P02 is typed while P02 is already stored, the
        // overwrite question follows, with No preset. Re-saving P01 itself goes straight on after
        // the warning.
        MessageBox::warning(QStringLiteral("Maaf...%1 Sudah ada!, Anda masuk dalam mode: Perubahan Data").arg(kind.numberLabel));
        // Typed over another officer's number: that row goes only on a "Ya".
        if (m.number != m_loadedNumber && !MessageBox::confirm(overwriteQuestion(m.number), MessageBox::Answer::No))
            return;
    }
    // Ministers::save decides between created and changed, and the message follows its answer.
    const Ministers::Saved saved = Ministers::save(DM(), kind, m);
    MessageBox::information(saved == Ministers::Saved::Created
                                ? m_setup.created
                                : QStringLiteral("Data %1 berhasil di-ubah").arg(m_setup.noun));
    // Every save ends in a reset, which also clears m_loadedNumber.
    resetForm();
}
