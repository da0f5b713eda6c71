#pragma once

#include "gui/SearchWindow.h"

namespace Sacraments {
struct Register;
}
class RegisterForm;

// What one register's search window shows and where a chosen request goes.
struct RegisterSearchSetup
{
    const Sacraments::Register *reg = nullptr;
    QString name;
    QString caption;
    QString nameCaption;        // the name criterion's button: "Nama Baptis"
    QString nameStatus;         // what the status bar calls it (empty: the caption)
    QString nameColumn;         // nama_baptis
    QString statusColumn;       // internal_eksternal
    QList<QueryGrid::Column> columns;
    std::function<RegisterForm *()> entry;             // gets an open request
    std::function<void(const Query &row)> preview;     // "Preview": the request form
};

// The grid every register's search shows: the person's name, "Status Gereja", the father's
// and the mother's names ({title, column}; the widths are set here), "Validasi".
QList<QueryGrid::Column> registerColumns(const QueryGrid::Column &person, const QString &statusColumn,
                                         const QueryGrid::Column &father, const QueryGrid::Column &mother);

// The search window of a sacrament register: every request, or those by name or by
// church status; a double click loads an open request into the entry window (a closed one
// is refused with the register's text), "Hapus" deletes, "Preview" prints the form.
SearchSetup registerSearch(const RegisterSearchSetup &setup);
