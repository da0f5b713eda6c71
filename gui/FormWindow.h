#pragma once

#include <QDialog>
#include <functional>

class QHBoxLayout;
class Query;
class QPushButton;

// Base of every window, report dialog and pick dialog. A window is created once at
// start and shown again and again; activate() runs on each showing (not when a box or
// dialog it opened closes), which is where windows reset their fields.
class FormWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FormWindow(QWidget *parent = nullptr);

    // Shows the window application-modal without blocking the caller; `closed` runs once
    // when it closes by any means.
    void showModal(std::function<void()> closed = {});

    // Shows it modally and returns when it has closed (for pick dialogs whose caller
    // reads the result right after).
    int execModal();

protected:
    virtual void activate() {}

    // A button with `text` as caption and object name; Enter in a field never presses it.
    static QPushButton *button(const QString &text);

    struct ButtonAction
    {
        QString caption;
        std::function<void()> run;
    };
    // A row of buttons (see button()), each running its action through the action guard:
    // a failure ends in the error box. Stretch on the left, right or both sides: `align`.
    QHBoxLayout *buttonRow(const QList<ButtonAction> &buttons, Qt::Alignment align = Qt::AlignRight);

    // Deletes the record in the current row of `rows` after a Yes to `question`; with no
    // current row nothing is asked. True when it deleted: the window then shows its rows again.
    static bool confirmThenDelete(const Query &rows, const QString &question,
                                  const std::function<void(const Query &row)> &remove);
};
