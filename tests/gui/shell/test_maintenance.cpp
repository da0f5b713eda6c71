// The tools of the "Tools" menu driven as a user does: the family import from a workbook
// and the program update from the deployment's address.
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/FileDialog.h"
#include "gui/QueryGrid.h"
#include "gui/Windows.h"
#include "gui/shell/FImportData.h"
#include "gui/shell/FManualUpdate.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/LocalHttp.h"
#include "support/TestDb.h"

#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>

namespace {

FImportData *importWindow() { return Windows::get<FImportData>(); }
FManualUpdate *updateWindow() { return Windows::get<FManualUpdate>(); }

// Returns a placeholder naming the missing label instead of an empty string, so a lookup failure
// cannot pass for the empty result the update test expects before it starts.
QString labelText(QWidget *window, const QString &name)
{
    QLabel *label;
    return Gui::find(window, name, label) ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

// Rows of text cells from A1; "#n" is a number cell.
QString workbook(const QTemporaryDir &dir, const QString &name, const QList<QStringList> &rows)
{
    // Writes the rows from cell A1 of a single new sheet and returns the file's path.
    const QString path = dir.filePath(name);
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString cell = rows.at(r).at(c);
            // A cell such as "#4" is written as the number 4.0; every other cell, the empty string
            // included, is written as text.
            if (cell.startsWith(QLatin1Char('#')))
                worksheet_write_number(sheet, r, c, cell.mid(1).toDouble(), nullptr);
            else
                worksheet_write_string(sheet, r, c, cell.toUtf8().constData(), nullptr);
        }
    // The file exists on disk only once the workbook is closed, so the path is returned after this
    // call.
    workbook_close(book);
    return path;
}

}

