/*
 * Opens a local file through the installed handler when one is set, and otherwise through the
 * desktop.
 */
#include "gui/DesktopOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace DesktopOpener {

namespace {
Handler g_handler;
}

bool open(const QString &path)
{
    if (g_handler)
        return g_handler(path);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setHandler(Handler handler)
{
    g_handler = std::move(handler);
}

}
