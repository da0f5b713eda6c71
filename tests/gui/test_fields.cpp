// Shared fields: upper-case names, digit-only amounts, texts no longer than their column,
// dd/MM/yyyy dates typed whole, labels that name their field, the photo box.
#include "core/Clock.h"
#include "gui/Fields.h"
#include "gui/FileDialog.h"
#include "gui/PhotoBox.h"
#include "support/Boxes.h"
#include "support/Pictures.h"

#include <QAccessible>
#include <QBuffer>
#include <QFileDialog>
#include <QFormLayout>
#include <QListView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QImage>
#include <QTemporaryFile>
#include <QTest>
#include <QVBoxLayout>

using Limit = ColumnLengths::Limit;
namespace {
// Valid JPEG bytes from the test support. photoBox cuts them to 20 bytes for its truncated case.
QByteArray jpegBytes() { return Pictures::jpeg(Qt::darkGreen, 40); }
// One character outside the Basic Multilingual Plane: two UTF-16 units and four UTF-8 bytes. That
// is why character, unit and byte counts differ in the rows below.
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kAccent = QString::fromUtf8("\xC3\x89");   // É: two bytes of UTF-8
// The fixed clock's day. A DateField starts on it, so rows whose entry is refused expect the field
// to still hold it.
const QDate kShown(2026, 12, 11);

// A date field with a field after it to move on to, shown.
struct DateWindow
{
    // Declared before field and next so the window exists when their initialisers make it their
    // parent. The window also deletes both.
    QWidget window;
    DateField *field = new DateField(&window);
    QLineEdit *next = new QLineEdit(&window);
    DateWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        // The second field gives focus somewhere to go when leaving the date field.
        layout->addWidget(next);
        window.show();
    }
};
}

class TestFields : public QObject
{
    Q_OBJECT
private slots:
    void upperCase()
    {
        UpperLineEdit e;
        QTest::keyClicks(&e, QStringLiteral("budi Santoso"));
        QCOMPARE(e.text(), QStringLiteral("BUDI SANTOSO"));
    }

