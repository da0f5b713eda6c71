#pragma once

#include <QString>

// The user logged in on this workstation. Every insert and update stores this name in
// its `username` column.
namespace Session {
QString userName();
void setUserName(const QString &name);
}
