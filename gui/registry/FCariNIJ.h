#pragma once

#include "gui/PickDialog.h"

// #Cari NIJ: picks a living member by part of the composed name for whichever window
// asked. Each caller adds its mode (the order number, statement and fill of its "..."
// button) with addMode when it is created.
class FCariNIJ : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIJ(QWidget *parent = nullptr);

    static void addMode(QObject *owner, PickMode mode);

    static constexpr int kRowLimit = 500;

protected:
    void bindSearch(Query &query, const QString &text) const override;
    QStringList closingLines() const override;

private:
    static PickModeList &modes();
};
