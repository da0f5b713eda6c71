#include "gui/Fields.h"

#include "core/Clock.h"
#include "gui/MessageBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {

class UpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

}

UpperLineEdit::UpperLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new UpperCaseValidator(this));
}

DigitLineEdit::DigitLineEdit(QWidget *parent) : QLineEdit(parent)
{
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), this));
}

qint64 DigitLineEdit::number() const
{
    QString digits = text();
    digits.remove(QLatin1Char(' '));
    return digits.toLongLong();
}

void DigitLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const bool typed = !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier);
    if (typed && !(t.at(0).isDigit() || t == QStringLiteral(" "))) {
        event->accept();
        MessageBox::error(QStringLiteral("Maaf...Hanya bisa masukan angka!"));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

DateField::DateField(QWidget *parent) : QDateEdit(parent)
{
    setDisplayFormat(Dates::kFormat);
    setCalendarPopup(true);
    setMinimumDate(kZeroDate);
    setDate(Clock::today());
}

void setInputEnabled(QWidget *input, bool enabled)
{
    input->setEnabled(enabled);
    QPalette p = input->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : input->palette().color(QPalette::Button));
    input->setPalette(p);
}

void setDisplayOnly(QLineEdit *field)
{
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);   // Tab skips it; a click still selects its text to copy
    QPalette p = field->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    field->setPalette(p);
}

bool selectEntry(QComboBox *list, const QString &text)
{
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}
