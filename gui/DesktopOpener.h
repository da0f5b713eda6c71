#pragma once

#include <QString>
#include <functional>

// Opens a file with the desktop's program for its kind (a workbook with the spreadsheet
// program), as a double click in the file manager does; never through a command line.
// Tests install a handler that records the file instead.
namespace DesktopOpener {

// False when the desktop has no program for the file.
bool open(const QString &path);

using Handler = std::function<bool(const QString &path)>;
void setHandler(Handler handler);   // an empty handler opens for real again

}
