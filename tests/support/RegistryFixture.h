// The register's tests: families as other writers leave them, the way to a family, photos.
#pragma once

#include "core/DataModule.h"
#include "gui/FormWindow.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/registry/FCariWargaJemaat.h"
#include "gui/registry/FWargaJemaat.h"
#include "support/Gui.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace Fixture {

using namespace Gui;

using Pictures::jpeg;

inline void storeDefaultPhoto(const QByteArray &photo)
{
    DM().execute(QStringLiteral("DELETE FROM foto_default"));
    DM().execute(QStringLiteral("INSERT INTO foto_default(foto) VALUES (:fo)"), {{":fo", photo}});
}

inline QVariant value(const QString &sql, const QList<QPair<QString, QVariant>> &params = {})
{
    QSqlQuery q = DM().execute(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

inline int count(const QString &table) { return value(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

// A family as another writer left it (title IBU, address JL. MAWAR 1, registered 17/05/2020).
inline void addFamily(const QString &nik, const QString &name, int sector = 4, const QVariant &photo = QVariant())
{
    DM().execute(QStringLiteral("INSERT INTO header_kk(nik,nama_kk,bpk_ibu_sdr,alamat,tgl_input_daftar,sekpel,foto) "
                                "VALUES (:n,:k,'IBU','JL. MAWAR 1','2020-05-17',:s,:f)"),
                 {{":n", nik}, {":k", name}, {":s", sector}, {":f", photo}});
}

// The user's way to a family: "Cari" in the register window, double click on its row.
[[nodiscard]] inline bool chooseFamily(const QString &nik)
{
    auto *registerWindow = Windows::get<FWargaJemaat>();
    auto *search = Windows::get<FCariWargaJemaat>();
    QueryGrid *grid;
    if (!act([registerWindow] { registerWindow->showModal(); }) || !click(registerWindow, QStringLiteral("Cari"))
        || !check(search->isVisible(), QStringLiteral("\"Cari\" did not open FCariWargaJemaat"))
        || !find(search, QStringLiteral("grid"), grid))
        return false;
    const int row = gridColumn(grid, 0).indexOf(nik);
    return check(row >= 0, QStringLiteral("FCariWargaJemaat does not list the family ") + nik)
           && doubleClickRow(grid, row)
           && check(!search->isVisible(), QStringLiteral("a double click on the family left FCariWargaJemaat open"));
}

}