class TestMaintenance : public QObject
{
    Q_OBJECT
private slots:
    // Every test shares this fresh database and the windows created here, and runs as user
    // "admin".
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_shell_maintenance")));
        Windows::createAll();
        Session::setUserName(QStringLiteral("admin"));
    }

    void cleanup()
    {
        // The import test's handler captures its own locals by reference, so it is cleared here
        // before those locals go out of scope.
        FileDialog::setHandler({});
        Gui::closeAll();
    }

    // Two families in, the list shown; then a sheet with a bad date refused by its row,
    // with nothing of it stored.
    void familiesImported()
    {
        QTemporaryDir dir;
        const QStringList titles = {"nik", "nama_kk", "bpk_ibu_sdr", "alamat", "tgl_input_daftar", "sekpel", "username"};
        const QString good = workbook(dir, QStringLiteral("keluarga.xlsx"),
                                      {titles,
                                       {"NK-30001", "YOHANES LATUMAHINA", "BPK", "Jl. Kenari 3", "#46000", "#4", "ani"},
                                       {"NK-30002", "MARIA PATTY", "IBU", "Jl. Mawar 1", "09/12/2025", "#7", "ani"}});
        const QString bad = workbook(dir, QStringLiteral("salah.xlsx"),
                                     {titles, {"NK-30003", "PETRUS", "SDR", "", "kemarin", "#1", "ani"}});
        QStringList asked;
        // Records the filter of each request; the first request gets the good workbook and every
        // later one gets the bad workbook.
        FileDialog::setHandler([&](FileDialog::Mode, const QString &, const QString &filter) {
            asked << filter;
            return asked.size() == 1 ? good : bad;
        });
        importWindow()->showModal();

        // "detail_kk" does nothing: no file is asked for
        QVERIFY(Gui::choose(importWindow(), QStringLiteral("Table"), QStringLiteral("detail_kk")));
        QVERIFY(Gui::click(importWindow(), QStringLiteral("Load Data")));
        QVERIFY(asked.isEmpty());

        QVERIFY(Gui::choose(importWindow(), QStringLiteral("Table"), QStringLiteral("header_kk")));
        // The expected message box is queued before the click, because the box appears while the
        // click is being handled.
        Boxes boxes;
        boxes.information(QStringLiteral("2 data keluarga berhasil diimpor"));
        QVERIFY(Gui::click(importWindow(), QStringLiteral("Load Data")));
        VERIFY_BOXES(boxes);
        QCOMPARE(asked, QStringList{QStringLiteral("File Excel (*.xlsx)")});
        QueryGrid *grid;
        QVERIFY(Gui::find(importWindow(), QStringLiteral("grid"), grid));
        // Column 1 of the grid holds nama_kk, in the order of the workbook's rows.
        QCOMPARE(Gui::gridColumn(grid, 1), (QStringList{"YOHANES LATUMAHINA", "MARIA PATTY"}));

        // "Baris 2" counts the title row as row 1, and column E is the fifth title,
        // tgl_input_daftar.
        boxes.error(QStringLiteral("Maaf...Baris 2: tgl_input_daftar \"kemarin\" di kolom E bukan tanggal (dd/mm/yyyy). "
                                   "Tidak ada data yang diimpor."));
        QVERIFY(Gui::click(importWindow(), QStringLiteral("Load Data")));
        VERIFY_BOXES(boxes);
        // The number cell and the "09/12/2025" text cell are both stored as 2025-12-09, and
        // NK-30003 from the refused sheet is absent.
        QCOMPARE(TestDb::scalar(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('|',nik,tgl_input_daftar,sekpel,username) "
                                               "ORDER BY nik) FROM header_kk"))
                     .toString(),
                 QStringLiteral("NK-30001|2025-12-09|4|ani,NK-30002|2025-12-09|7|ani"));
    }

    void programUpdate_data()
    {
        QTest::addColumn<bool>("rightChecksum");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QByteArray>("target");
        // The detail is matched only as a prefix, so "File baru: " stands for a line that goes on
        // after it.
        QTest::newRow("fetched") << true << "Update Berhasil! Tutup lalu Buka kembali TARVIK" << "File baru: "
                                 << QByteArray("program baru");
        // Sixty-four 'a' characters have the length of a hex SHA-256 digest but do not match the
        // served bytes, so the target must keep "lama".
        QTest::newRow("checksum differs") << false << "Ups...Ada Masalah. Update Gagal!"
                                          << "checksum SHA-256 file update tidak cocok" << QByteArray("lama");
    }
    void programUpdate()
    {
        QFETCH(bool, rightChecksum);
        QFETCH(QString, result);
        QFETCH(QString, detail);
        QFETCH(QByteArray, target);
        const QByteArray program("program baru");
        LocalHttp server;
        server.answer("/tarvik", {200, program});
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tarvik"));
        // The target starts out holding "lama", so the final read shows whether the download
        // replaced it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("lama");
        old.close();
        const QString sha = rightChecksum ? QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex())
                                          : QString(64, QLatin1Char('a'));
        QFile ini(dir.filePath(QStringLiteral("koneksi.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The update section points to the local server, the expected digest and the target file.
        ini.write(QStringLiteral("[update]\nurl=%1\nsha256=%2\ntarget=%3\n").arg(server.url("/tarvik"), sha, path).toUtf8());
        ini.close();
        const Config before = Config::current();
        Config::setCurrent(Config::load(ini.fileName()));
        // The scope guard restores the previous configuration even when a failed check returns
        // from the test early.
        auto restore = qScopeGuard([&] { Config::setCurrent(before); });

        updateWindow()->showModal();
        QCOMPARE(labelText(updateWindow(), QStringLiteral("result")), QString());
        QVERIFY(Gui::click(updateWindow(), QStringLiteral("Update...")));
        // Right after the click the window is still busy, so the download runs without blocking;
        // the next line polls for up to 20 seconds until it ends.
        QVERIFY(updateWindow()->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!updateWindow()->busy(), 20000);
        QCOMPARE(labelText(updateWindow(), QStringLiteral("result")), result);
        // On failure the actual detail text is printed.
        QVERIFY2(labelText(updateWindow(), QStringLiteral("detail")).startsWith(detail),
                 qPrintable(labelText(updateWindow(), QStringLiteral("detail"))));
        QFile fetched(path);
        QVERIFY(fetched.open(QIODevice::ReadOnly));
        QCOMPARE(fetched.readAll(), target);
    }
};

QTEST_MAIN(TestMaintenance)
#include "test_maintenance.moc"
