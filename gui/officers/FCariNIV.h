#pragma once

#include "gui/PickDialog.h"

// Cari NIV: picks a vicar who is serving ("Aktif") or about to be ordained ("Peneguhan")
// by part of the name. Every caller hands mode(...) with its own fill; the dialog closes
// after the fill.
class FCariNIV : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIV(QWidget *parent = nullptr);

    static inline const QString kOrdination = QStringLiteral("Peneguhan");

    // The statement takes ":nv" (the typed text), ":sa" ("Aktif") and ":sa1" ("Peneguhan").
    // `fill` writes the chosen row's niv and nama_vik into the caller. "Pilih" with no row
    // does nothing.
    static PickMode mode(std::function<void(const Query &row)> fill);

protected:
    void bindSearch(Query &query, const QString &text) const override;
    QStringList closingLines() const override;
};
