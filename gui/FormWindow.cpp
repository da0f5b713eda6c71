/*
 * Supplies the modal showing, the unsaved-change guard, the button rows and the delete
 * confirmation shared by the program's windows. Each showing runs activate() and then markClean(),
 * so whatever activate() puts in the fields counts as unchanged. guardChanges chooses the input
 * widgets to watch, fieldValues reads them in that order, and hasUnsavedChanges compares that list
 * with the snapshot in m_clean. reject() asks that comparison unless closeDiscarding has set
 * m_discarding around its close().
 */
#include "gui/FormWindow.h"

#include "core/Query.h"
#include "gui/Action.h"
#include "gui/MessageBox.h"
#include "gui/PhotoBox.h"
#include "gui/QtTexts.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

namespace {

// What an input holds, for telling whether it changed; null for what is no input.
QVariant inputValue(const QWidget *w)
{
    if (const auto *photo = qobject_cast<const PhotoBox *>(w))
        return photo->bytes();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
        // the text part of a list or a date field is read through its owner
        const QWidget *owner = edit->parentWidget();
        // Returning null keeps the inner line edit out of m_guarded when guardChanges searches a
        // group, so a spin box or combo box is watched once, through its own text.
        if (qobject_cast<const QAbstractSpinBox *>(owner) || qobject_cast<const QComboBox *>(owner))
            return {};
        return edit->text();
    }
    if (const auto *list = qobject_cast<const QComboBox *>(w))
        return list->currentText();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return spin->text();
    // A button that cannot be checked gives null, so plain buttons inside a group are never
    // watched.
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->isCheckable() ? QVariant(button->isChecked()) : QVariant();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(w))
        return text->toPlainText();
    if (const auto *text = qobject_cast<const QTextEdit *>(w))
        return text->toPlainText();
    return {};
}

}

FormWindow::FormWindow(QWidget *parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QtTexts::install();
}

void FormWindow::showModal(std::function<void()> closed)
{
    if (closed) {
        // The connection is shared with the lambda so that it can disconnect itself; `closed` then
        // runs on the first finished only, even though the window is shown again later.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = connect(this, &QDialog::finished, this, [once, closed](int) {
            QObject::disconnect(*once);
            closed();
        });
    }
    setWindowModality(Qt::ApplicationModal);
    activate();
    // Taken after activate(), so the values activate() sets become the baseline.
    markClean();
    show();
    raise();
    activateWindow();
}

int FormWindow::execModal()
{
    setWindowModality(Qt::ApplicationModal);
    activate();
    markClean();
    return exec();
}

void FormWindow::guardChanges(const QList<QWidget *> &fields)
{
    for (QWidget *field : fields) {
        // A field that is itself an input is watched directly. Any other field counts as a group,
        // and every input inside it is watched.
        if (!inputValue(field).isNull()) {
            m_guarded << field;
            continue;
        }
        for (QWidget *inner : field->findChildren<QWidget *>())
            if (!inputValue(inner).isNull())
                m_guarded << inner;
    }
    markClean();
}

QVariantList FormWindow::fieldValues() const
{
    QVariantList values;
    // A destroyed field still gives a null entry, so each value keeps its position against
    // m_clean.
    for (const QPointer<QWidget> &field : m_guarded)
        values << (field ? inputValue(field) : QVariant());
    return values;
}

void FormWindow::markClean()
{
    m_clean = fieldValues();
}

bool FormWindow::hasUnsavedChanges() const
{
    // A window that never called guardChanges watches nothing and never counts as changed.
    return !m_guarded.isEmpty() && fieldValues() != m_clean;
}

void FormWindow::closeDiscarding()
{
    // The flag holds only during close(), which ends in reject() for a visible dialog, so only
    // this one close skips the question.
    m_discarding = true;
    close();
    m_discarding = false;
}

void FormWindow::reject()
{
    if (!m_discarding && isVisible() && hasUnsavedChanges()
        && !MessageBox::confirm(kDiscardQuestion, MessageBox::Answer::No))
        return;
    QDialog::reject();
}

QPushButton *FormWindow::button(const QString &text)
{
    auto *b = new QPushButton(text);
    b->setObjectName(text);
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *FormWindow::buttonRow(const QList<ButtonAction> &buttons, Qt::Alignment align)
{
    auto *row = new QHBoxLayout;
    // AlignRight and AlignHCenter put stretch before the buttons, AlignLeft and AlignHCenter after
    // them, so a centred row gets both.
    if (align & (Qt::AlignRight | Qt::AlignHCenter))
        row->addStretch();
    for (const ButtonAction &action : buttons) {
        QPushButton *b = button(action.caption);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, Action::guarded(action.run));
    }
    if (align & (Qt::AlignLeft | Qt::AlignHCenter))
        row->addStretch();
    return row;
}

QString FormWindow::deleteQuestion(const QString &question, const QString &record)
{
    return record.isEmpty() ? question : question + QStringLiteral("\n\n") + record;
}

bool FormWindow::confirmThenDelete(const Query &rows, const QString &question, const QStringList &recordColumns,
                                   const std::function<void(const Query &row)> &remove)
{
    if (rows.eof())
        return false;
    QStringList record;
    // Blank values are dropped: columns "no" and "nama" holding "NJ-1 " and "" name the record
    // "NJ-1". When all are blank, only the question is shown.
    for (const QString &column : recordColumns) {
        const QString value = rows.str(column).trimmed();
        if (!value.isEmpty())
            record << value;
    }
    if (!MessageBox::confirm(deleteQuestion(question, record.join(QStringLiteral(" - "))), MessageBox::Answer::No))
        return false;
    remove(rows);
    return true;
}
