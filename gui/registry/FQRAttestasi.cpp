/*
 * Lays out the printed "Form Attestasi Pindah" and fills it for one transfer number. The
 * constructor places seven named text slots in the title band, then a member table whose number
 * and birth columns are computed per row. readTransfer loads the transfer and its detail lines in
 * one join into m_rows and fills the slots from the first row. previewTransfer and prepareTransfer
 * then pass m_rows on. Both return false, leaving the report untouched, when the number has no
 * rows.
 */
#include "gui/registry/FQRAttestasi.h"

#include "core/Clock.h"
#include "core/DataModule.h"

namespace {
// These slot names tie the layout in the constructor to the texts readTransfer sets.
const QString kDirection = QStringLiteral("att.status");
const QString kNumber = QStringLiteral("att.nomor");
const QString kName = QStringLiteral("att.nama");
const QString kOldAddress = QStringLiteral("att.alamat_lama");
const QString kTransferSector = QStringLiteral("att.sekpel");
const QString kCongregation = QStringLiteral("att.jemaat");
const QString kNewAddress = QStringLiteral("att.alamat_baru");
}

FQRAttestasi::FQRAttestasi(QWidget *parent)
    : ReportForm(QStringLiteral("FQRAttestasi"), QStringLiteral("Form Attestasi Pindah"), parent), m_rows(DM())
{
    Report &r = report();
    const double w = r.contentWidth();
    addPageHead(Head(QStringLiteral("FORM ATTESTASI PINDAH"), {}, true));

    ReportBand &block = r.title();
    block.text(0, 2, w / 2, 6, kDirection).bold();
    block.text(w / 2, 2, w / 2, 6, kNumber).bold().right();
    // Each row below adds the line's height to y, so the five rows stack downward from its
    // starting point.
    Line line{0, 10, 45, w - 48, 6.5};
    const QList<std::pair<QString, QString>> rows = {{QStringLiteral("Nama Keluarga"), kName},
                                                     {QStringLiteral("Alamat Lama"), kOldAddress},
                                                     {QStringLiteral("Sektor Pelayanan"), kTransferSector},
                                                     {QStringLiteral("Pindah/Masuk ke Jemaat"), kCongregation},
                                                     {QStringLiteral("Alamat Baru"), kNewAddress}};
    for (const auto &[caption, name] : rows) {
        // Of the five rows, only the family name is bold.
        addLine(block, line, caption, Value::Text, name)->bold(name == kName);
        line.y += line.height;
    }
    block.label(0, line.y + 3, 60, 6, QStringLiteral("Anggota Keluarga :")).bold();
    // The band ends 10 below the last row, leaving room for the "Anggota Keluarga" label placed 3
    // below it.
    block.height = line.y + 10;

    ReportColumn number(QStringLiteral("No."), {}, 10, Qt::AlignRight);
    // The index counts from 0, so the first member prints "1.".
    number.compute = [](const ReportRow &row) { return QString::number(row.index + 1) + QLatin1Char('.'); };
    ReportColumn born(QStringLiteral("Tempat/Tgl Lahir"), {}, 48);
    born.compute = [](const ReportRow &row) {
        const QString place = row.value(QStringLiteral("tmpt_lahir")).toString();
        const QString date = Dates::toText(row.value(QStringLiteral("tgl_lahir")).toDate());
        // The comma appears only when both parts exist; a place with no date prints the place
        // alone.
        return place.isEmpty() || date.isEmpty() ? place + date : place + QStringLiteral(", ") + date;
    };
    r.addColumns({number,
                  {QStringLiteral("Nama"), QStringLiteral("nama"), 0},
                  {QStringLiteral("Hubungan Keluarga"), QStringLiteral("hubungan_keluarga"), 40},
                  born,
                  {QStringLiteral("Keterangan"), QStringLiteral("keterangan"), 36}});
    addPageFoot();
}

bool FQRAttestasi::readTransfer(const QString &number)
{
    // The head's sector by a name of its own: the follower lines have one too.
    m_rows.clear();
    // The head's name is aliased to nama_kk so it does not collide with d.nama, which the Nama
    // column reads.
    m_rows.add(QStringLiteral("select a.no_att,a.sts_att,a.nama as nama_kk,a.alamat_lama,a.sekpel as sekpel_kk,"
                              "a.pindah_ke_dari_jemaat,a.alamat_baru,d.nama,d.hubungan_keluarga,d.tmpt_lahir,"
                              "d.tgl_lahir,d.keterangan from attestasi a,attestasi_detail d"));
    m_rows.add(QStringLiteral("where a.no_att=d.no_att"));
    m_rows.add(QStringLiteral("and a.no_att=:na"));
    // Orders the members by their detail id.
    m_rows.add(QStringLiteral("order by d.id"));
    m_rows.bind(QStringLiteral("na"), number);
    m_rows.open();
    if (m_rows.isEmpty())
        return false;
    // Every joined row repeats the transfer's own columns, so the first row is enough to fill the
    // header slots.
    m_rows.first();
    Report &r = report();
    r.setText(kDirection, QStringLiteral("Status Attestasi : Pindah ") + m_rows.str(QStringLiteral("sts_att")));
    r.setText(kNumber, QStringLiteral("No.Attestasi :") + m_rows.str(QStringLiteral("no_att")));
    r.setText(kName, m_rows.str(QStringLiteral("nama_kk")));
    r.setText(kOldAddress, m_rows.str(QStringLiteral("alamat_lama")));
    r.setText(kTransferSector, m_rows.str(QStringLiteral("sekpel_kk")));
    r.setText(kCongregation, m_rows.str(QStringLiteral("pindah_ke_dari_jemaat")));
    r.setText(kNewAddress, m_rows.str(QStringLiteral("alamat_baru")));
    return true;
}

bool FQRAttestasi::previewTransfer(const QString &number)
{
    if (!readTransfer(number))
        return false;
    // The member table is built from the same m_rows the header was filled from.
    preview(m_rows);
    return true;
}

bool FQRAttestasi::prepareTransfer(const QString &number)
{
    if (!readTransfer(number))
        return false;
    prepare(m_rows);
    return true;
}
