// Uploaded photos: a camera's large file is taken scaled down (at most 1600 px on its long
// side, upright), a smaller one as it is, what cannot be read is refused with the upload
// button's message, and a photo larger than the server takes is refused at the save with a
// message, nothing written, where the server would have answered "(1153)" or "(2006)".
#include "core/DataModule.h"
#include "gui/FileDialog.h"
#include "gui/PhotoBox.h"
#include "gui/PhotoPanel.h"
#include "gui/Windows.h"
#include "gui/registry/FWargaJemaat.h"
#include "gui/shell/FFotoDefault.h"
#include "support/Boxes.h"
#include "support/Gui.h"
#include "support/Pictures.h"
#include "support/TestDb.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace Gui;

namespace {

// A picture that compresses badly, as a camera's does: random pixels.
QImage noise(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

// JPEG bytes of `image`, marked to be shown turned by `turn` (EXIF orientation), with
// `trailing` bytes of padding after its end (readers ignore them).
QByteArray jpegFile(const QImage &image, QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone,
                    qint64 trailing = 0)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setTransformation(turn);
    writer.write(image);
    return bytes + QByteArray(trailing, '\0');
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile file(dir.filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return file.fileName();
}

// The picture stored bytes show, as the photo box shows them.
QSize storedSize(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    return reader.size();
}

// Every file dialog answers `path`.
void answerFiles(const QString &path)
{
    FileDialog::setHandler([path](FileDialog::Mode, const QString &, const QString &) { return path; });
}

}

class TestPhotos : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(TestDb::useFresh(QStringLiteral("t_photos")));
        Windows::createAll();
        DM().execute(QStringLiteral("insert into foto_default(foto) values (:fo)"), {{":fo", Pictures::jpeg()}});
    }

    void cleanup()
    {
        FileDialog::setHandler({});
        closeAll();
    }

    void cleanupTestCase() { Windows::destroyAll(); }

    void largeFilesAreScaled_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QSize>("stored");   // empty: the file's own bytes
        const QSize camera(3000, 2000);
        QTest::newRow("landscape") << jpegFile(noise(camera)) << QSize(1600, 1066);
        QTest::newRow("portrait") << jpegFile(noise(camera.transposed())) << QSize(1066, 1600);
        QTest::newRow("turned by the camera: stored upright")
            << jpegFile(noise(camera), QImageIOHandler::TransformationRotate90) << QSize(1066, 1600);
        QTest::newRow("small picture in a large file: not enlarged")
            << jpegFile(noise(QSize(800, 600)), QImageIOHandler::TransformationNone, 3 * 1024 * 1024) << QSize(800, 600);
        // 48 million pixels: more than a picture may have to be decoded whole
        QImage plain(8000, 6000, QImage::Format_RGB32);
        plain.fill(Qt::darkCyan);
        const QByteArray huge = jpegFile(plain);
        QTest::newRow("too many pixels, small file") << huge << QSize(1600, 1200);
        QTest::newRow("too many pixels, large file")
            << huge + QByteArray(PhotoBox::kLargestKeptBytes, '\0') << QSize(1600, 1200);
        QTest::newRow("2 MB at most: as it is")
            << jpegFile(noise(QSize(600, 400)), QImageIOHandler::TransformationNone, 1024 * 1024)
            << QSize();
    }

    void largeFilesAreScaled()
    {
        QFETCH(QByteArray, file);
        QFETCH(QSize, stored);
        const bool scaled = stored.isValid();
        PhotoBox box;
        QVERIFY(box.loadFile(writeFile(m_dir, QStringLiteral("upload.jpg"), file)));
        QVERIFY(box.hasPicture());
        if (!scaled) {
            QVERIFY(box.bytes() == file);
            return;
        }
        QVERIFY(PhotoBox::isJpeg(box.bytes()));
        QCOMPARE(storedSize(box.bytes()), stored);
        QVERIFY2(box.bytes().size() < PhotoBox::kLargestKeptBytes, qPrintable(QString::number(box.bytes().size())));
    }

    // Each upload button refuses what cannot be read with its own message; the box keeps
    // what it showed.
    void unreadableFilesAreRefused_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QByteArray>("file");   // empty: no such file
        QTest::addColumn<bool>("exists");
        const QByteArray header("\xFF\xD8\xFF\xE0", 4);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            noise(QSize(1200, 900)).save(&buffer, "PNG");   // over 2 MB, named .jpg
        }
        const QList<std::tuple<const char *, QByteArray, bool>> files = {
            {"empty file", QByteArray(), true},
            {"no such file", QByteArray(), false},
            {"large PNG", png, true},
            {"JPEG head, then garbage", header + QByteArray(3 * 1024 * 1024, 'x'), true},
            {"small, JPEG head, then garbage", header + QByteArray(100, 'x'), true},
        };
        for (const char *window : {"PhotoPanel", "FFotoDefault"})
            for (const auto &[name, bytes, exists] : files)
                QTest::addRow("%s: %s", window, name) << QString::fromLatin1(window) << bytes << exists;
    }

    void unreadableFilesAreRefused()
    {
        QFETCH(QString, window);
        QFETCH(QByteArray, file);
        QFETCH(bool, exists);
        const QString path = exists ? writeFile(m_dir, QStringLiteral("chosen.jpg"), file)
                                    : m_dir.filePath(QStringLiteral("missing.jpg"));
        const QByteArray before = Pictures::jpeg(Qt::green);

        Boxes boxes;
        answerFiles(path);
        if (window == QLatin1String("PhotoPanel")) {
            PhotoPanel panel(QStringLiteral("Warga Jemaat"));
            panel.setBytes(before);
            boxes.error(QStringLiteral("Maaf...File tersebut bukan foto JPG yang dapat dibaca!"));
            QVERIFY(click(&panel, QStringLiteral("Upload")));
            VERIFY_BOXES(boxes);
            QCOMPARE(panel.bytes(), before);
        } else {
            FFotoDefault w;
            w.showModal();
            PhotoBox *couple;
            QVERIFY(find(&w, QStringLiteral("FotoNikah"), couple));
            couple->setBytes(before);
            boxes.error(QStringLiteral("Maaf...File yang dipilih bukan foto JPEG."));
            QVERIFY(click(&w, QStringLiteral("UploadFotoNikah")));
            VERIFY_BOXES(boxes);
            QCOMPARE(couple->bytes(), before);
        }
    }

    // Through a window's "Upload" and "Simpan": what is stored is the scaled picture.
    void familyPhotoStoredScaled()
    {
        TestDb::clear({QStringLiteral("header_kk")});
        auto *family = Windows::get<FWargaJemaat>();
        family->showModal();
        answerFiles(writeFile(m_dir, QStringLiteral("keluarga.jpg"), jpegFile(noise(QSize(2400, 3200)))));
        QVERIFY(click(family, QStringLiteral("Upload")));
        QVERIFY(type(family, QStringLiteral("nama_kk"), QStringLiteral("YOHANES")));
        Boxes boxes;
        boxes.information(QStringLiteral("Data Warga Jemaat [Header] berhasil di-input"));
        QVERIFY(click(family, QStringLiteral("Simpan")));
        VERIFY_BOXES(boxes);
        QCOMPARE(storedSize(TestDb::scalar("select " + TestDb::photoOf() + " from header_kk").toByteArray()), QSize(1200, 1600));
    }

    void defaultPhotoStoredScaled()
    {
        FFotoDefault w;
        w.showModal();
        answerFiles(writeFile(m_dir, QStringLiteral("default.jpg"), jpegFile(noise(QSize(3200, 2400)))));
        QVERIFY(click(&w, QStringLiteral("UploadFoto")));
        Boxes boxes;
        boxes.information(QStringLiteral("Foto berhasil di-ubah"));
        QVERIFY(click(&w, QStringLiteral("SimpanFoto")));
        VERIFY_BOXES(boxes);
        QCOMPARE(storedSize(TestDb::scalar(QStringLiteral("select foto from foto_default")).toByteArray()), QSize(1600, 1200));
    }

    // A server that takes 1 MB in one packet: a photo of 1.5 MB (kept as it is) is refused at
    // "Simpan" with a message; nothing is written, and the connection stays.
    void photoLargerThanTheServerTakes()
    {
        const DbSettings shared = DM().settings();
        {
            TestDb::OwnServer server;
            QVERIFY(server.start(QStringLiteral("t_photos_packet"),
                                 {QStringLiteral("SET GLOBAL max_allowed_packet=1048576")}));
            const qint64 connection = TestDb::scalar(QStringLiteral("select connection_id()")).toLongLong();
            const QByteArray photo = jpegFile(noise(QSize(300, 200)), QImageIOHandler::TransformationNone, 1536 * 1024);
            FFotoDefault w;
            w.showModal();
            answerFiles(writeFile(m_dir, QStringLiteral("large.jpg"), photo));
            QVERIFY(click(&w, QStringLiteral("UploadFoto")));
            Boxes boxes;
            boxes.error();
            QVERIFY(click(&w, QStringLiteral("SimpanFoto")));
            VERIFY_BOXES(boxes);
            const QString shown = boxes.shown().value(0);
            QVERIFY2(shown.contains(QStringLiteral("Maaf...Foto terlalu besar untuk disimpan (")) &&
                         shown.endsWith(QStringLiteral(" KB): server database menerima paling banyak 1.024 KB sekali "
                                                       "kirim (max_allowed_packet). Pilih foto yang lebih kecil, atau "
                                                       "minta pengelola server menaikkan max_allowed_packet.")),
                     qPrintable(shown));
            QCOMPARE(TestDb::scalar(QStringLiteral("select count(*) from foto_default")).toInt(), 0);
            QCOMPARE(TestDb::scalar(QStringLiteral("select connection_id()")).toLongLong(), connection);
            w.close();
        }
        DM().configure(shared);
        QVERIFY(DM().connectDatabase());
    }
};

QTEST_MAIN(TestPhotos)
#include "test_photos.moc"
