#pragma once

#include "gui/PickDialog.h"

#include <QByteArray>
#include <QDate>

// Cari NIMP: picks a serving council member (majelis.sts_aktif "Aktif") by part of the
// member's name. Every caller hands mode(...) with the columns it needs and its own fill.
class FCariNIM : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIM(QWidget *parent = nullptr);

    enum class Columns {
        Service,     // nimp, nama_gabung, pnt_dkn: the service records
        Executive,   // + foto, periode, sts_aktif: the council executive
        Group,       // + sekpel, sex, tgl_lahir and the member's own foto: the council groups
    };

    static inline const QString kNothingFound = QStringLiteral("Maaf...Tidak ada data yang dicari");

    // The statement takes ":ng" (the typed text) and ":sa" ("Aktif"). `fill` returns
    // whether the dialog closes: a validation request keeps it open until the validation
    // window closes it. "Pilih" with no row does nothing, except in the executive mode,
    // which shows the error "Maaf...Tidak ada data yang dicari" and stays open.
    static PickMode mode(Columns columns, std::function<bool(const Query &row)> fill);

    // "Umur" of the group mode: Dates::ageInYears at Clock::now().
    static int ageInYears(const QDate &birth);

    // The group mode's row holds two "foto" columns: the council photo (majelis, first)
    // and the member's own (detail_kk). value("foto") gives the last; this the first.
    static QByteArray councilPhoto(const Query &row);

protected:
    void bindSearch(Query &query, const QString &text) const override;
    QStringList closingLines() const override;
};
