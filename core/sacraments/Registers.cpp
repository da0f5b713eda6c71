/*
 * Keeps the three sacrament registers, which are baptism, catechism with confirmation, and
 * marriage. Each is described by one Register value naming its table, number suffix, columns,
 * member column, status column, service-date column, write-back kind and refusal text. save writes
 * every listed column of a request inside one transaction. It refuses a stored request that is
 * already closed and numbers a new one from the register's series. It then applies the register's
 * write-back to the member table (detail_kk) and notes each changed row in the history.
 */
#include "core/sacraments/Registers.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/NumberSeries.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/shell/Setup.h"
#include "core/history/History.h"

#include <QTime>

namespace Sacraments {

namespace {

// Column order sets the parameter names, p0 for the first column and so on. Every listed column is
// written on each insert and each update.
const QStringList kBaptismColumns = {
    "internal_eksternal", "nij", "nama_baptis", "tmpt_lahir_baptis", "tgl_lahir_baptis", "no_akte_kelahiran",
    "nij_ayah", "nama_ayah", "tmpt_lahir_ayah", "tgl_lahir_ayah", "pekerjaan_ayah", "alamat", "nij_ibu", "nama_ibu",
    "tmpt_lahir_ibu", "tgl_lahir_ibu", "pekerjaan_ibu", "no_akte_nikah", "tgl_pengembalaan", "jam_pengembalaan",
    "tgl_pelaksanaan", "jam_pelaksanaan", "dilayani_oleh", "no_surat_gereja_luar", "nama_gereja", "nama_kmj",
    "cp_kartu_warga_jemaat", "cp_akte_lahir", "cp_srt_nkh_grj", "cp_akt_nkh_capil", "biaya_admin", "no_tlp", "sekpel",
    "validasi"};

// "2_lbr_pas_foto" starts with a digit, so quoted() wraps it in backticks in the statement.
const QStringList kCatechismColumns = {
    "internal_eksternal", "nij", "nama_sidi", "tmpt_lahir_sidi", "tgl_lahir_sidi", "tmpt_baptis", "tgl_baptis",
    "alamat_sidi", "no_tlp_sidi", "sekpel_sidi", "no_surat_gereja_luar", "asal_gereja_agama_sidi", "nij_ayah",
    "nama_ayah", "tmpt_lahir_ayah", "tgl_lahir_ayah", "pekerjaan_ayah", "alamat_ayah", "sekpel_ayah", "no_tlp_ayah",
    "asal_gereja_agama_ayah", "nij_ibu", "nama_ibu", "tmpt_lahir_ibu", "tgl_lahir_ibu", "pekerjaan_ibu", "sekpel_ibu",
    "alamat_ibu", "no_tlp_ibu", "asal_gereja_agama_ibu", "tgl_pengembalaan", "jam_pengembalaan", "tgl_pelaksanaan",
    "jam_pelaksanaan", "dilayani_oleh", "cp_kartu_warga_jemaat", "cp_akte_lahir", "cp_td_pengenal", "2_lbr_pas_foto",
    "cp_srt_bpts", "srt_pernyataan", "biaya_admin", "validasi", "pekerjaan_sidi"};

// The groom's and the bride's columns alike, side by side.
QStringList marriageColumns()
{
    // All 31 groom columns come first, then the same 31 for the bride, for example "nij_pria" and
    // then "nij_wanita". The 12 shared columns follow, 74 in all.
    QStringList columns;
    for (const char *side : {"pria", "wanita"})
        for (const char *column :
             {"ineks_%1", "nij_%1", "nama_%1", "tmpt_lahir_%1", "tgl_lahir_%1", "pekerjaan_%1", "alamat_%1", "sekpel_%1",
              "no_tlp_%1", "jemaat_%1", "tmpt_baptis_%1", "tgl_baptis_%1", "tmpt_sidi_%1", "tgl_sidi_%1",
              "suku_bangsa_%1", "ineks_ortu_%1", "nij_ayah_%1", "nama_ayah_%1", "tmpt_lahir_ayah_%1",
              "tgl_lahir_ayah_%1", "nij_ibu_%1", "nama_ibu_%1", "tmpt_lahir_ibu_%1", "tgl_lahir_ibu_%1", "nama_wali_%1",
              "tmpt_lahir_wali_%1", "tgl_lahir_wali_%1", "nama_saksi_%1", "umur_saksi_%1", "pekerjaan_saksi_%1",
              "alamat_saksi_%1"})
            columns << QString::fromLatin1(column).arg(QLatin1String(side));
    columns << QStringList{"tmpt_capil", "tgl_capil", "jam_capil", "dilayani_oleh_capil", "tmpt_pemberkatan",
                           "tgl_pemberkatan", "jam_pemberkatan", "dilayani_oleh_pemberkatan", "tmpt_pengembalaan",
                           "tgl_pengembalaan", "validasi", "foto"};
    return columns;
}

NumberSeries seriesOf(const Register &reg)
{
    // Each register has its own sequence, keyed by its table, for example "daftar_baptis.no_reg".
    // The pattern takes the five leading digits of a number such as "10023/DDMMYYYY/BPT", whatever
    // its date part.
    return {reg.table + QStringLiteral(".no_reg"),
            {{reg.table, QStringLiteral("no_reg")}},
            QStringLiteral("%/") + reg.suffix,
            QStringLiteral("^([0-9]{5})/[0-9]{8}/") + reg.suffix + QLatin1Char('$'),
            5,
            10000,
            QStringLiteral("No.Registrasi")};
}

// A column name as the statement takes it: one starting with a digit is quoted.
QString quoted(const QString &column)
{
    // For example "2_lbr_pas_foto" becomes `2_lbr_pas_foto`, and "nij" stays as it is.
    return column.front().isDigit() ? QLatin1Char('`') + column + QLatin1Char('`') : column;
}

// SQL NULL for a text column (a null QString is sent as '').
QVariant nullText() { return QVariant::fromValue(nullptr); }

// An empty validation is stored as NULL (open); an empty picture as NULL too.
QVariant stored(const QString &column, const QVariant &value)
{
    // validasi is trimmed. A blank one goes to NULL, which isClosed reads as open; any other text
    // closes the request. An empty byte array becomes a null QByteArray, so the picture column
    // gets NULL. Every other value passes unchanged.
    if (column == QLatin1String("validasi"))
        return value.toString().trimmed().isEmpty() ? nullText() : QVariant(value.toString().trimmed());
    if (value.typeId() == QMetaType::QByteArray && value.toByteArray().isEmpty())
        return QVariant(QMetaType::fromType<QByteArray>());
    return value;
}

QString text(const Request &request, const QString &column) { return request.value(column).toString().trimmed(); }

// The baptism write-back of a request: the member row marked baptised here on that day.
void markBaptised(DataModule &dm, const QString &nij, const QVariant &day)
{
    // Sets the member as baptised, with the fixed place kBaptismPlace and the request's service
    // date.
    Query q(dm);
    q.add(QStringLiteral("update detail_kk set baptis=:ba,tmpt_baptis=:tb,tgl_baptis=:tgl,username=:un"))
        .add(QStringLiteral("where nij=:ni"));
    q.bind(QStringLiteral("un"), Session::userName());
    q.bind(QStringLiteral("ba"), QStringLiteral("SUDAH"));
    q.bind(QStringLiteral("tb"), kBaptismPlace);
    q.bind(QStringLiteral("tgl"), day);
    q.bind(QStringLiteral("ni"), nij);
    q.exec();
}

// Takes a request's write-back away, only where the member row still holds exactly it: a
// baptism recorded another way stays.
void unmarkBaptised(DataModule &dm, const QString &nij, const QVariant &day)
{
    Query q(dm);
    // The where clause matches exactly the three values markBaptised wrote. A member whose place
    // or date differs changes no row and keeps its baptism. A match is reset to "BELUM", an empty
    // place and the zero date.
    q.add(QStringLiteral("update detail_kk set baptis=:be,tmpt_baptis=:kosong,tgl_baptis=:nol,username=:un"))
        .add(QStringLiteral("where nij=:ni and baptis=:ba and tmpt_baptis=:tb and tgl_baptis=:tgl"));
    q.bind(QStringLiteral("be"), QStringLiteral("BELUM"));
    q.bind(QStringLiteral("un"), Session::userName());
    q.bind(QStringLiteral("kosong"), QString(QLatin1String("")));
    q.bind(QStringLiteral("nol"), kZeroDate);
    q.bind(QStringLiteral("ni"), nij);
    q.bind(QStringLiteral("ba"), QStringLiteral("SUDAH"));
    q.bind(QStringLiteral("tb"), kBaptismPlace);
    q.bind(QStringLiteral("tgl"), day);
    q.exec();
}

// `before`: the stored request (empty for a new one).
// The members whose rows it changed.
QStringList writeBack(DataModule &dm, const Register &reg, const Query &before, const Request &request)
{
    // The member is the request's nij column after trimming. A request counts as cancelled only
    // when its validasi equals kCancelled.
    const QString member = text(request, reg.member);
    const bool cancelled = text(request, QStringLiteral("validasi")) == kCancelled;
    switch (reg.writeBack) {
    // Marriage has no write-back, so its empty member, status and date columns are never read.
    case WriteBack::None:
        return {};
    case WriteBack::Baptism: {
        QStringList changed;
        // Only a stored request that is still open can have a write-back to take away. For
        // example, if the stored request named child A and the new one names B, A is unmarked, B
        // is marked, and both are returned.
        if (!before.isEmpty() && !isClosed(before.value(QStringLiteral("validasi")))) {
            // what this request wrote before goes when it is cancelled or names another child
            const QString previous = before.str(reg.member);
            if (cancelled || previous != member) {
                unmarkBaptised(dm, previous, before.value(reg.serviceDate));
                changed << previous;
            }
        }
        // A request that is not cancelled marks its member, even one already marked. An empty nij
        // is still returned here and is skipped by save.
        if (!cancelled) {
            markBaptised(dm, member, request.value(reg.serviceDate));
            changed << member;
        }
        return changed;
    }
    case WriteBack::Confirmation: {
        // Only a request whose validasi is kDone and whose status column is kInternal writes back.
        // Only tmpt_sidi is set, to the church's name; nothing is written when the church record
        // is not found.
        if (text(request, QStringLiteral("validasi")) != kDone || text(request, reg.status) != kInternal)
            return {};
        const ChurchInfo church = ChurchInfo::read(dm);
        if (!church.found)
            return {};
        Query q(dm);
        q.add(QStringLiteral("update detail_kk set tmpt_sidi=:ts,username=:un")).add(QStringLiteral("where nij=:ni"));
        q.bind(QStringLiteral("un"), Session::userName());
        q.bind(QStringLiteral("ts"), church.name);
        q.bind(QStringLiteral("ni"), member);
        q.exec();
        return {member};
    }
    }
    // Reached only for a write-back value outside the three cases.
    return {};
}

}

const Register &baptism()
{
    // The values fill in order the table, suffix, columns, member column, status column,
    // service-date column, write-back kind, a label, and the refusal text that checkOpen throws.
    static const Register r{QStringLiteral("daftar_baptis"),
                            QStringLiteral("BPT"),
                            kBaptismColumns,
                            QStringLiteral("nij"),
                            QStringLiteral("internal_eksternal"),
                            QStringLiteral("tgl_pelaksanaan"),
                            WriteBack::Baptism,
                            QStringLiteral("Baptis"),
                            QStringLiteral("Maaf...Sakramen Baptisan untuk record ini telah dibatalkan atau sudah "
                                           "dilaksanakan,tidak dapat dirubah")};
    return r;
}

const Register &catechism()
{
    static const Register r{QStringLiteral("daftar_katekisasi_sidi"),
                            QStringLiteral("KTS"),
                            kCatechismColumns,
                            QStringLiteral("nij"),
                            QStringLiteral("internal_eksternal"),
                            QStringLiteral("tgl_pelaksanaan"),
                            WriteBack::Confirmation,
                            QStringLiteral("Katekisasi-Sidi"),
                            QStringLiteral("Maaf...Katekisasi/Sidi untuk record ini telah dibatalkan atau sudah "
                                           "dilaksanakan,tidak dapat dirubah")};
    return r;
}

const Register &marriage()
{
    // Member, status and service-date columns are left empty, because the None write-back never
    // reads them.
    static const Register r{QStringLiteral("daftar_nikah"),
                            QStringLiteral("NKH"),
                            marriageColumns(),
                            {},
                            {},
                            {},
                            WriteBack::None,
                            QStringLiteral("Nikah"),
                            QStringLiteral("Maaf...Daftar Nikah untuk record ini telah dibatalkan atau sudah "
                                           "dilaksanakan,tidak dapat dirubah")};
    return r;
}

const QStringList &serviceTimes()
{
    // Each entry is a time followed by a place, kept as one text; nothing in this code parses it.
    static const QStringList times = {QStringLiteral("07:00 Sarok"), QStringLiteral("08:00 Bukit Lamar"),
                                      QStringLiteral("09:00 Sarok"), QStringLiteral("18:00 Sarok")};
    return times;
}

bool isClosed(const QVariant &validation)
{
    // Any non-blank validation closes a request, for example kDone or kCancelled. NULL reads as an
    // empty text and so stays open.
    return !validation.toString().trimmed().isEmpty();
}

void checkOpen(const Register &reg, const QVariant &validation)
{
    // Throws the register's own message, so nothing is written after it.
    if (isClosed(validation))
        throw Refusal(reg.closed);
}

QString digitsOf(const QString &number)
{
    // Keeps the digit characters in their order, for example "12/34/BPT" gives "1234".
    // QChar::isDigit also accepts non-ASCII digits.
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    return digits;
}

Saved save(DataModule &dm, const Register &reg, const QString &number, const Request &request)
{
    Saved saved;
    dm.transaction([&] {
        const NumberSeries series = seriesOf(reg);
        Query before(dm);
        // A number counts as stored only when it is not blank and not "[Auto]"; only then is the
        // request locked and read.
        if (!number.trimmed().isEmpty() && number != kAuto) {
            // the check and the change together: a request another workstation has just
            // closed is not changed after all
            dm.lock(reg.table + QLatin1Char('.') + number);
            before.add(QStringLiteral("select * from ") + reg.table).add(QStringLiteral("where no_reg=:nr"));
            before.bind(QStringLiteral("nr"), number);
            before.open();
            if (!before.isEmpty())
                checkOpen(reg, before.value(QStringLiteral("validasi")));
        }
        // A typed number that is not found is inserted under a fresh number from the series, not
        // under the typed one.
        saved.created = before.isEmpty();
        History::Change change(dm);

        Query q(dm);
        QStringList names, values, assignments;
        // Each column is bound once as :pN, and the insert's value list and the update's
        // assignments both refer to it.
        for (int i = 0; i < reg.columns.size(); ++i) {
            const QString parameter = QStringLiteral("p%1").arg(i);
            names << quoted(reg.columns[i]);
            values << QLatin1Char(':') + parameter;
            assignments << quoted(reg.columns[i]) + QStringLiteral("=:") + parameter;
            q.bind(parameter, stored(reg.columns[i], request.value(reg.columns[i])));
        }
        if (saved.created) {
            // The sequence number is formatted to five digits, then today's date and the suffix
            // are added, for example "10023/DDMMYYYY/NKH".
            saved.number = series.format(series.next(dm)) + QLatin1Char('/') + Dates::ddmmyyyy(Clock::today())
                           + QLatin1Char('/') + reg.suffix;
            q.add(QStringLiteral("insert into %1(no_reg,%2,username)").arg(reg.table, names.join(QLatin1Char(','))));
            q.add(QStringLiteral("values(:nr,%1,:un)").arg(values.join(QLatin1Char(','))));
        } else {
            saved.number = number;
            q.add(QStringLiteral("update %1 set %2,username=:un").arg(reg.table, assignments.join(QLatin1Char(','))));
            q.add(QStringLiteral("where no_reg=:nr"));
        }
        q.bind(QStringLiteral("nr"), saved.number);
        q.bind(QStringLiteral("un"), Session::userName());
        q.exec();
        // Runs after the register row is written. A new request passes an empty before, so it has
        // no earlier write-back to undo.
        const QStringList members = writeBack(dm, reg, before, request);
        change.done(reg.table, saved.number, saved.created ? History::Action::Added : History::Action::Changed);
        // Empty member numbers get no history entry.
        for (const QString &nij : members)
            if (!nij.isEmpty())
                change.done(QStringLiteral("detail_kk"), nij, History::Action::Changed);
    });
    return saved;
}

void remove(DataModule &dm, const Register &reg, const QString &number)
{
    // The delete goes through History::deleteNoted, keyed by the no_reg column.
    History::deleteNoted(dm, reg.table, QStringLiteral("no_reg"), number);
}

}
