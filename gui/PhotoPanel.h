#pragma once

#include "core/shell/Setup.h"

#include <QVariant>
#include <QWidget>

class PhotoBox;
class QPushButton;

// A person's, family's or couple's photo with its "Upload" and "Reset" buttons.
//
// "Upload" shows a chosen JPEG file (stored only when the window saves); "Reset" puts
// the default photo of `foto_default` back, and closes the window when none is stored.
class PhotoPanel : public QWidget
{
    Q_OBJECT
public:
    // `formName` completes the reset refusal: "... Form <formName> akan tertutup".
    // `which`: the default photo shown (a person's, or a couple's for the marriage register).
    explicit PhotoPanel(const QString &formName, QWidget *parent = nullptr,
                        Setup::DefaultPhoto which = Setup::DefaultPhoto::Person);

    PhotoBox *box() const { return m_box; }

    void setBytes(const QByteArray &bytes);   // a stored photo; empty or undecodable shows nothing
    QByteArray bytes() const;
    void clear();

    // Shows the default photo; false (box unchanged) when none is stored.
    bool showDefault();

    // The value for a `foto` column: the bytes as they are, NULL for an empty box.
    QVariant value() const;

private:
    void upload();
    void reset();

    QString m_formName;
    Setup::DefaultPhoto m_which;
    PhotoBox *m_box;
    QPushButton *m_upload;
    QPushButton *m_reset;
};
