#pragma once

#include "gui/PickDialog.h"

// Cari NIM Praktek: picks a practicum student, whatever the status, by part of the name.
// Every caller hands mode(...) with its own fill. The dialog stays open after a pick
// until the user presses "Close".
class FCariNIMPra : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIMPra(QWidget *parent = nullptr);

    // The statement takes ":na" (the typed text). `fill` writes the chosen row's nim and
    // nama into the caller; pick() then returns false, as after "Close". "Pilih" with no
    // row does nothing.
    static PickMode mode(std::function<void(const Query &row)> fill);

protected:
    void bindSearch(Query &query, const QString &text) const override;
    QStringList closingLines() const override;
};
