#include "gui/shell/FSettingHakAkses.h"

#include "core/DataModule.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

const QStringList FSettingHakAkses::kMenuKeys = {
    QStringLiteral("Master"),          QStringLiteral("Warga Jemaat"),    QStringLiteral("Majelis"),
    QStringLiteral("Attestasi Pindah"), QStringLiteral("Peminjaman Barang"), QStringLiteral("Pembayaran MPAG"),
    QStringLiteral("Ibadah"),          QStringLiteral("Pendaftaran"),     QStringLiteral("E-Vote"),
    QStringLiteral("Report"),          QStringLiteral("Tools")};

FSettingHakAkses::FSettingHakAkses(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FSettingHakAkses"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Setting Hak Akses"));

    m_kategori = new QComboBox;
    m_kategori->setObjectName(QStringLiteral("Kategori"));
    m_menu = new QComboBox;
    m_menu->setObjectName(QStringLiteral("Menu"));
    m_menu->addItems(kMenuKeys);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Kategori"), m_kategori);
    form->addRow(QStringLiteral("Menu"), m_menu);

    QPushButton *simpan = button(QStringLiteral("Simpan"));
    QPushButton *resetButton = button(QStringLiteral("Reset"));
    QPushButton *close = button(QStringLiteral("Close"));
    QPushButton *hapus = button(QStringLiteral("Hapus"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {simpan, resetButton, close, hapus})
        buttons->addWidget(b);
    buttons->addStretch();

    m_grid = new QueryGrid;
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&DM().Q3, {{QStringLiteral("ID.Kategori"), QStringLiteral("id_kategori")},
                                {QStringLiteral("Kategori"), QStringLiteral("nm_kategori")},
                                {QStringLiteral("Menu"), QStringLiteral("menu")}});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    resize(480, 520);

    connect(simpan, &QPushButton::clicked, this, Action::guarded(this, &FSettingHakAkses::save));
    connect(resetButton, &QPushButton::clicked, this, Action::guarded(this, &FSettingHakAkses::reset));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(hapus, &QPushButton::clicked, this, Action::guarded(this, &FSettingHakAkses::remove));
}

void FSettingHakAkses::activate()
{
    Action::run([this] { reset(); });
}

void FSettingHakAkses::reset()
{
    auto &k = DM().Q1;
    k.clear();
    k.add(QStringLiteral("select * from kategori_user")).add(QStringLiteral("order by id_kategori"));
    k.open();
    if (!k.isEmpty()) {
        m_kategori->clear();
        for (k.first(); !k.eof(); k.next())
            m_kategori->addItem(k.str(QStringLiteral("id_kategori")) + QLatin1Char(' ') +
                                k.str(QStringLiteral("nm_kategori")));
    }
    m_kategori->setCurrentIndex(0);
    m_menu->setCurrentIndex(0);

    auto &q = DM().Q3;
    q.clear();
    q.add(QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"))
        .add(QStringLiteral("where h.id_kategori=k.id_kategori"))
        .add(QStringLiteral("order by h.id_kategori"));
    q.open();
}

void FSettingHakAkses::save()
{
    const QString kategori = m_kategori->currentText().left(2);
    const QString menu = m_menu->currentText();
    bool inserted = false;
    DM().transaction([&] {
        auto &q = DM().Q2;
        q.clear();
        q.add(QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"))
            .add(QStringLiteral("where h.id_kategori=k.id_kategori"))
            .add(QStringLiteral("and h.id_kategori=:ik and h.menu=:me"))
            .add(QStringLiteral("order by h.id_kategori"));
        q.bind(QStringLiteral("ik"), kategori);
        q.bind(QStringLiteral("me"), menu);
        q.open();
        if (!q.isEmpty())
            return;
        q.clear();
        q.add(QStringLiteral("insert into hak_akses(id_kategori,menu)values(:ik,:me)"));
        q.bind(QStringLiteral("ik"), kategori);
        q.bind(QStringLiteral("me"), menu);
        q.exec();
        inserted = true;
    });
    if (inserted)
        MessageBox::information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
    else
        MessageBox::error(QStringLiteral("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"));
    reset();
}

void FSettingHakAkses::remove()
{
    const auto &grid = DM().Q3;
    if (grid.isEmpty())
        return;
    const QString kategori = grid.str(QStringLiteral("id_kategori"));
    const QString menu = grid.str(QStringLiteral("menu"));
    if (!MessageBox::confirm(QStringLiteral("Apakah mau hapus record ini?")))
        return;
    auto &q = DM().Q1;
    q.clear();
    q.add(QStringLiteral("delete from hak_akses")).add(QStringLiteral("where id_kategori=:ik and menu=:me"));
    q.bind(QStringLiteral("ik"), kategori);
    q.bind(QStringLiteral("me"), menu);
    q.exec();
    reset();
}
