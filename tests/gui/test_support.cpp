// The window-test support itself. Its failures are the point here, so the failing cases
// run in a child process of this same program (the class Failing below) and this test
// reads the child's report: a message box that no Boxes answers fails its test function
// at once and the program goes on; a Boxes hands back to what answered before it; a
// helper that cannot do its part ends the calling test function with what it missed.
#include "gui/FormWindow.h"
#include "gui/MessageBox.h"
#include "support/Boxes.h"
#include "support/Gui.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const char *const kChild = "TARVIK_TEST_SUPPORT_CHILD";
const QString kError = QStringLiteral("Maaf...Data tidak ditemukan!");
const QString kQuestion = QStringLiteral("Apakah anda yakin mau hapus record ini?");

// A window with a field, a list, a disabled "Simpan" and a "Hapus" that asks first.
class Probe : public FormWindow
{
public:
    Probe()
    {
        setObjectName(QStringLiteral("Probe"));
        auto *name = new QLineEdit;
        name->setObjectName(QStringLiteral("nama"));
        auto *sectors = new QComboBox;
        sectors->setObjectName(QStringLiteral("sekpel"));
        sectors->addItems({QStringLiteral("1"), QStringLiteral("2")});
        QPushButton *save = button(QStringLiteral("Simpan"));
        save->setEnabled(false);
        QPushButton *remove = button(QStringLiteral("Hapus"));
        connect(remove, &QPushButton::clicked, this, [] { MessageBox::confirm(kQuestion); });
        auto *layout = new QVBoxLayout(this);
        for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(sectors), static_cast<QWidget *>(save),
                           static_cast<QWidget *>(remove)})
            layout->addWidget(w);
        showModal();
    }
};

}

// Run in the child only: every function but the last fails.
class Failing : public QObject
{
    Q_OBJECT
private slots:
    void errorBox()
    {
        MessageBox::error(kError);
        qInfo("went on");
    }

    void confirmation() { qInfo("answered %s", MessageBox::confirm(kQuestion) ? "Yes" : "No"); }

    void boxAfterBoxesEnded()
    {
        {
            Boxes boxes;
            boxes.information(QStringLiteral("Data berhasil di-input"));
            MessageBox::information(QStringLiteral("Data berhasil di-input"));
        }
        MessageBox::warning(QStringLiteral("Sesudah Boxes"));
        qInfo("went on");
    }

    void missingButton()
    {
        Probe w;
        QVERIFY(Gui::click(&w, QStringLiteral("Batal")));
        qInfo("went on");
    }

    void disabledButton()
    {
        Probe w;
        QVERIFY(Gui::click(&w, QStringLiteral("Simpan")));
        qInfo("went on");
    }

    void missingField()
    {
        Probe w;
        QCOMPARE(Gui::textOf(&w, QStringLiteral("alamat")), QString());
        qInfo("went on");
    }

    void missingEntry()
    {
        Probe w;
        QVERIFY(Gui::choose(&w, QStringLiteral("sekpel"), QStringLiteral("9")));
        qInfo("went on");
    }

    void unexpectedBoxDuringClick()
    {
        Probe w;
        QVERIFY(Gui::click(&w, QStringLiteral("Hapus")));
        qInfo("went on");
    }

    void passes()
    {
        Probe w;
        Boxes boxes;
        boxes.confirm(kQuestion, true);
        QVERIFY(Gui::type(&w, QStringLiteral("nama"), QStringLiteral("yohanes")));
        QVERIFY(Gui::choose(&w, QStringLiteral("sekpel"), QStringLiteral("2")));
        QVERIFY(Gui::click(&w, QStringLiteral("Hapus")));
        VERIFY_BOXES(boxes);
        QCOMPARE(Gui::textOf(&w, QStringLiteral("nama")), QStringLiteral("yohanes"));
        QCOMPARE(Gui::entry(&w, QStringLiteral("sekpel")), QStringLiteral("2"));
    }
};

class TestSupport : public QObject
{
    Q_OBJECT

