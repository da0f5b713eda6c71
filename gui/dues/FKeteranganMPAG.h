#pragma once

#include "gui/FormWindow.h"

class QLineEdit;

// "Keterangan Kwitansi MPUK": the note of a cancelled receipt (why it was cancelled).
// "Update" only closes it; the payment window stores the note with its next "Simpan".
class FKeteranganMPAG : public FormWindow
{
    Q_OBJECT
public:
    explicit FKeteranganMPAG(QWidget *parent = nullptr);

    // Shows `note` (selected) modally; returns it as changed after "Update", nothing after
    // "Close" or Esc.
    std::optional<QString> edit(const QString &note);

private:
    QLineEdit *m_note;
};
