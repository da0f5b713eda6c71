// Church setup, annual themes and default photos, driven as a user does.
#include "core/DataModule.h"
#include "core/Session.h"
#include "gui/FileDialog.h"
#include "gui/PhotoBox.h"
#include "gui/QueryGrid.h"
#include "gui/shell/FFotoDefault.h"
#include "gui/shell/FGereja.h"
#include "gui/shell/FTemaTahunan.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

namespace {

using Gui::act;
using Gui::click;
using Gui::doubleClickRow;
using Gui::find;
using Gui::gridColumn;
using Gui::textOf;
using Gui::type;

using Pictures::jpeg;

}

// The slots run in declaration order against one database opened in initTestCase, so each test
// sees the rows earlier ones left; tests that need a known table either count rows first or clear
// it.
class TestSetup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A failure here stops the whole run: every later slot queries this database.
        QVERIFY(TestDb::useFresh(QStringLiteral("t_shell_setup")));
        // Saved theme rows take their username from the session, which oneActiveTheme checks
        // against "admin".
        Session::setUserName(QStringLiteral("admin"));
    }

    // A test that ended early leaves no answer pointing into its own variables.
    void cleanup() { FileDialog::setHandler({}); }

    // The first Setup inserts the single church row and the second updates it, so the table ends
    // with one row holding the later address.
    void churchIsInsertedThenUpdated()
    {
        FGereja w;
        // takeLast removes only the newest emission, so each check sees the name sent by the step
        // just before it.
        QSignalSpy names(&w, &FGereja::churchNameChanged);
        // With the table still empty, showing the window announces an empty church name.
        w.showModal();
        QCOMPARE(names.takeLast().at(0).toString(), QString());

        // The two messages are expected in this order: the first save reports an insert, the
        // second an update.
        Boxes boxes;
        boxes.information(QStringLiteral("Data Gereja sudah berhasil di-input"))
            .information(QStringLiteral("Data Gereja sudah berhasil di-update"));
        QVERIFY(type(&w, QStringLiteral("NamaGereja"), QStringLiteral("gpib bukit zaitun")));
        QVERIFY(type(&w, QStringLiteral("Alamat"), QStringLiteral("Jl. Mawar 1")));
        QVERIFY(click(&w, QStringLiteral("Setup")));
        // The name typed in lower case is announced, and stored, upper-cased.
        QCOMPARE(names.takeLast().at(0).toString(), QStringLiteral("GPIB BUKIT ZAITUN"));
        QVERIFY(type(&w, QStringLiteral("Alamat"), QStringLiteral("Jl. Melati 2")));
        QVERIFY(click(&w, QStringLiteral("Setup")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from gereja")).toInt(), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("select alamat from gereja")).toString(), QStringLiteral("Jl. Melati 2"));

        // Shown again: the stored values, the name selected for retyping.
        w.close();
        // Showing the window again reloads the stored row rather than keeping the old field
        // contents.
        w.showModal();
        QCOMPARE(w.windowTitle(), QStringLiteral("Setup Gereja"));
        QCOMPARE(textOf(&w, QStringLiteral("NamaGereja")), QStringLiteral("GPIB BUKIT ZAITUN"));
        QCOMPARE(textOf(&w, QStringLiteral("Alamat")), QStringLiteral("Jl. Melati 2"));
        QLineEdit *name;
        QVERIFY(find(&w, QStringLiteral("NamaGereja"), name));
        // The whole name is selected, so typing replaces it instead of appending.
        QCOMPARE(name->selectedText(), QStringLiteral("GPIB BUKIT ZAITUN"));
        // Each showing announces the stored name again, not only a save.
        QCOMPARE(names.takeLast().at(0).toString(), QStringLiteral("GPIB BUKIT ZAITUN"));
    }

    // Activating a theme leaves exactly one active one, and the header hears of it at once.
    void oneActiveTheme()
    {
        FTemaTahunan w;
        QSignalSpy header(&w, &FTemaTahunan::activeThemeChanged);
        w.showModal();
        Boxes boxes;
        QCheckBox *activate;
        QVERIFY(find(&w, QStringLiteral("Aktifkan"), activate));
        // Each call queues its expected message before typing, and && stops at the first helper
        // that fails, so a broken step skips the rest and fails the QVERIFY.
        const auto save = [&](const QString &from, const QString &to, const QString &theme, bool active,
                              const QString &message) {
            boxes.information(message);
            return type(&w, QStringLiteral("PeriodeTahun"), from) && type(&w, QStringLiteral("HinggaTahun"), to)
                   && type(&w, QStringLiteral("TemaTahunan"), theme) && act([&] { activate->setChecked(active); })
                   && click(&w, QStringLiteral("Simpan"));
        };
        // Traced: 2024-2025 is saved active, then 2025-2026 becomes the active one, then 2026-2027
        // is added inactive, then 2025-2026 is saved again with a new theme.
        QVERIFY(save("2024", "2025", "Kasih", true, "Data Tema Tahunan berhasil di-input"));
        QVERIFY(save("2025", "2026", "Iman", true, "Data Tema Tahunan berhasil di-input"));
        QVERIFY(save("2026", "2027", "Pengharapan", false, "Data Tema Tahunan berhasil di-input"));
        // The period 2025-2026 already exists, so this save updates that row ("di-ubah") and the
        // table keeps three rows.
        QVERIFY(save("2025", "2026", "Iman dan Kasih", true, "Data Tema Tahunan berhasil di-ubah"));
        VERIFY_BOXES(boxes);

        // Three distinct periods give three rows, although four saves were made.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan")).toInt(), 3);
        // Activating a period clears the flag on the others, so only one row stays 'Ya'.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan where aktif='Ya'")).toInt(), 1);
        QCOMPARE(TestDb::scalar(QStringLiteral("select tema from tema_tahunan where aktif='Ya'")).toString(),
                 QStringLiteral("Iman dan Kasih"));
        // The two typed years are stored joined as "2024-2025".
        QCOMPARE(TestDb::scalar(QStringLiteral("select username from tema_tahunan where periode='2024-2025'")).toString(),
                 QStringLiteral("admin"));
        // One signal for each save made with the box checked (the 2024, 2025 and updated 2025
        // saves); the inactive 2026 save sends none.
        QCOMPARE(header.size(), 3);
        QCOMPARE(header.last().at(0).toString(), QStringLiteral("Iman dan Kasih"));
        // the grid lists the active theme first
        QueryGrid *grid;
        QVERIFY(find(&w, QStringLiteral("Grid"), grid));
        QCOMPARE(grid->model()->rowCount(), 3);
        // Column 2 holds the active flag, and the active row sorts first.
        QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("Ya"));
    }

    // A period without both four-digit years: the message, nothing written, the typing stays.
    void themeNeedsBothYears()
    {
        // Rows from oneActiveTheme are still there, so the count is taken rather than assumed.
        const int before = TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan")).toInt();
        FTemaTahunan w;
        w.showModal();
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Periode Tahun dan Hingga Tahun harus diisi tahun 4 angka!"));
        QVERIFY(type(&w, QStringLiteral("PeriodeTahun"), QStringLiteral("2030")));
        // "20a1" has a letter, so the period is not two four-digit years.
        QVERIFY(type(&w, QStringLiteral("HinggaTahun"), QStringLiteral("20a1")));
        QVERIFY(type(&w, QStringLiteral("TemaTahunan"), QStringLiteral("Baru")));
        QVERIFY(click(&w, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan")).toInt(), before);
        // The refused save leaves what the user typed in place for correction.
        QCOMPARE(textOf(&w, QStringLiteral("TemaTahunan")), QStringLiteral("Baru"));
    }

    // The filter group, taking a row into the fields, and deleting one.
    void themeSearchPickAndDelete()
    {
        // The table must be empty for the "no theme entered yet" error below.
        TestDb::clear({QStringLiteral("tema_tahunan")});
        FTemaTahunan w;
        w.showModal();
        QCOMPARE(w.windowTitle(), QStringLiteral("Master >> Tema Tahunan"));
        QRadioButton *byPeriod, *byTheme;
        QComboBox *periods;
        QueryGrid *grid;
        QLineEdit *themeFilter;
        QCheckBox *active;
        QVERIFY(find(&w, QStringLiteral("FilterPeriode"), byPeriod));
        QVERIFY(find(&w, QStringLiteral("FilterTema"), byTheme));
        QVERIFY(find(&w, QStringLiteral("Periode"), periods));
        QVERIFY(find(&w, QStringLiteral("Grid"), grid));
        QVERIFY(find(&w, QStringLiteral("Tema"), themeFilter));
        QVERIFY(find(&w, QStringLiteral("Aktifkan"), active));
        {
            Boxes boxes;
            boxes.error(QStringLiteral("Maaf...Belum ada Tema Tahunan yang diinput"));
            // With no themes, choosing the period filter is refused: the button unchecks itself
            // and the period list stays disabled.
            QTest::mouseClick(byPeriod, Qt::LeftButton);
            VERIFY_BOXES(boxes);
            QVERIFY(!byPeriod->isChecked());
            QVERIFY(!periods->isEnabled());
        }

        // Three rows: one marked 'Ya', the others with an empty string and NULL, both read as not
        // active.
        TestDb::exec(QStringLiteral("insert into tema_tahunan(periode,tema,aktif) values ('2024-2025','Kasih Setia',''),"
                                    "('2025-2026','Iman','Ya'),('2026-2027','Kasih Karunia',NULL)"));
        w.close();
        // Showing the window again reloads the grid and the period list from the new rows.
        w.showModal();
        QCOMPARE(gridColumn(grid, 0).first(), QStringLiteral("2025-2026"));   // the active theme first
        QCOMPARE(gridColumn(grid, 2).first(), QStringLiteral("Ya"));
        QCOMPARE(periods->count(), 3);
        QVERIFY(!periods->isEnabled());
        QVERIFY(!themeFilter->isEnabled());

        QTest::mouseClick(byPeriod, Qt::LeftButton);
        QVERIFY(periods->isEnabled());
        // Enabling the period filter starts at the first period in the list.
        QCOMPARE(periods->currentIndex(), 0);
        QVERIFY(Gui::choose(&w, QStringLiteral("Periode"), QStringLiteral("2026-2027")));
        QVERIFY(click(&w, QStringLiteral("Cari")));
        QCOMPARE(gridColumn(grid, 0), QStringList{QStringLiteral("2026-2027")});

        QTest::mouseClick(byTheme, Qt::LeftButton);
        QVERIFY(!periods->isEnabled());
        QVERIFY(themeFilter->isEnabled());
        // Lower-case "kasih" matches "Kasih Setia" and "Kasih Karunia", so the search ignores
        // case.
        QVERIFY(type(&w, QStringLiteral("Tema"), QStringLiteral("kasih")));
        QVERIFY(click(&w, QStringLiteral("Cari")));
        QStringList found = gridColumn(grid, 0);
        // Sorted because the grid order of the two matches is not what is being checked.
        found.sort();
        QCOMPARE(found, (QStringList{QStringLiteral("2024-2025"), QStringLiteral("2026-2027")}));

        // a double-click fills the fields
        const int row = gridColumn(grid, 0).indexOf(QStringLiteral("2026-2027"));
        // The row is looked up by period, since its position follows the grid's order.
        QVERIFY(doubleClickRow(grid, row));
        QCOMPARE(textOf(&w, QStringLiteral("PeriodeTahun")), QStringLiteral("2026"));
        QCOMPARE(textOf(&w, QStringLiteral("HinggaTahun")), QStringLiteral("2027"));
        QCOMPARE(textOf(&w, QStringLiteral("TemaTahunan")), QStringLiteral("Kasih Karunia"));
        // The NULL flag loads as an unchecked box.
        QVERIFY(!active->isChecked());
        w.close();
        w.showModal();
        // After reopening, the grid is unfiltered again, so row 0 is the active theme, Iman.
        QVERIFY(doubleClickRow(grid, 0));
        QCOMPARE(textOf(&w, QStringLiteral("TemaTahunan")), QStringLiteral("Iman"));
        QVERIFY(active->isChecked());

        // delete the chosen row, only after a Yes
        QVERIFY(Gui::clickRow(grid, gridColumn(grid, 0).indexOf(QStringLiteral("2024-2025"))));
        Boxes boxes;
        // The question is built from the prompt and "period - theme" of the chosen row, the same
        // way the window builds it.
        const QString question = FormWindow::deleteQuestion(QStringLiteral("Apakah anda yakin mau hapus record ini?"),
                                                            QStringLiteral("2024-2025 - Kasih Setia"));
        // Answered No first, then Yes on the second attempt.
        boxes.confirm(question, false).confirm(question, true);
        QVERIFY(click(&w, QStringLiteral("Hapus")));
        // After the No, all three rows remain.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan")).toInt(), 3);
        QVERIFY(Gui::clickRow(grid, gridColumn(grid, 0).indexOf(QStringLiteral("2024-2025"))));
        QVERIFY(click(&w, QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan where periode='2024-2025'")).toInt(), 0);
        // The grid is refreshed after the delete, leaving two periods.
        QCOMPARE(gridColumn(grid, 0).size(), 2);
    }

    // The setup windows keep what was typed until it is saved or the user lets it go; what
    // is typed to search is no change. A theme taken from the list is no change either.
    void closingOverChanges()
    {
        FGereja church;
        church.showModal();
        Boxes boxes;
        // Escape asks the discard question and is answered No, so the window stays; Close asks
        // again and is answered Yes.
        boxes.confirm(FormWindow::kDiscardQuestion, false).confirm(FormWindow::kDiscardQuestion, true);
        QVERIFY(type(&church, QStringLiteral("Alamat"), QStringLiteral("Jl. Kenanga 3")));
        QTest::keyClick(&church, Qt::Key_Escape);
        QVERIFY(church.isVisible());
        QVERIFY(click(&church, QStringLiteral("Close")));
        VERIFY_BOXES(boxes);
        QVERIFY(!church.isVisible());

        FTemaTahunan themes;
        themes.showModal();
        QueryGrid *grid;
        QVERIFY(find(&themes, QStringLiteral("Grid"), grid));
        // Picking a row, filtering, searching and loading a row all happen before Close, and none
        // may count as an unsaved change.
        QVERIFY(Gui::clickRow(grid, 0));
        QTest::mouseClick(themes.findChild<QRadioButton *>(QStringLiteral("FilterTema")), Qt::LeftButton);
        QVERIFY(type(&themes, QStringLiteral("Tema"), QStringLiteral("kasih")));
        QVERIFY(click(&themes, QStringLiteral("Cari")));
        QVERIFY(doubleClickRow(grid, 0));
        QVERIFY(!themes.hasUnsavedChanges());
        // No expected box is queued here: closing must not ask.
        QVERIFY(click(&themes, QStringLiteral("Close")));
        QVERIFY(!themes.isVisible());

        themes.showModal();
        QVERIFY(type(&themes, QStringLiteral("TemaTahunan"), QStringLiteral("Pengharapan")));
        // Typing into a theme field is a change, so Close asks, and the Yes drops it without
        // writing.
        boxes.confirm(FormWindow::kDiscardQuestion, true);
        QVERIFY(click(&themes, QStringLiteral("Close")));
        VERIFY_BOXES(boxes);
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from tema_tahunan where tema='Pengharapan'")).toInt(), 0);
    }

    void defaultPhotos()
    {
        // Cleared so the first save finds no stored photo.
        TestDb::clear({QStringLiteral("foto_default")});
        QTemporaryFile good, bad;
        QVERIFY(good.open() && bad.open());
        good.write(jpeg());
        good.flush();
        // A GIF header, so the upload check can tell it from the JPEG.
        bad.write("GIF89a not a jpeg");
        bad.flush();

        FFotoDefault w;
        w.showModal();
        PhotoBox *couple, *photo;
        QVERIFY(find(&w, QStringLiteral("FotoNikah"), couple));
        QVERIFY(find(&w, QStringLiteral("Foto"), photo));
        QVERIFY(!couple->hasPicture());
        {
            // nothing uploaded: nothing stored, so the default-photo test still refuses
            Boxes nothing;
            nothing.error(QStringLiteral("Maaf...Belum ada foto yang di-upload."));
            QVERIFY(click(&w, QStringLiteral("SimpanFoto")));
            VERIFY_BOXES(nothing);
            QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from foto_default")).toInt(), 0);
        }

        // takeFirst hands out the good file on the first upload and the bad one on the second.
        QStringList answers{good.fileName(), bad.fileName()};
        // The handler captures answers by reference, so it is removed at 290 before answers goes
        // out of scope; cleanup covers an early exit.
        FileDialog::setHandler([&](FileDialog::Mode, const QString &, const QString &) { return answers.takeFirst(); });
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...File yang dipilih bukan foto JPEG."))
            .information(QStringLiteral("Foto Nikah berhasil di-input"));
        QVERIFY(click(&w, QStringLiteral("UploadFotoNikah")));
        // The second upload gets the non-JPEG file and is refused with the error box.
        QVERIFY(click(&w, QStringLiteral("UploadFotoNikah")));   // not a JPEG: refused, the picture stays
        QVERIFY(couple->hasPicture());
        // Only the couple's picture was uploaded, so only foto_nikah is written.
        QVERIFY(click(&w, QStringLiteral("SimpanFotoNikah")));
        FileDialog::setHandler({});
        VERIFY_BOXES(boxes);

        // Only the couple's picture: one row, `foto` empty.
        QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from foto_default")).toInt(), 1);
        QVERIFY(TestDb::scalar(QStringLiteral("select foto from foto_default")).isNull());
        // The stored bytes equal the uploaded file.
        QCOMPARE(TestDb::scalar(QStringLiteral("select foto_nikah from foto_default")).toByteArray(), jpeg());

        // A stored picture that is not a JPEG opens as an empty panel, no error box.
        TestDb::exec(QStringLiteral("update foto_default set foto='garbage'"));
        // No message is queued: reopening with a bad stored picture is expected to raise none.
        Boxes quiet;
        w.showModal();
        QVERIFY(!photo->hasPicture());
        QVERIFY(couple->hasPicture());
    }
};

// QTEST_MAIN supplies main() and runs the slots of TestSetup.
QTEST_MAIN(TestSetup)
#include "test_setup.moc"
