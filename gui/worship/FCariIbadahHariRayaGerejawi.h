#pragma once

#include "gui/SearchWindow.h"

// Ibadah >> Ibadah Hari Raya Gerejawi >> Pencarian: the church-holiday services by date or
// by holiday; deletes a record with its duty lines, previews its printout, and opens it in
// the holiday window (a realised record only after its P1 validator's PIN).
class FCariIbadahHariRayaGerejawi : public SearchWindow
{
    Q_OBJECT
public:
    explicit FCariIbadahHariRayaGerejawi(QWidget *parent = nullptr);
};
