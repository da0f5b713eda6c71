#include "gui/FileDialog.h"

#include <QFileDialog>

namespace {
FileDialog::Handler g_handler;
}

namespace FileDialog {

QString openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    if (g_handler)
        return g_handler(Mode::Open, caption, filter);
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &suggestedPath, const QString &filter)
{
    if (g_handler)
        return g_handler(Mode::Save, caption, filter);
    return QFileDialog::getSaveFileName(parent, caption, suggestedPath, filter);
}

void setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

}
