#pragma once

#include "core/worship/Services.h"

#include <QGroupBox>

// The staged lines of a service record as its window shows them: the entry of one line,
// the list of the staged ones, and the order they are saved in. ServiceForm resets and
// refreshes it with the record; the lines themselves live on the connection (Services).
class LinesPanel : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

    // The entry as a new line starts; the staged lines stay.
    virtual void reset() = 0;
    // The list read again, after the lines were staged anew.
    virtual void showStaged() = 0;
    virtual Services::LineOrder order() const { return Services::LineOrder::Entered; }
};
