#pragma once

#include <QString>
#include <functional>

class DataModule;

// The categorial-service group (PELKAT) of every member follows from age, marriage and
// sex; the first login of each day assigns it again to all members, deceased included.
namespace Pelkat {

// The group for a member `age` calendar years old (current year minus birth year), or
// an empty text when no rule applies and the member keeps the group it has. `nikah`
// and `sex` compare exactly ("SUDAH"/"BELUM", "Pria"/"Wanita").
QString groupFor(qint64 age, const QString &nikah, const QString &sex);

// Called with (0, total) before the first batch when there are members, then with the
// number of members done after each committed batch.
using Progress = std::function<void(int done, int total)>;

// Re-classifies every member, the age taken from the server's date and a missing birth
// date read as age 0. Members walk in `id` order in batches of `batchSize`, each batch
// one transaction that writes only the groups that change. Returns the number of members
// whose group changed. Throws DbError; the batches committed before a failure stay.
int reclassifyAll(DataModule &dm, const Progress &progress = {}, int batchSize = 2000);

}