    void digitsOnly()
    {
        Boxes boxes;
        // The 'a' is refused with this box and dropped, while the space is kept.
        boxes.error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        DigitLineEdit e;
        QTest::keyClicks(&e, QStringLiteral("12a3 4"));
        VERIFY_BOXES(boxes);
        QCOMPARE(e.text(), QStringLiteral("123 4"));
        QTest::keyClick(&e, Qt::Key_Backspace);
        QCOMPARE(e.text(), QStringLiteral("123 "));
        // number() still gives 123 although the text ends in a space.
        QCOMPARE(e.number(), 123);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        // Day and month may have one or two digits, but the year must have four. The
        // two-digit-year row below yields an invalid date.
        QTest::newRow("dd/MM/yyyy") << "05/03/2024" << QDate(2024, 3, 5);
        QTest::newRow("d/M/yyyy") << "5/3/2024" << QDate(2024, 3, 5);
        QTest::newRow("zero date") << "30/12/1899" << kZeroDate;
        QTest::newRow("no such day") << "30/02/2024" << QDate();
        QTest::newRow("two-digit year") << "05/03/24" << QDate();
        QTest::newRow("garbage") << "kemarin" << QDate();
    }

    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QCOMPARE(Dates::fromText(text), date);
        // Valid dates must survive toText followed by fromText unchanged.
        if (date.isValid())
            QCOMPARE(Dates::fromText(Dates::toText(date)), date);
    }

    void textLimit_data()
    {
        QTest::addColumn<Limit>("limit");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("paste");   // false: typed key by key
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        // Limit holds a character count and a byte count. {5, 0} stops at five characters, {0, 6}
        // at six UTF-8 bytes, and Limit{} sets no limit.
        QTest::newRow("typing stops at the limit") << Limit{5, 0} << false << "" << 0 << false << "ABCDEFG" << "ABCDE";
        // Counting characters, "AN" + one emoji makes three. Counting UTF-16 units, it would
        // already be four.
        QTest::newRow("an emoji is one character") << Limit{3, 0} << false << "" << 0 << true << "AN" + kEmoji + kEmoji
                                                   << "AN" + kEmoji;
        // The cursor at 2 sits after the first emoji's two units. One more emoji fits, reaching
        // two characters.
        QTest::newRow("a full field of emoji") << Limit{2, 0} << false << kEmoji << 2 << true << kEmoji + kEmoji
                                               << kEmoji + kEmoji;
        // The limit leaves room for one emoji after "A". The cut falls between emoji, never inside
        // a surrogate pair.
        QTest::newRow("never half an emoji") << Limit{2, 0} << false << "A" << 1 << true << kEmoji + kEmoji
                                             << "A" + kEmoji;
        // "ABCD" leaves one free place under a limit of 5. So only X of "XYZ" goes in, at the
        // cursor, giving ABXCD.
        QTest::newRow("paste in the middle keeps what fits") << Limit{5, 0} << false << "ABCD" << 2 << true << "XYZ"
                                                             << "ABXCD";
        QTest::newRow("a key in a full field") << Limit{4, 0} << false << "ABCD" << 1 << false << "X" << "ABCD";
        QTest::newRow("upper case and limit") << Limit{3, 0} << true << "" << 0 << false << "abcd" << "ABC";
        // A cursor of -1 selects all. The three selected characters are replaced, so they do not
        // count against the limit.
        QTest::newRow("replacing a selection") << Limit{3, 0} << false << "ABC" << -1 << true << "XYZ" << "XYZ";
        // É takes two bytes, so six bytes hold three of them and the fourth is dropped.
        QTest::newRow("a TEXT column counts bytes") << Limit{0, 6} << false << "" << 0 << true
                                                    << kAccent + kAccent + kAccent + kAccent << kAccent + kAccent + kAccent;
        // "AB" is 2 bytes and one emoji adds 4, making 6. A second emoji would reach 10.
        QTest::newRow("bytes: an emoji is four") << Limit{0, 6} << false << "AB" << 2 << true << kEmoji + kEmoji
                                                 << "AB" + kEmoji;
        QTest::newRow("no limit") << Limit{} << false << "" << 0 << true << QString(300, 'x') << QString(300, 'x');
    }

    // Typed or pasted past the column's length, the field keeps what fits of what came in,
    // whole characters only; the text before and after the cursor stays.
    void textLimit()
    {
        QFETCH(Limit, limit);
        QFETCH(bool, upper);
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(bool, paste);
        QFETCH(QString, input);
        QFETCH(QString, after);
        Boxes boxes;   // no box
        QLineEdit plain;
        UpperLineEdit upperCase;
        // The same limitText applies to a plain QLineEdit or an UpperLineEdit, chosen by the row.
        QLineEdit &e = upper ? static_cast<QLineEdit &>(upperCase) : plain;
        limitText(&e, limit);
        e.setText(before);
        if (cursor < 0)
            e.selectAll();
        else
            e.setCursorPosition(cursor);
        if (paste)
            e.insert(input);
        else
            QTest::keyClicks(&e, input);
        QCOMPARE(e.text(), after);
        // The result is checked against the same limit through ColumnLengths::fits.
        QVERIFY(ColumnLengths::fits(e.text(), limit));
    }

    // The limit is the column's, wherever the field gets its text.
    void limitOfTheColumn()
    {
        UpperLineEdit name;
        // The length is looked up by table and column name. setText is cut too, so 100 letters
        // become 80, in upper case.
        limitToColumn(&name, QStringLiteral("detail_kk"), QStringLiteral("nama_dpn"));
        name.setText(QString(100, 'a'));
        QCOMPARE(name.text(), QString(80, 'A'));
        QString emoji;
        for (int i = 0; i < 90; ++i)
            emoji += kEmoji;
        name.clear();
        // 90 emoji are cut to 80 characters, which is 160 UTF-16 units. A bound of 80 units would
        // have kept only 40 emoji.
        name.insert(emoji);
        QCOMPARE(ColumnLengths::characterCount(name.text()), 80);
        QCOMPARE(name.text().size(), 160);   // more UTF-16 units than the column's length: all of them kept

        // a TEXT column: 65535 bytes, more than a field's 32767 UTF-16 units may hold
        QLineEdit theme;
        limitToColumn(&theme, QStringLiteral("tema_tahunan"), QStringLiteral("tema"));
        // 65535 bytes divided by 3 bytes each gives 21845 euro signs, exactly 65535 bytes.
        theme.insert(QString(30000, QChar(0x20AC)));   // €: three bytes each
        QCOMPARE(theme.text(), QString(21845, QChar(0x20AC)));
        theme.clear();
        QString manyEmoji;
        for (int i = 0; i < 20000; ++i)
            manyEmoji += kEmoji;
        // 20000 emoji are 40000 units, past the field's 32767. Unit 32767 is the first half of the
        // 16384th emoji, so that emoji goes and 32766 units remain.
        theme.insert(manyEmoji);   // the field's own bound falls inside an emoji: that half goes
        QCOMPARE(theme.text(), manyEmoji.left(32766));

        DigitLineEdit digits;
        limitToColumn(&digits, QStringLiteral("detail_kk"), QStringLiteral("no_hp"));
        // no_hp allows 50 characters, so 10 of the 60 digits are dropped.
        digits.insert(QString(60, '1'));
        QCOMPARE(digits.text().size(), 50);
    }

    void typedDates_data()
    {
        QTest::addColumn<QString>("keys");     // "\b" Backspace, "\n" Enter, "\t" Tab, "\x1b" Esc
        QTest::addColumn<QDate>("date");       // what the field holds after
        QTest::addColumn<QString>("refusal");  // the error box, if any
        // The refusal shows the typed date as dd/MM/yyyy even when it was typed as bare digits.
        const QString noSuchDay = QStringLiteral("Maaf...Tanggal 31/02/1975 tidak ada. Tanggal tidak diubah.");
        const QString incomplete = QStringLiteral(
            "Maaf...Tanggal \"1503\" tidak lengkap. Ketik tanggal seperti 15031975 atau 15/03/1975.");
        QTest::newRow("digits") << "15031975" << QDate(1975, 3, 15) << "";
        QTest::newRow("with slashes") << "15/03/1975" << QDate(1975, 3, 15) << "";
        QTest::newRow("short day and month") << "5/3/1975" << QDate(1975, 3, 5) << "";
        QTest::newRow("dashes") << "05-03-1975" << QDate(1975, 3, 5) << "";
        // Only digits count, so the letters between them change nothing.
        QTest::newRow("letters are ignored") << "15a03b1975" << QDate(1975, 3, 15) << "";
        // After "1504", Backspace removes the "4". Then "31975" follows "150", giving 15031975.
        QTest::newRow("a slip mended with Backspace") << "1504\b31975" << QDate(1975, 3, 15) << "";
        QTest::newRow("the zero date") << "30121899" << kZeroDate << "";
        QTest::newRow("no such day") << "31021975" << kShown << noSuchDay;
        QTest::newRow("no such day, with slashes") << "31/02/1975" << kShown << noSuchDay;
        QTest::newRow("no 29 February") << "29/02/2023" << kShown
                                        << "Maaf...Tanggal 29/02/2023 tidak ada. Tanggal tidak diubah.";
        // The digits 01131975 read as day 01, month 13, and are refused.
        QTest::newRow("no month 13") << "01131975" << kShown << "Maaf...Tanggal 01/13/1975 tidak ada. Tanggal tidak diubah.";
        QTest::newRow("before the zero date") << "01011800" << kShown
                                              << "Maaf...Tanggal 01/01/1800 di luar batas 30/12/1899 sampai 31/12/9999. "
                                                 "Tanggal tidak diubah.";
        QTest::newRow("incomplete, Enter") << "1503\n" << kShown << incomplete;
        QTest::newRow("incomplete, Tab") << "1503\t" << kShown << incomplete;
        // Esc abandons the entry without a box, and the field keeps kShown.
        QTest::newRow("Esc drops the entry") << "1503\x1b" << kShown << "";
        // Two literals joined into one entry. After the first eight digits are refused, the next
        // eight start a new entry.
        QTest::newRow("typing again after a refusal") << "31021975" "15031975" << QDate(1975, 3, 15) << noSuchDay;
    }

    // A date is typed whole after a click anywhere in the field; a date that does not exist
    // is refused with a message and the field keeps its date.
    void typedDates()
    {
        QFETCH(QString, keys);
        QFETCH(QDate, date);
        QFETCH(QString, refusal);
        // A fixed clock makes the field start on kShown. It is cleared at the end so later tests
        // see the real clock.
        Clock::setFixed(QDateTime(kShown, QTime(9, 0)));
        DateWindow w;
        DateField *f = w.field;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QLineEdit *text = f->findChild<QLineEdit *>();
        QVERIFY(text);
        // The click lands near the right edge, inside the year section. The digits must still fill
        // the whole date, not that section alone.
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(text->width() - 8, text->height() / 2));   // in the year
        Boxes boxes;
        if (!refusal.isEmpty())
            boxes.error(refusal);
        // Each character is sent as its own key, with the four special characters mapped to their
        // keys.
        for (const QChar c : keys) {
            if (c == '\b')
                QTest::keyClick(f, Qt::Key_Backspace);
            else if (c == '\n')
                QTest::keyClick(f, Qt::Key_Return);
            else if (c == '\t')
                QTest::keyClick(f, Qt::Key_Tab);
            else if (c == '\x1b')
                QTest::keyClick(f, Qt::Key_Escape);
            else
                QTest::keyClicks(f, QString(c));
        }
        VERIFY_BOXES(boxes);
        // After every row, no half-typed entry is left pending.
        QVERIFY(!f->isTyping());
        QCOMPARE(f->date(), date);
        // The text shown matches the held date, so typed text never remains in place of it.
        QCOMPARE(f->text(), Dates::toText(date));
        Clock::setFixed({});
    }

    // Leaving the field with a date half typed is refused; a date is taken with its year's
    // fourth digit, not before.
    void typedDateTakenOnLeaving()
    {
        DateWindow w;
        DateField *f = w.field;
        QLineEdit *next = w.next;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        f->setFocus();
        // A three-digit year is not complete, so the field is still typing and shows the keys as
        // typed.
        QTest::keyClicks(f, "1/2/200");
        QVERIFY(f->isTyping());
        QCOMPARE(f->text(), QStringLiteral("1/2/200"));
        Boxes boxes;
        boxes.error(QStringLiteral("Maaf...Tanggal \"1/2/200\" tidak lengkap. Ketik tanggal seperti 15031975 atau "
                                   "15/03/1975."));
        // Moving focus to the other field with the entry incomplete brings up the refusal box.
        next->setFocus();
        VERIFY_BOXES(boxes);
        f->setFocus();
        QTest::keyClicks(f, "1/2/20");
        // After this "0" the year still has only three digits. The next key, "5", completes it and
        // the date is taken at once, without leaving the field.
        QTest::keyClicks(f, "0");   // not complete: a year has four digits
        QTest::keyClicks(f, "5");
        QCOMPARE(f->date(), QDate(2005, 2, 1));
        QVERIFY(!f->isTyping());

        // a step of the wheel or the arrow keys drops what was typed and steps the date held
        QTest::keyClicks(f, "3105");
        f->stepBy(1);
        QVERIFY(!f->isTyping());
        // one step of whichever section the cursor is in, from the date held (not 31/05)
        const QList<QDate> oneStep{QDate(2005, 2, 2), QDate(2005, 3, 1), QDate(2006, 2, 1)};
        QVERIFY2(oneStep.contains(f->date()), qPrintable(f->date().toString(Qt::ISODate)));
    }

    // Every field is named by its label: the buddy the label reaches, the name a screen
    // reader announces (a letter marked for Alt not included).
    void labelsNameTheirFields()
    {
        QWidget window;
        auto *form = new QFormLayout(&window);
        auto *name = new QLineEdit;
        auto *date = new DateField;
        auto *place = new QLineEdit;
        // "&Nama Depan" marks N for Alt. The marker is left out of the accessible name.
        QLabel *nameLabel = addFieldRow(form, QStringLiteral("&Nama Depan"), name);
        QLabel *dateLabel = addFieldRow(form, QStringLiteral("Tgl.Lahir"), date);
        auto *row = new QHBoxLayout;
        row->addWidget(place);
        // This overload takes the row's layout plus the field the label should reach. "&&" shows
        // as one "&" in the accessible name.
        QLabel *placeLabel = addFieldRow(form, QStringLiteral("Tempat && Tanggal"), row, place);
        QCOMPARE(nameLabel->buddy(), name);
        QCOMPARE(dateLabel->buddy(), date);
        QCOMPARE(placeLabel->buddy(), place);
        QCOMPARE(name->accessibleName(), QStringLiteral("Nama Depan"));
        QCOMPARE(date->accessibleName(), QStringLiteral("Tgl.Lahir"));
        QCOMPARE(place->accessibleName(), QStringLiteral("Tempat & Tanggal"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAccessibleInterface *announced = QAccessible::queryAccessibleInterface(name);
        QVERIFY(announced);
        QCOMPARE(announced->text(QAccessible::Name), QStringLiteral("Nama Depan"));
        // Alt+N, from the label's marker, moves focus to its buddy.
        QTest::keyClick(&window, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(name->hasFocus());
    }

    void dateFieldShowsDayMonthYear()
    {
        // With the clock fixed, a new DateField holds that day and shows it as dd/MM/yyyy.
        Clock::setFixed(QDateTime(QDate(2026, 12, 11), QTime(9, 0)));
        DateField f;
        QCOMPARE(f.date(), QDate(2026, 12, 11));
        QCOMPARE(f.text(), QStringLiteral("11/12/2026"));
        Clock::setFixed({});
    }

    void photoBox_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpeg") << jpegBytes() << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("not an image") << QByteArray("hello world") << false;
        // The first 20 bytes of a valid JPEG are not enough to decode a picture.
        QTest::newRow("truncated jpeg") << jpegBytes().left(20) << false;
    }

    void photoBox()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, picture);
        Boxes boxes;   // no box may appear
        PhotoBox box;
        box.resize(80, 100);
        box.setBytes(bytes);
        QCOMPARE(box.hasPicture(), picture);
        // The bytes come back exactly as set, whether or not they made a picture.
        QCOMPARE(box.bytes(), bytes);   // written back as read
    }

    // The file dialog reads Indonesian, and the photo dialog offers .jpg and .jpeg files
    // whatever the case of their names.
    void photoDialog()
    {
        QTemporaryDir dir;
        // The files are created empty, since only their names matter to the filter.
        for (const char *name : {"a.jpg", "b.jpeg", "C.JPG", "D.Jpeg", "e.png", "f.txt"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        auto dialog = FileDialog::make(nullptr, FileDialog::Mode::Open, QStringLiteral("Pilih Foto"), dir.path(),
                                       FileDialog::kJpegFilter);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Pilih Foto"));
        QCOMPARE(dialog->labelText(QFileDialog::LookIn), QStringLiteral("Lihat di:"));
        QCOMPARE(dialog->labelText(QFileDialog::FileName), QStringLiteral("&Nama file:"));
        QCOMPARE(dialog->labelText(QFileDialog::FileType), QStringLiteral("Jenis file:"));
        QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("&Buka"));
        QCOMPARE(dialog->labelText(QFileDialog::Reject), QStringLiteral("&Batal"));
        QToolButton *back = dialog->findChild<QToolButton *>(QStringLiteral("backButton"));
        QVERIFY(back);
        QCOMPARE(back->toolTip(), QStringLiteral("Kembali"));
        dialog->show();
        QListView *list = dialog->findChild<QListView *>(QStringLiteral("listView"));
        QVERIFY(list);
        // Collects the enabled rows under the list's root, sorted without regard to case.
        // Non-matching files count as not offered whether they are hidden or shown disabled.
        auto offered = [&] {
            QStringList names;
            const QModelIndex root = list->rootIndex();
            for (int row = 0; row < list->model()->rowCount(root); ++row) {
                const QModelIndex index = list->model()->index(row, 0, root);
                if (index.flags() & Qt::ItemIsEnabled)
                    names << index.data().toString();
            }
            names.sort(Qt::CaseInsensitive);
            return names;
        };
        // QTRY because the dialog's file list fills in after it is shown.
        QTRY_COMPARE(offered(), (QStringList{"a.jpg", "b.jpeg", "C.JPG", "D.Jpeg"}));
        dialog->reject();

        auto save = FileDialog::make(nullptr, FileDialog::Mode::Save, QStringLiteral("Export PDF"),
                                     dir.filePath("laporan.pdf"), QStringLiteral("File PDF (*.pdf)"));
        QCOMPARE(save->labelText(QFileDialog::Accept), QStringLiteral("&Simpan"));
        // In save mode the suffix comes from "*.pdf" in the filter, and the accept button reads
        // "&Simpan".
        QCOMPARE(save->defaultSuffix(), QStringLiteral("pdf"));
    }

    void photoFromFile()
    {
        PhotoBox box;
        QTemporaryFile jpeg, text;
        QVERIFY(jpeg.open() && text.open());
        jpeg.write(jpegBytes());
        jpeg.flush();
        text.write("not a picture");
        text.flush();
        QVERIFY(box.loadFile(jpeg.fileName()));
        const QByteArray kept = box.bytes();
        // A file that is not a picture fails to load, and the picture already held stays.
        QVERIFY(!box.loadFile(text.fileName()));
        QCOMPARE(box.bytes(), kept);   // the previous picture stays
        QVERIFY(box.hasPicture());
    }
};

QTEST_MAIN(TestFields)
#include "test_fields.moc"
