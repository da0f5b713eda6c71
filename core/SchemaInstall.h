#pragma once

#include <QString>

class Config;

// tarvik --install-schema: the database administrator creates the database and builds or
// updates its schema with a privileged account, without a window. The workstations' own
// account then needs only SELECT, INSERT, UPDATE, DELETE and CREATE TEMPORARY TABLES.
namespace SchemaInstall {

struct Outcome
{
    int exitCode = 0;   // 0 done, 1 the server refused or failed, 2 nothing to install into
    QString text;       // for stdout when done, for stderr otherwise
};

Outcome run(const Config &config);

}
