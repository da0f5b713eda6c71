#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataModule;

// The sacrament registers (baptism, catechism and confirmation, marriage): requests kept
// under a registration number "<five digits>/<DDMMYYYY of the saving day>/<suffix>", open
// while `validasi` is empty and closed once it says "Sudah" or "Batal". One set of rules
// over a Register that holds what differs between them as data; the baptism and the
// confirmation registers write what they record back into the member register.
namespace Sacraments {

inline const QString kAuto = QStringLiteral("[Auto]");
inline const QString kDone = QStringLiteral("Sudah");
inline const QString kCancelled = QStringLiteral("Batal");
inline const QString kInternal = QStringLiteral("Internal");
inline const QString kExternal = QStringLiteral("Eksternal");

// What a register writes into the child's or candidate's member row.
enum class WriteBack {
    None,
    // Baptism: "SUDAH", the congregation's place and the service day, at every save but a
    // cancellation, which takes exactly this request's write-back away again.
    Baptism,
    // Confirmation: the church's name as the place of confirmation, when saved "Sudah"
    // for a member of this congregation.
    Confirmation,
};

struct Register
{
    QString table;          // daftar_baptis (key no_reg)
    QString suffix;         // "BPT"
    QStringList columns;    // every column a save writes but no_reg and username
    QString member;         // the column of the member the write-back goes to (nij)
    QString status;         // the column saying "Internal"/"Eksternal" for that member
    QString serviceDate;    // the baptism's day (write-back)
    WriteBack writeBack = WriteBack::None;
    QString name;           // "Baptis": "Data Pendaftaran Baptis berhasil di-input"
    QString closed;         // the refusal of a closed request
};

const Register &baptism();
const Register &catechism();
const Register &marriage();

// The services a baptism or a confirmation is held at ("Jam"): the time and the church.
const QStringList &serviceTimes();

// The place of baptism the baptism register writes back: the congregation's short name.
inline const QString kBaptismPlace = QStringLiteral("KMRB Dolvessa LOTAWE");

// The request as the window holds it: values by column (dates as QDate, times as QTime,
// texts; a picture as its bytes). `validasi` empty: open.
using Request = QHash<QString, QVariant>;

struct Saved
{
    QString number;
    bool created = false;
};

// Saves the request, with its write-back, in one transaction: a number not stored (the
// new request's "[Auto]", or a request deleted meanwhile) is given the next number of the
// register's series and inserted; a stored one is updated. Refused, nothing written: a
// stored request that is closed meanwhile (the register's own text).
Saved save(DataModule &dm, const Register &reg, const QString &number, const Request &request);

// Deletes the request; a write-back stays as it is.
void remove(DataModule &dm, const Register &reg, const QString &number);

// Whether a stored `validasi` closes the request (anything but blanks).
bool isClosed(const QVariant &validation);
// Refuses a closed request with the register's text ("…tidak dapat dirubah").
void checkOpen(const Register &reg, const QVariant &validation);

// The number's digits run together, for the barcode: "10000/13122026/KTS" → "1000013122026".
QString digitsOf(const QString &number);

}
