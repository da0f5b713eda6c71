/*
 * Administers user accounts through a form (name, username, password, category, active flag), a
 * name search and a grid over m_users. The grid query joins user with kategori_user to show
 * category names. Choosing a row loads it into the form; the stored password is never loaded.
 * Saving goes through Users::save, which reports whether the user was created. Deleting first runs
 * Users::checkRemovable, then confirmThenDelete with Users::remove. reset clears the form and
 * lists all users again.
 */
#include "gui/shell/FUser.h"

#include "core/DataModule.h"
#include "core/shell/Users.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

FUser::FUser(QWidget *parent) : FormWindow(parent), m_users(DM())
{
    setObjectName(QStringLiteral("FUser"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Administrasi User"));

    m_nama = new UpperLineEdit;
    m_nama->setObjectName(QStringLiteral("NamaLengkap"));
    limitToColumn(m_nama, QStringLiteral("user"), QStringLiteral("nama"));
    m_username = new QLineEdit;
    m_username->setObjectName(QStringLiteral("Username"));
    limitToColumn(m_username, QStringLiteral("user"), QStringLiteral("username"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Password"));   // stored as a hash: no column bounds it
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    m_kategori = new QComboBox;
    m_kategori->setObjectName(QStringLiteral("Kategori"));
    // The combo's order matters: pick maps category id 10 to index 0, 20 to index 1, and so on.
    m_kategori->addItems(Users::categories());
    m_tidak = new QRadioButton(QStringLiteral("Tidak"));
    m_tidak->setObjectName(QStringLiteral("Tidak"));
    m_ya = new QRadioButton(QStringLiteral("Ya"));
    m_ya->setObjectName(QStringLiteral("Ya"));
    auto *active = new QButtonGroup(this);
    active->addButton(m_tidak);
    active->addButton(m_ya);

    auto *activeBox = new QHBoxLayout;
    activeBox->addWidget(m_tidak);
    activeBox->addWidget(m_ya);
    activeBox->addStretch();
    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Nama Lengkap"), m_nama);
    addFieldRow(form, QStringLiteral("Username"), m_username);
    addFieldRow(form, QStringLiteral("Password"), m_password);
    form->addRow(QString(), new QLabel(QStringLiteral("(Max.8 Karakter)")));
    addFieldRow(form, QStringLiteral("Kategori"), m_kategori);
    addFieldRow(form, QStringLiteral("Active"), activeBox, m_tidak);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Hapus"), [this] { remove(); }},
                                      {QStringLiteral("Close"), [this] { close(); }},
                                      {QStringLiteral("Reset"), [this] { reset(); }}},
                                     Qt::AlignLeft);

    m_cariNama = new QLineEdit;
    m_cariNama->setObjectName(QStringLiteral("CariNama"));
    QPushButton *cari = button(QStringLiteral("Cari"));
    auto *searchBox = new QGroupBox(QStringLiteral(" Cari "));
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->addWidget(fieldLabel(QStringLiteral("Nama"), m_cariNama));
    searchRow->addWidget(m_cariNama, 1);
    searchRow->addWidget(cari);

    m_grid = new QueryGrid;
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&m_users, {{QStringLiteral("Kategori"), QStringLiteral("nm_kategori")},
                                {QStringLiteral("Username"), QStringLiteral("username")},
                                {QStringLiteral("Active"), QStringLiteral("active")}});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(searchBox);
    layout->addWidget(m_grid, 1);
    resize(520, 560);

    connect(cari, &QPushButton::clicked, this, Action::guarded(this, &FUser::search));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FUser::pick));
    guardChanges({m_nama, m_username, m_password, m_kategori, m_tidak, m_ya});
}

void FUser::activate()
{
    Action::run([this] { reset(); });
}

void FUser::reset()
{
    m_nama->clear();
    m_username->clear();
    m_password->clear();
    m_cariNama->clear();
    m_kategori->setCurrentIndex(0);
    // A cleared form defaults to an inactive user.
    m_tidak->setChecked(true);
    m_nama->setFocus();
    markClean();
    // Called without an argument: the null default pattern lists every user.
    showUsers();
}

void FUser::showUsers(const QString &namePattern)
{
    Query &q = m_users;
    q.clear();
    q.add(QStringLiteral("select u.*,k.nm_kategori from user u,kategori_user k"))
        .add(QStringLiteral("where u.id_kategori=k.id_kategori"));
    // Only a null pattern skips the name filter. search always passes likePattern's result, even
    // when the search box is empty.
    if (!namePattern.isNull()) {
        q.add(QStringLiteral("and u.nama like :na"));
        q.bind(QStringLiteral("na"), namePattern);
    }
    q.open();
}

void FUser::search()
{
    showUsers(Query::likePattern(m_cariNama->text()));
}

// A stored password is never shown: "Password" stays empty, and saving it empty keeps it.
void FUser::pick()
{
    const Query &q = m_users;
    if (q.eof())
        return;
    m_nama->setText(q.str(QStringLiteral("nama")));
    m_username->setText(q.str(QStringLiteral("username")));
    m_password->clear();
    // Maps a category id to a combo index by tens. For example "30" selects index 2, while "25",
    // "0" or an id above the list's size leaves the combo as it was.
    const int code = q.str(QStringLiteral("id_kategori")).toInt();
    if (code % 10 == 0 && code / 10 >= 1 && code / 10 <= Users::categories().size())
        m_kategori->setCurrentIndex(code / 10 - 1);
    const QString active = q.str(QStringLiteral("active"));
    // "T" and "Y" select a button; any other value leaves the previous choice checked.
    if (active == QLatin1String("T"))
        m_tidak->setChecked(true);
    else if (active == QLatin1String("Y"))
        m_ya->setChecked(true);
    // The loaded values become the clean state, so only later edits count as changes.
    markClean();
}

void FUser::save()
{
    // The category goes as the combo's text and the active flag as the "Ya" button's state. The
    // password goes as typed, empty included.
    const bool created = Users::save(DM(), {m_nama->text(), m_username->text(), m_password->text(),
                                            m_kategori->currentText(), m_ya->isChecked()});
    MessageBox::information(created ? QStringLiteral("Data User telah berhasil di-input")
                                    : QStringLiteral("Data User telah berhasil di-update"));
    reset();
}

void FUser::remove()
{
    // Checks the grid's current row, the same row confirmThenDelete then offers. With no current
    // row the check is skipped.
    if (!m_users.eof())
        Users::checkRemovable(DM(), m_users.str(QStringLiteral("username")));   // before the question
    if (confirmThenDelete(m_users, QStringLiteral("Apakah anda yakin mau hapus record ini?"),
                          {QStringLiteral("username"), QStringLiteral("nama")}, [](const Query &row) { Users::remove(DM(), row.str(QStringLiteral("username"))); }))
        m_users.refresh();
}
