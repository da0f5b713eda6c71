#pragma once

#include "core/StagedLines.h"

#include <QString>
#include <optional>

class DataModule;

// The record whose lines are staged (a transfer, a lending form): one row of its
// own table, keyed by the lines' record column. Its save and its removal hold the record's
// named lock ("<table>.<key>") until their transaction ends, so one workstation never
// removes a record while another saves it.
namespace StagedRecord {

// Inside the save's transaction: the key as stored, under the record's lock; none when the
// record is not (or no longer) stored. An empty key (a new record) takes no lock.
std::optional<QString> stored(DataModule &dm, const QString &table, const StagedLines::Lines &lines, const QString &key);

// The record's row and its stored lines, one transaction, under the record's lock.
void remove(DataModule &dm, const QString &table, const StagedLines::Lines &lines, const QString &key);

}
