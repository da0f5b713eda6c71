#pragma once

#include "gui/PickDialog.h"

// Cari NIP: picks a serving pastor ("Aktif") by part of the name. Every caller hands
// mode(...) with its own fill; the dialog closes after the fill.
class FCariNIP : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIP(QWidget *parent = nullptr);

    // The statement takes ":np" (the typed text) and ":sa" ("Aktif"). `fill` writes the
    // chosen row's nip and nama_pdt into the caller. "Pilih" with no row does nothing.
    static PickMode mode(std::function<void(const Query &row)> fill);

protected:
    void bindSearch(Query &query, const QString &text) const override;
    QStringList closingLines() const override;
};