    QStringList m_report;   // the child's lines
    int m_exitCode = -1;
    qint64 m_elapsed = 0;

    // The rest of the child's first line "<kind> Failing::<function>() ...", or a null string.
    QString line(const QString &kind, const QString &function) const
    {
        const QString head = QStringLiteral("%1 Failing::%2()").arg(kind, function);
        for (const QString &l : m_report)
            if (l.startsWith(head))
                return l.mid(head.size()).trimmed();
        return {};
    }

private slots:
    void initTestCase()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChild), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), {});
        // A box that waited would hold the child until ctest's limit; it gets a minute.
        const bool finished = child.waitForFinished(60000);
        m_elapsed = clock.elapsed();
        if (!finished)
            child.kill();
        m_report = QString::fromUtf8(child.readAll()).split(QLatin1Char('\n'));
        QVERIFY2(finished, qPrintable("the child still runs after a minute:\n" + m_report.join('\n')));
        m_exitCode = child.exitCode();
    }

    // QtTest's exit code counts the failed functions: every slot of Failing but passes().
    void childRanToTheEnd()
    {
        QVERIFY2(!line(QStringLiteral("PASS   :"), QStringLiteral("passes")).isNull(), qPrintable(m_report.join('\n')));
        QCOMPARE(m_exitCode, Failing::staticMetaObject.methodCount() - Failing::staticMetaObject.methodOffset() - 1);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("wentOn");   // the function's code after the failing line ran

        // A box returns at once, so the code after it runs; a helper's failure ends the function.
        QTest::newRow("error box") << "errorBox" << "message box with no answer queued (use Boxes): error: " + kError
                                   << true;
        QTest::newRow("confirmation, answered No")
            << "confirmation" << "message box with no answer queued (use Boxes): confirmation: " + kQuestion << true;
        QTest::newRow("box after a Boxes ended")
            << "boxAfterBoxesEnded" << "message box with no answer queued (use Boxes): warning: Sesudah Boxes" << true;
        QTest::newRow("missing button") << "missingButton" << "Probe has no QAbstractButton \"Batal\"" << false;
        QTest::newRow("disabled button") << "disabledButton" << "Probe: \"Simpan\" is disabled" << false;
        QTest::newRow("missing field") << "missingField" << "Probe has no QLineEdit \"alamat\"" << false;
        QTest::newRow("missing list entry") << "missingEntry" << "Probe: list \"sekpel\" has no entry \"9\"" << false;
        QTest::newRow("unexpected box during a click")
            << "unexpectedBoxDuringClick" << "message box with no answer queued (use Boxes): confirmation: " + kQuestion
            << false;
    }

    void failures()
    {
        QFETCH(QString, function);
        QFETCH(QString, failure);
        QFETCH(bool, wentOn);
        const QString failed = line(QStringLiteral("FAIL!  :"), function);
        QVERIFY2(failed.startsWith(failure), qPrintable(failed.isNull() ? m_report.join('\n') : failed));
        QCOMPARE(!line(QStringLiteral("QINFO  :"), function).isNull(), wentOn);
    }

    void confirmationIsAnsweredNo()
    {
        QCOMPARE(line(QStringLiteral("QINFO  :"), QStringLiteral("confirmation")), QStringLiteral("answered No"));
    }

    // Not a wait for any limit: the whole child, QApplication and all, in seconds.
    void childWasQuick() { QVERIFY2(m_elapsed < 30000, qPrintable(QString::number(m_elapsed) + " ms")); }

    // An inner Boxes hands back to the outer one, which answers the rest.
    void nestedBoxes()
    {
        Boxes outer;
        outer.error(kError);
        {
            Boxes inner;
            inner.information(QStringLiteral("Dalam"));
            MessageBox::information(QStringLiteral("Dalam"));
            VERIFY_BOXES(inner);
        }
        MessageBox::error(kError);
        VERIFY_BOXES(outer);
        QCOMPARE(outer.shown(), QStringList{"error: " + kError});
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChild)) {
        Failing child;
        return QTest::qExec(&child, argc, argv);
    }
    TestSupport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_support.moc"
