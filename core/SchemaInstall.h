#pragma once

#include <QString>

class Config;

// tarvik --install-schema: the database administrator creates the database and builds or
// updates its schema with a privileged account, without a window. The workstations' own
// account then needs only the everyday rights. A database of the old program is brought
// over (SchemaAdoption), after a backup written to the current folder.
// tarvik --check-schema: says what --install-schema would do, and what would stop it,
// changing nothing.
namespace SchemaInstall {

struct Outcome
{
    int exitCode = 0;   // 0 done (or would go through), 1 the server refused or failed (or would), 2 nothing to install into
    QString text;       // for stdout when done, for stderr otherwise
};

Outcome run(const Config &config);
Outcome check(const Config &config);

// The grants of the workstations' account: every window's statements, the verified backup
// and the restore included.
QString workstationGrants(const QString &database);

}
