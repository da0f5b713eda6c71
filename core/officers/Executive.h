#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class DataModule;

// The council executive (phmj): the holders of the executive's ten offices, one row per
// council term (NIMP of the council register) with the office, its own term and status
// and a photo. An "Aktif" row can be corrected or closed; a "Selesai" row is frozen.
namespace Executive {

// "Ketua I" … "Bendahara I", in the order the office list shows them.
const QStringList &offices();

struct Holder
{
    QString nimp;        // the council term; picked, never typed
    QString office;      // one of offices() (not checked: the list offers no other)
    QString status;      // Council::kActive, Council::kEnded
    QDate start, end;
    QByteArray photo;    // JPEG as shown; empty stores NULL
};

struct Saved
{
    QString period;      // "2017-2022", from the two dates
    bool created = false;
};

// Inserts the row or changes the stored "Aktif" row of the same NIMP, the period
// computed from the dates. Refused, nothing written: no council member picked, a NIMP
// the council register does not hold, and a stored row that is "Selesai".
Saved save(DataModule &dm, const Holder &holder);

// Deletes the row of that NIMP and period (a row of either status).
void remove(DataModule &dm, const QString &nimp, const QString &period);

}
