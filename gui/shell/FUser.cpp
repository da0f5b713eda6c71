#include "gui/shell/FUser.h"

#include "core/DataModule.h"
#include "core/shell/Password.h"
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

const QStringList FUser::kCategories = {
    QStringLiteral("Admin"), QStringLiteral("Kepala Kantor"), QStringLiteral("Pegawai"),
    QStringLiteral("Keuangan"), QStringLiteral("KMJ"), QStringLiteral("PJ"),
    QStringLiteral("PHMJ"), QStringLiteral("Majelis"), QStringLiteral("BPPJ")};

FUser::FUser(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FUser"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Administrasi User"));

    m_nama = new UpperLineEdit;
    m_nama->setObjectName(QStringLiteral("NamaLengkap"));
    m_username = new QLineEdit;
    m_username->setObjectName(QStringLiteral("Username"));
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    m_kategori = new QComboBox;
    m_kategori->setObjectName(QStringLiteral("Kategori"));
    m_kategori->addItems(kCategories);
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
    form->addRow(QStringLiteral("Nama Lengkap"), m_nama);
    form->addRow(QStringLiteral("Username"), m_username);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(QString(), new QLabel(QStringLiteral("(Max.8 Karakter)")));
    form->addRow(QStringLiteral("Kategori"), m_kategori);
    form->addRow(QStringLiteral("Active"), activeBox);

    QPushButton *simpan = button(QStringLiteral("Simpan"));
    QPushButton *hapus = button(QStringLiteral("Hapus"));
    QPushButton *close = button(QStringLiteral("Close"));
    QPushButton *resetButton = button(QStringLiteral("Reset"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {simpan, hapus, close, resetButton})
        buttons->addWidget(b);
    buttons->addStretch();

    m_cariNama = new QLineEdit;
    m_cariNama->setObjectName(QStringLiteral("CariNama"));
    QPushButton *cari = button(QStringLiteral("Cari"));
    auto *searchBox = new QGroupBox(QStringLiteral(" Cari "));
    auto *searchRow = new QHBoxLayout(searchBox);
    searchRow->addWidget(new QLabel(QStringLiteral("Nama")));
    searchRow->addWidget(m_cariNama, 1);
    searchRow->addWidget(cari);

    m_grid = new QueryGrid;
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&DM().QUser, {{QStringLiteral("Kategori"), QStringLiteral("nm_kategori")},
                                   {QStringLiteral("Username"), QStringLiteral("username")},
                                   {QStringLiteral("Active"), QStringLiteral("active")}});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(searchBox);
    layout->addWidget(m_grid, 1);
    resize(520, 560);

    connect(simpan, &QPushButton::clicked, this, Action::guarded(this, &FUser::save));
    connect(hapus, &QPushButton::clicked, this, Action::guarded(this, &FUser::remove));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(resetButton, &QPushButton::clicked, this, Action::guarded(this, &FUser::reset));
    connect(cari, &QPushButton::clicked, this, Action::guarded(this, &FUser::search));
    connect(m_grid, &QueryGrid::rowChosen, this, Action::guarded(this, &FUser::pick));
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
    m_tidak->setChecked(true);
    m_nama->setFocus();
    showUsers();
}

void FUser::showUsers(const QString &namePattern)
{
    auto &q = DM().QUser;
    q.clear();
    q.add(QStringLiteral("select u.*,k.nm_kategori from user u,kategori_user k"))
        .add(QStringLiteral("where u.id_kategori=k.id_kategori"));
    if (!namePattern.isNull()) {
        q.add(QStringLiteral("and u.nama like :na"));
        q.bind(QStringLiteral("na"), namePattern);
    }
    q.open();
}

void FUser::search()
{
    showUsers(QLatin1Char('%') + m_cariNama->text() + QLatin1Char('%'));
}

// A stored password is never shown: "Password" stays empty, and saving it empty keeps it.
void FUser::pick()
{
    const auto &q = DM().QUser;
    if (q.isEmpty())
        return;
    m_nama->setText(q.str(QStringLiteral("nama")));
    m_username->setText(q.str(QStringLiteral("username")));
    m_password->clear();
    const int code = q.str(QStringLiteral("id_kategori")).toInt();
    if (code % 10 == 0 && code / 10 >= 1 && code / 10 <= kCategories.size())
        m_kategori->setCurrentIndex(code / 10 - 1);
    const QString active = q.str(QStringLiteral("active"));
    if (active == QLatin1String("T"))
        m_tidak->setChecked(true);
    else if (active == QLatin1String("Y"))
        m_ya->setChecked(true);
}

void FUser::save()
{
    const QString username = m_username->text();
    const QString password = m_password->text();
    bool inserted = false;
    DM().transaction([&] {
        auto &q = DM().Q1;
        q.clear();
        q.add(QStringLiteral("select * from kategori_user")).add(QStringLiteral("where nm_kategori=:nk"));
        q.bind(QStringLiteral("nk"), m_kategori->currentText());
        q.open();
        const QString kategori = q.str(QStringLiteral("id_kategori"));

        q.clear();
        q.add(QStringLiteral("select * from user")).add(QStringLiteral("where username=:un"));
        q.bind(QStringLiteral("un"), username);
        q.open();
        inserted = q.isEmpty();
        if (inserted && password.isEmpty())
            throw DbError(QStringLiteral("Maaf...Password untuk user baru harus diisi!"));

        q.clear();
        if (inserted) {
            q.add(QStringLiteral("insert into user(nama,username,pswd,id_kategori,active)values(:na,:un,:ps,:ik,:ac)"));
        } else {
            q.add(password.isEmpty() ? QStringLiteral("update user set nama=:na,id_kategori=:ik,active=:ac")
                                     : QStringLiteral("update user set nama=:na,pswd=:ps,id_kategori=:ik,active=:ac"))
                .add(QStringLiteral("where username=:un"));
        }
        q.bind(QStringLiteral("na"), m_nama->text());
        q.bind(QStringLiteral("un"), username);
        if (!password.isEmpty())
            q.bind(QStringLiteral("ps"), Password::hash(password));
        q.bind(QStringLiteral("ik"), kategori);
        q.bind(QStringLiteral("ac"), m_ya->isChecked() ? QStringLiteral("Y") : QStringLiteral("T"));
        q.exec();
    });
    MessageBox::information(inserted ? QStringLiteral("Data User telah berhasil di-input")
                                     : QStringLiteral("Data User telah berhasil di-update"));
    reset();
}

void FUser::remove()
{
    const auto &grid = DM().QUser;
    if (grid.isEmpty())
        return;
    const QString username = grid.str(QStringLiteral("username"));
    if (!MessageBox::confirm(QStringLiteral("Apakah anda yakin mau hapus record ini?")))
        return;
    auto &q = DM().Q1;
    q.clear();
    q.add(QStringLiteral("delete from user")).add(QStringLiteral("where username=:un"));
    q.bind(QStringLiteral("un"), username);
    q.exec();
    DM().QUser.refresh();
}
