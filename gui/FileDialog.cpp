/*
 * Builds Qt's own file dialog with Indonesian labels and runs it, unless a test handler installed
 * through setHandler answers instead. openFileName and saveFileName check the handler first. Only
 * without one do they build the dialog through make() and run it with run(), which turns a cancel
 * into an empty path.
 */
#include "gui/FileDialog.h"

#include "gui/QtTexts.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {
// Owning the dialog means it is destroyed on return. An accepted dialog gives its first selected
// file, and value(0) gives an empty string when nothing is selected.
QString run(std::unique_ptr<QFileDialog> dialog)
{
    if (dialog->exec() != QDialog::Accepted)
        return {};
    return dialog->selectedFiles().value(0);
}
}

namespace FileDialog {

namespace {
// Empty until setHandler fills it, and while empty every call shows a real dialog.
Handler g_handler;
}

std::unique_ptr<QFileDialog> make(QWidget *parent, Mode mode, const QString &caption, const QString &path,
                                  const QString &filter)
{
    QtTexts::install();
    auto dialog = std::make_unique<QFileDialog>(parent, caption, path, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(mode == Mode::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(mode == Mode::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Clearing CaseSensitive lets name patterns match in any case, so "*.jpg" also lists
    // "FOTO.JPG".
    dialog->setFilter(dialog->filter() & ~QDir::CaseSensitive);
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Lihat di:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("&Nama file:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Jenis file:"));
    dialog->setLabelText(QFileDialog::Accept, mode == Mode::Save ? QStringLiteral("&Simpan") : QStringLiteral("&Buka"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("&Batal"));
    // The suffix comes from the suggested path: with "data/foto.jpg" suggested, a typed "baru"
    // becomes "baru.jpg". An open dialog gets none.
    if (mode == Mode::Save)
        dialog->setDefaultSuffix(QFileInfo(path).suffix());
    return dialog;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    // The handler gets only the mode, caption and filter; the parent and any suggested path never
    // reach it.
    if (g_handler)
        return g_handler(Mode::Open, caption, filter);
    return run(make(parent, Mode::Open, caption, QString(), filter));
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath, const QString &filter)
{
    if (g_handler)
        return g_handler(Mode::Save, caption, filter);
    return run(make(parent, Mode::Save, caption, suggestedPath, filter));
}

void setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

}
