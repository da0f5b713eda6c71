#pragma once

#include "gui/PickDialog.h"

// #Cari NIJ: picks a living member by part of the composed name. Each caller hands its
// own mode (statement, fixed parameters, fill) to pick(); every statement takes ":ng" (the
// typed text) and ":sh" ("Hidup").
class QLineEdit;

class FCariNIJ : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIJ(QWidget *parent = nullptr);

    static constexpr int kRowLimit = 500;

    // Any living member: "Pilih" hands over the member's number and name, or two empty
    // texts when the list is empty.
    static PickMode anyMember(std::function<void(const QString &nij, const QString &name)> fill,
                              const QString &placeholder = QStringLiteral("[Ketik Nama Jemaat Disini]"));
    // The same, written into a number and a name field.
    static PickMode anyMember(QLineEdit *number, QLineEdit *name,
                              const QString &placeholder = QStringLiteral("[Ketik Nama Jemaat Disini]"));

protected:
    void bindSearch(Query &query, const QString &text) const override;
    QStringList closingLines() const override;
};
