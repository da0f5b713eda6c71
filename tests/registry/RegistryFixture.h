// Driving the register's windows as a user does: fields and buttons by object name.
#pragma once

#include "app/DataModule.h"
#include "app/Windows.h"
#include "registry/FCariWargaJemaat.h"
#include "registry/FWargaJemaat.h"
#include "support/TestDb.h"
#include "ui/FormWindow.h"
#include "ui/QueryGrid.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace Fixture {

template<class T>
T *child(QWidget *window, const QString &name)
{
    T *w = window->findChild<T *>(name);
    if (!w)
        qFatal("%s has no %s", qPrintable(window->objectName()), qPrintable(name));
    return w;
}

inline QLineEdit *edit(QWidget *window, const QString &name) { return child<QLineEdit>(window, name); }
inline QString textOf(QWidget *window, const QString &name) { return edit(window, name)->text(); }

inline void click(QWidget *window, const QString &button)
{
    QTest::mouseClick(child<QPushButton>(window, button), Qt::LeftButton);
}

// Replaces the field's text by typing.
inline void type(QWidget *window, const QString &field, const QString &text)
{
    QLineEdit *e = edit(window, field);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, text);
}

// Picks an entry of a list as the user does (the list reacts to the choice).
inline void choose(QWidget *window, const QString &list, const QString &entry)
{
    auto *box = child<QComboBox>(window, list);
    const int index = box->findText(entry);
    if (index < 0)
        qFatal("%s has no entry %s", qPrintable(list), qPrintable(entry));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// Double-clicks a grid row (the press before it selects the row, as a mouse does).
inline void doubleClickRow(QueryGrid *grid, int row)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// The texts of one grid column, top to bottom.
inline QStringList gridColumn(QueryGrid *grid, int column)
{
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

inline QString entry(QWidget *window, const QString &list) { return child<QComboBox>(window, list)->currentText(); }

inline QByteArray jpeg(const QColor &colour, int size = 16)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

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
inline void chooseFamily(const QString &nik)
{
    auto *registerWindow = Windows::get<FWargaJemaat>();
    registerWindow->showModal();
    click(registerWindow, QStringLiteral("Cari"));
    auto *search = Windows::get<FCariWargaJemaat>();
    QVERIFY(search->isVisible());
    auto *grid = child<QueryGrid>(search, QStringLiteral("grid"));
    const int row = gridColumn(grid, 0).indexOf(nik);
    QVERIFY2(row >= 0, qPrintable(nik));
    doubleClickRow(grid, row);
    QVERIFY(!search->isVisible());
}

// Closes every window the test left open.
inline void closeAll()
{
    for (FormWindow *w : Windows::all())
        if (w->isVisible())
            w->close();
}

}
