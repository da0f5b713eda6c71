/*
 * Puts a PhotoBox above Upload and Reset buttons, and passes reading and writing of the photo
 * bytes on to that box. Upload asks for a JPEG through FileDialog and loads it into the box. Reset
 * shows the default photo from Setup; when none is stored, it reports an error and closes the
 * window. Both buttons run their handlers through Action::guarded.
 */
#include "gui/PhotoPanel.h"

#include "core/DataModule.h"
#include "core/shell/Setup.h"
#include "gui/Action.h"
#include "gui/FileDialog.h"
#include "gui/FormWindow.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

PhotoPanel::PhotoPanel(const QString &formName, QWidget *parent, Setup::DefaultPhoto which)
    : QWidget(parent), m_formName(formName), m_which(which), m_box(new PhotoBox(this)),
      m_upload(new QPushButton(QStringLiteral("Upload"), this)), m_reset(new QPushButton(QStringLiteral("Reset"), this))
{
    m_box->setObjectName(QStringLiteral("foto"));
    m_box->setFixedSize(120, 150);
    for (QPushButton *b : {m_upload, m_reset}) {
        b->setObjectName(b->text());
        // Enter in a field of the window never presses these buttons.
        b->setAutoDefault(false);
    }

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_upload);
    buttons->addWidget(m_reset);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    connect(m_upload, &QPushButton::clicked, this, Action::guarded(this, &PhotoPanel::upload));
    connect(m_reset, &QPushButton::clicked, this, Action::guarded(this, &PhotoPanel::reset));
}

void PhotoPanel::setBytes(const QByteArray &bytes) { m_box->setBytes(bytes); }
QByteArray PhotoPanel::bytes() const { return m_box->bytes(); }
void PhotoPanel::clear() { m_box->clearPhoto(); }

QVariant PhotoPanel::value() const
{
    const QByteArray b = m_box->bytes();
    // An empty box gives a null QVariant typed as QByteArray, so the column gets NULL rather than
    // an empty byte array.
    return b.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(b);
}

bool PhotoPanel::showDefault()
{
    const std::optional<QByteArray> photo = Setup::defaultPhoto(DM(), m_which);
    // Without a default photo the box keeps what it showed.
    if (photo)
        m_box->setBytes(*photo);
    return photo.has_value();
}

void PhotoPanel::upload()
{
    const QString path = FileDialog::openFileName(this, QStringLiteral("Pilih Foto"), FileDialog::kJpegFilter);
    if (path.isEmpty())
        return;
    // A refused file leaves the box unchanged, so the earlier photo stays.
    if (!m_box->loadFile(path))
        MessageBox::error(QStringLiteral("Maaf...File tersebut bukan foto JPG yang dapat dibaca!"));
}

void PhotoPanel::reset()
{
    if (showDefault())
        return;
    // After this error the window closes through closeDiscarding when it is a FormWindow, so no
    // unsaved-changes question follows.
    MessageBox::error(QStringLiteral("Foto tidak dapat di-Reset! Silahkan Masukkan Foto Default Terlebih dahulu. Form ")
                      + m_formName + QStringLiteral(" akan tertutup"));
    // the box said the form closes: it does, whatever was typed
    if (auto *form = qobject_cast<FormWindow *>(window()))
        form->closeDiscarding();
    else
        window()->close();
}
