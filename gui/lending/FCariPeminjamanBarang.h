#pragma once

#include "gui/SearchWindow.h"

// File >> Peminjaman Barang >> Pencarian: the item lines of the lending forms by date, by
// status or by form number, each narrowed by part of the item's name if wanted. A double
// click opens a form not yet complete in the lending window; "Hapus" deletes the whole form.
class FCariPeminjamanBarang : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariPeminjamanBarang(QWidget *parent = nullptr);
};
