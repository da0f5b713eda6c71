// Picking through a pick dialog as a user does: the window's "..." opens it, the user
// types, takes the first row listed and presses "Pilih".
#pragma once

#include "gui/PickDialog.h"
#include "support/Gui.h"
#include "support/Modal.h"

namespace Gui {

// Picks the first row listed for `text` through `dialog`, opened by `window`'s `button`;
// `placeholder`, when given, gets what the search field showed on opening.
[[nodiscard]] inline bool pickThrough(QWidget *window, PickDialog *dialog, const QString &button, const QString &text,
                                      QString *placeholder = nullptr)
{
    Modal::whenShown(dialog, [dialog, text, placeholder] {
        if (placeholder)
            *placeholder = dialog->searchField()->text();
        dialog->setSearchText(text);
        dialog->grid()->selectRow(0);
        QVERIFY(click(dialog, QStringLiteral("Pilih")));
    });
    return click(window, button);
}

}
