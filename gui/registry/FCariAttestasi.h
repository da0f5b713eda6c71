#pragma once

#include "gui/SearchWindow.h"

// File >> Attestasi Pindah >> Pencarian: transfers by date, direction or the head's name.
// A double click opens an incoming transfer for changing (an outgoing one stays closed),
// "Hapus" deletes one with its followers, "Preview" prints its certificate.
class FCariAttestasi : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariAttestasi(QWidget *parent = nullptr);
};
