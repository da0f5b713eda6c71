/*
 * Edits the two default photographs, one for a person and one for a married couple. Each is held
 * in a Slot that pairs its Setup::DefaultPhoto kind with a PhotoBox and the two messages shown
 * after saving. makeSlot builds one panel per Slot and wires its Upload and Simpan buttons to
 * upload and save. activate reads both pictures from foto_default. save writes one slot and then
 * calls activate again, so both panels show what is stored.
 */
#include "gui/shell/FFotoDefault.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/FileDialog.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FFotoDefault::FFotoDefault(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FFotoDefault"));
    setWindowTitle(QStringLiteral("Tools >> Foto Default"));

    // The two Slot members are filled before makeSlot runs, because makeSlot writes the box
    // pointer into them and the buttons keep references to them.
    m_person = {Setup::DefaultPhoto::Person, QStringLiteral("Foto berhasil di-input"),
                QStringLiteral("Foto berhasil di-ubah")};
    m_couple = {Setup::DefaultPhoto::Couple, QStringLiteral("Foto Nikah berhasil di-input"),
                QStringLiteral("Foto Nikah berhasil di-ubah")};

    auto *panels = new QHBoxLayout;
    panels->addWidget(makeSlot(m_person, QStringLiteral("Masukkan Foto Default :"), QStringLiteral("Foto")));
    panels->addWidget(makeSlot(m_couple, QStringLiteral("Masukkan Foto Pasangan Nikah Default :"),
                               QStringLiteral("FotoNikah")));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(panels);
    layout->addLayout(bottom);
    resize(620, 380);
}

// Builds one panel: a caption, the slot's PhotoBox stretched to take the spare height, and Upload
// and Save buttons. The name parameter gives the box its object name and, with a prefix, the names
// of the two buttons, e.g. "UploadFoto" and "SimpanFoto".
QWidget *FFotoDefault::makeSlot(Slot &slot, const QString &caption, const QString &name)
{
    auto *panel = new QWidget;
    slot.box = new PhotoBox;
    slot.box->setObjectName(name);
    slot.box->setMinimumSize(220, 260);
    auto *uploadButton = new QPushButton(QStringLiteral("Upload"));
    uploadButton->setObjectName(QStringLiteral("Upload") + name);
    auto *saveButton = new QPushButton(QStringLiteral("Simpan"));
    saveButton->setObjectName(QStringLiteral("Simpan") + name);
    // The lambdas hold a reference to a member Slot, not a copy. The box pointer set above is
    // therefore seen, and the reference lives as long as the window, which is also the
    // connection's context.
    connect(uploadButton, &QPushButton::clicked, this, [this, &slot] { upload(slot); });
    connect(saveButton, &QPushButton::clicked, this, Action::guarded([this, &slot] { save(slot); }));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(uploadButton);
    buttons->addWidget(saveButton);
    auto *layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(slot.box, 1);
    layout->addLayout(buttons);
    return panel;
}

void FFotoDefault::activate()
{
    Action::run([this] {
        // An empty or broken stored picture shows an empty panel; the window still opens.
        Query q(DM());
        q.add(QStringLiteral("select * from foto_default"));
        q.open();
        // Both columns come from the same row of foto_default; the couple picture is read from
        // foto_nikah.
        m_person.box->setBytes(q.bytes(QStringLiteral("foto")));
        m_couple.box->setBytes(q.bytes(QStringLiteral("foto_nikah")));
    });
}

void FFotoDefault::upload(Slot &slot)
{
    // Cancelling the dialog gives an empty path and leaves the current picture untouched.
    const QString path = FileDialog::openFileName(this, QStringLiteral("Pilih Foto"), FileDialog::kJpegFilter);
    if (path.isEmpty())
        return;
    // A file the box cannot load as a picture leaves the previous picture and shows the JPEG
    // error.
    if (!slot.box->loadFile(path))
        MessageBox::error(QStringLiteral("Maaf...File yang dipilih bukan foto JPEG."));
}

void FFotoDefault::save(const Slot &slot)
{
    // A box with no picture saves an empty byte array, so saving an empty panel stores no photo
    // for that kind.
    const QByteArray photo = slot.box->hasPicture() ? slot.box->bytes() : QByteArray();
    // The returned flag tells an inserted row from an updated one and picks savedNew or
    // savedChanged.
    const bool created = Setup::saveDefaultPhoto(DM(), slot.which, photo);
    MessageBox::information(created ? slot.savedNew : slot.savedChanged);
    // The reload shows the stored bytes rather than the file just chosen.
    activate();
}
