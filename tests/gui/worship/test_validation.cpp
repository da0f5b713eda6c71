// The PIN dialog of the service records, as a council member meets it: the name shown, the
// PIN typed and confirmed with "OK" or Enter, refused as often as it is wrong, "Cancel".
#include "core/DataModule.h"
#include "core/officers/Council.h"
#include "gui/worship/FValidasiIbadah.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Modal.h"
#include "support/TestDb.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

using Gui::click;
using Gui::find;
using Gui::type;

const QString kNimp = QStringLiteral("MJ-10000-1");
const QString kWrongPin = QStringLiteral("Maaf...PIN anda salah!");

FValidasiIbadah *dialog() { return Windows::get<FValidasiIbadah>(); }

// Types `pin` and confirms it, with Enter in the PIN field or with "OK".
bool enter(const QString &pin, bool byEnter)
{
    QLineEdit *field;
    if (!find(dialog(), QStringLiteral("pin"), field) || !type(dialog(), QStringLiteral("pin"), pin))
        return false;
    if (byEnter)
        return Gui::act([field] { QTest::keyClick(field, Qt::Key_Return); });
    return click(dialog(), QStringLiteral("OK"));
}

}

class TestValidation : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_worship_validation")));
        Windows::createAll();
        TestDb::exec(QStringLiteral("insert into detail_kk(nik,nij,nama_gabung,sts_hidup) values "
                                    "('NK-10000','NJ-10000.10000','YOHANES LIE','Hidup')"));
        TestDb::exec(QStringLiteral("insert into majelis(nimp,nij,pnt_dkn,sts_aktif) values "
                                    "('MJ-10000-1','NJ-10000.10000','Pnt','Aktif'),"
                                    "('MJ-10001-1','NJ-10000.99999','Pnt','Aktif')"));
    }

    void cleanup() { Gui::closeAll(); }

    void pins_data()
    {
        QTest::addColumn<QString>("stored");   // empty: the member has none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right, OK") << "a1B2c" << "a1B2c" << false << true;
        QTest::newRow("right, Enter") << "a1B2c" << "a1B2c" << true << true;
        QTest::newRow("wrong") << "a1B2c" << "a1B2d" << false << false;
        QTest::newRow("other case") << "a1B2c" << "A1B2C" << true << false;
        QTest::newRow("trailing space") << "4321" << "4321 " << false << false;
        QTest::newRow("empty") << "a1B2c" << "" << false << false;
        QTest::newRow("no PIN stored, empty typed") << "" << "" << true << false;
    }
    // The right PIN closes the dialog and answers yes; any other is refused, the PIN field
    // emptied and focused, and the dialog stays until "Cancel", which answers no.
    void pins()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, byEnter);
        QFETCH(bool, opens);
        TestDb::exec(QStringLiteral("update majelis set pswd=null"));
        if (!stored.isEmpty())
            Council::setPin(DM(), kNimp, stored);

        Boxes boxes;
        if (!opens)
            boxes.error(kWrongPin);
        Modal::whenShown(dialog(), [&] {
            QCOMPARE(dialog()->windowTitle(), QStringLiteral("Validasi"));
            QLabel *name, *status;
            QLineEdit *pin;
            QVERIFY(find(dialog(), QStringLiteral("namaMajelis"), name));
            QVERIFY(find(dialog(), QStringLiteral("status"), status));
            QVERIFY(find(dialog(), QStringLiteral("pin"), pin));
            QCOMPARE(name->text(), QStringLiteral("Pnt. YOHANES LIE"));
            QCOMPARE(status->text(), QStringLiteral("Silahkan masukkan PIN anda!"));
            QCOMPARE(pin->echoMode(), QLineEdit::Password);
            QVERIFY(enter(typed, byEnter));
            if (opens)
                return;
            VERIFY_BOXES(boxes);
            QVERIFY(dialog()->isVisible());
            QCOMPARE(pin->text(), QString());
            QVERIFY(pin->hasFocus());
            QVERIFY(click(dialog(), QStringLiteral("Cancel")));
        });
        const bool answer = dialog()->askPin(kNimp, dialog()->councilMemberName(kNimp));
        QCOMPARE(answer, opens);
        QVERIFY(!dialog()->isVisible());
        VERIFY_BOXES(boxes);
    }

    // Wrong as often as the user likes, each time refused with the field emptied; then the
    // right one. The PIN field takes at most five characters.
    void retriesWithoutLimit()
    {
        Council::setPin(DM(), kNimp, QStringLiteral("13579"));
        Boxes boxes;
        boxes.error(kWrongPin).error(kWrongPin).error(kWrongPin);
        Modal::whenShown(dialog(), [&] {
            for (const QString &pin : {QStringLiteral("00000"), QStringLiteral("1357"), QStringLiteral("97531")}) {
                QVERIFY(enter(pin, false));
                QVERIFY(dialog()->isVisible());
                QCOMPARE(Gui::textOf(dialog(), QStringLiteral("pin")), QString());
            }
            VERIFY_BOXES(boxes);
            QVERIFY(type(dialog(), QStringLiteral("pin"), QStringLiteral("135790")));
            QCOMPARE(Gui::textOf(dialog(), QStringLiteral("pin")), QStringLiteral("13579"));
            QVERIFY(click(dialog(), QStringLiteral("OK")));
        });
        QVERIFY(dialog()->askPin(kNimp, QStringLiteral("Pnt. YOHANES LIE")));
    }

    void councilMemberName_data()
    {
        QTest::addColumn<QString>("nimp");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a member") << kNimp << "Pnt. YOHANES LIE";
        QTest::newRow("a council row whose member is not in the register") << "MJ-10001-1" << ". ";
        QTest::newRow("no council row") << "MJ-19999-1" << ". ";
        QTest::newRow("empty") << "" << ". ";
    }
    void councilMemberName()
    {
        QFETCH(QString, nimp);
        QFETCH(QString, shown);
        QCOMPARE(dialog()->councilMemberName(nimp), shown);
    }

    // A number that names nobody: no PIN opens it.
    void nobodysPin()
    {
        Boxes boxes;
        boxes.error(kWrongPin);
        Modal::whenShown(dialog(), [&] {
            QVERIFY(enter(QStringLiteral("13579"), true));
            QVERIFY(click(dialog(), QStringLiteral("Cancel")));
        });
        QVERIFY(!dialog()->askPin(QStringLiteral("MJ-19999-1"), QStringLiteral(". ")));
        VERIFY_BOXES(boxes);
    }
};

QTEST_MAIN(TestValidation)
#include "test_validation.moc"
