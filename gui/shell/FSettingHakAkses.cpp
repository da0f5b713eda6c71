/*
 * Edits which user category may open which menu, one table row per category and menu pair. The two
 * combos choose the pair: menus come from Users::menuKeys() once at construction, and categories
 * are reloaded from kategori_user on each reset. The grid shows m_rights, the hak_akses rows
 * joined to their category names. Saving grants the chosen pair through Users::grant; deleting
 * revokes the grid's current row through confirmThenDelete. Both then call reset, so the combos
 * and the grid reload from the tables.
 */
#include "gui/shell/FSettingHakAkses.h"

#include "core/DataModule.h"
#include "core/shell/Users.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/QueryGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FSettingHakAkses::FSettingHakAkses(QWidget *parent) : FormWindow(parent), m_rights(DM())
{
    setObjectName(QStringLiteral("FSettingHakAkses"));
    setWindowTitle(QStringLiteral("Tools >> Pengguna >> Setting Hak Akses"));

    m_kategori = new QComboBox;
    m_kategori->setObjectName(QStringLiteral("Kategori"));
    m_menu = new QComboBox;
    m_menu->setObjectName(QStringLiteral("Menu"));
    m_menu->addItems(Users::menuKeys());

    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Kategori"), m_kategori);
    addFieldRow(form, QStringLiteral("Menu"), m_menu);

    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                                      {QStringLiteral("Reset"), [this] { reset(); }},
                                      {QStringLiteral("Close"), [this] { close(); }},
                                      {QStringLiteral("Hapus"), [this] { remove(); }}},
                                     Qt::AlignLeft);

    m_grid = new QueryGrid;
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setQuery(&m_rights, {{QStringLiteral("ID.Kategori"), QStringLiteral("id_kategori")},
                                 {QStringLiteral("Kategori"), QStringLiteral("nm_kategori")},
                                 {QStringLiteral("Menu"), QStringLiteral("menu")}});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    resize(480, 520);
}

void FSettingHakAkses::activate()
{
    Action::run([this] { reset(); });
}

void FSettingHakAkses::reset()
{
    Query k(DM());
    k.add(QStringLiteral("select * from kategori_user")).add(QStringLiteral("order by id_kategori"));
    k.open();
    // When kategori_user has no rows the combo is not cleared and keeps its previous items.
    if (!k.isEmpty()) {
        m_kategori->clear();
        // Each item is "id name", e.g. id "10" and name "ADMIN" give "10 ADMIN"; save reads the id
        // back from the front of this text.
        for (k.first(); !k.eof(); k.next())
            m_kategori->addItem(k.str(QStringLiteral("id_kategori")) + QLatin1Char(' ') +
                                k.str(QStringLiteral("nm_kategori")));
    }
    m_kategori->setCurrentIndex(0);
    m_menu->setCurrentIndex(0);

    // m_rights stays bound to the grid, so it is reopened in place rather than replaced.
    Query &q = m_rights;
    q.clear();
    q.add(QStringLiteral("select h.*,k.nm_kategori from hak_akses h,kategori_user k"))
        .add(QStringLiteral("where h.id_kategori=k.id_kategori"))
        .add(QStringLiteral("order by h.id_kategori"));
    q.open();
}

void FSettingHakAkses::save()
{
    // left(2) takes the first two characters of the "id name" item, e.g. "10 ADMIN" gives "10". A
    // false result is reported as a pair that was entered before.
    if (Users::grant(DM(), m_kategori->currentText().left(2), m_menu->currentText()))
        MessageBox::information(QStringLiteral("Menu sesuai Kategori yang dipilih berhasil di-input"));
    else
        MessageBox::error(QStringLiteral("Maaf...Menu sesuai Kategori tersebut sudah pernah di-input"));
    // Runs after either outcome, so the combos return to their first entries and the grid shows
    // the table as it now is.
    reset();
}

void FSettingHakAkses::remove()
{
    if (confirmThenDelete(m_rights, QStringLiteral("Apakah mau hapus record ini?"),
                          {QStringLiteral("nm_kategori"), QStringLiteral("menu")}, [](const Query &row) {
            // The category id comes from the grid row's own id_kategori column, not from the
            // combo. reset runs only when confirmThenDelete returns true.
            Users::revoke(DM(), row.str(QStringLiteral("id_kategori")), row.str(QStringLiteral("menu")));
        }))
        reset();
}
