#pragma once

// Driving a sacrament register window: its save with the message and the reset after it,
// and a stored request opened again through the window's search.
#include "gui/SearchWindow.h"
#include "gui/sacraments/RegisterForm.h"
#include "support/Boxes.h"
#include "support/Gui.h"

#include <QTest>

namespace RegisterWindow {

// "Simpan", answering the saved message `message`.
[[nodiscard]] inline bool save(RegisterForm *window, const QString &message)
{
    Boxes boxes;
    boxes.information(message);
    return Gui::click(window, QStringLiteral("Simpan"))
           && Gui::check(boxes.allShown(), "no message: " + boxes.pendingText());
}

[[nodiscard]] inline bool waitForReset(RegisterForm *window)
{
    return Gui::check(QTest::qWaitFor([window] { return !window->resetPending(); }, 5000), "the form did not reset");
}

// "Cari", then a double click on the first request listed.
[[nodiscard]] inline bool openFirst(RegisterForm *window, SearchWindow *search)
{
    return Gui::click(window, QStringLiteral("Cari")) && Gui::doubleClickRow(search->grid(), 0);
}

// Whether the user can use the input `name` (false, failing, when there is none).
inline bool enabled(QWidget *window, const QString &name)
{
    QWidget *input;
    return Gui::find(window, name, input) && input->isEnabled();
}

}
