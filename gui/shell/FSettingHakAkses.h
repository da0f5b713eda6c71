#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"

class QComboBox;
class QueryGrid;

// Tools >> Pengguna >> Setting Hak Akses: which user category may open which menu.
class FSettingHakAkses : public FormWindow
{
    Q_OBJECT
public:
    explicit FSettingHakAkses(QWidget *parent = nullptr);

protected:
    void activate() override;

private:
    void reset();
    void save();
    void remove();

    QComboBox *m_kategori;
    QComboBox *m_menu;
    QueryGrid *m_grid;
    Query m_rights;   // the grid
};
