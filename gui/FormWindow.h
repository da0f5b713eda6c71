#pragma once

#include <QDialog>
#include <QPointer>
#include <QVariant>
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

    // An entry window's fields differ from what they were when it was last shown, saved,
    // reset or loaded with a record (see guardChanges).
    bool hasUnsavedChanges() const;
    // Closes without asking about unsaved changes: the window ends itself (the timer
    // after a save, a refusal that closes it), or the program closes it.
    void closeDiscarding();

    static inline const QString kDiscardQuestion =
        QStringLiteral("Perubahan data belum disimpan. Apakah anda yakin mau menutup form ini?");
    // A deletion's question as the box shows it: the record named on a line below it.
    static QString deleteQuestion(const QString &question, const QString &record);

public slots:
    // Esc, "Close" and the window's close button end here: an entry window with unsaved
    // changes asks first, "Tidak" preset, and stays open on "Tidak".
    void reject() override;

protected:
    virtual void activate() {}

    // Entry windows only (not pick, search or report dialogs): the inputs that hold the
    // record (a group stands for the inputs inside it). Closing over changes to them asks
    // first. The fields count as unchanged after each showing; a window calls markClean()
    // when it has saved, reset or loaded a record.
    void guardChanges(const QList<QWidget *> &fields);
    void markClean();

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

    // Deletes the record in the current row of `rows` after a "Ya" to `question`, which
    // names the record on a line of its own below it: the values of `recordColumns` in
    // that row ("NJ-10001.10000 - YOHANES"). "Tidak" is preset. With no current row nothing
    // is asked. True when it deleted: the window then shows its rows again.
    static bool confirmThenDelete(const Query &rows, const QString &question, const QStringList &recordColumns,
                                  const std::function<void(const Query &row)> &remove);

private:
    QVariantList fieldValues() const;

    QList<QPointer<QWidget>> m_guarded;
    QVariantList m_clean;
    bool m_discarding = false;
};
