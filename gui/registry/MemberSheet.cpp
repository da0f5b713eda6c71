/*
 * Builds one landscape report in two kinds: the member's sheet, filled from the member's row and
 * named header texts, or the blank registration form. Two entry lists describe the captions and
 * columns of the body's left and right columns. addColumn stacks each list into caption/value
 * lines. build adds the page head, a header band holding NIK, family head, registration number and
 * date (plus a photo on the member sheet), the body and a footnote. The blank kind swaps in its
 * own captions and hints, leaves values as space to write on, drops the photo, presets three
 * header texts and adds a section for members transferring in.
 */
#include "gui/registry/MemberSheet.h"

#include "gui/reports/ReportForm.h"

namespace {

// One caption/value row of a body column. The trailing arguments default to empty, so most rows
// give only a caption and a column.
struct Entry
{
    Entry(const QString &caption, const QString &column, const QString &hint = {}, const QString &blankHint = {},
          const QString &blankCaption = {}, bool indent = false)
        : caption(caption), column(column), hint(hint), blankHint(blankHint), blankCaption(blankCaption), indent(indent)
    {
    }
    QString caption;
    QString column;
    QString hint;          // on the member sheet and the blank form
    QString blankHint;     // on the blank form only
    QString blankCaption;  // the blank form's caption where it differs
    bool indent = false;   // "Tempat" and "Tanggal" under their question
};

QList<Entry> leftColumn()
{
    // The "**" hint on Status Keluarga points to the footnote, which starts with "**" and lists
    // the choices.
    return {{"NIJ", "nij", {}, "(Auto)"},
            {"Nama Depan", "nama_dpn"},
            {"Nama Tengah", "nama_tengah"},
            {"Nama Belakang", "nama_blkg"},
            {"Tempat Lahir", "tmpt_lahir"},
            {"Tgl.Lahir", "tgl_lahir"},
            {"Jenis Kelamin", "sex", "(Pria/Wanita)"},
            {"Sektor", "sekpel", "(1...10)"},
            {"PELKAT", "pelkat"},
            {"Pekerjaan", "pekerjaan"},
            {"Gol.Darah", "gol_darah"},
            {"ID.Card", "id_card", "(KTP/SIM/Passport)"},
            {"Nomor", "no_id_card"},
            {"Status Keluarga", "sts_kel", "**"},
            {"Alamat", "alamat"},
            {"No.HP", "no_hp"},
            {"Suku", "suku"}};
}

QList<Entry> rightColumn()
{
    QList<Entry> entries;
    // Each question yields three rows: the question, then indented Tempat and Tanggal whose
    // columns are prefixed. For example, "baptis" gives baptis, tmpt_baptis and tgl_baptis. On the
    // blank form the question reads "Baptis? (SUDAH/BELUM)".
    for (const auto &[question, column] : {std::pair{"Baptis?", "baptis"}, {"Sidi?", "sidi"}, {"Nikah?", "nikah"}}) {
        const QString q = QString::fromLatin1(question), c = QString::fromLatin1(column);
        entries << Entry{q, c, {}, {}, q + QStringLiteral(" (SUDAH/BELUM)")}
                << Entry{QStringLiteral("Tempat"), QStringLiteral("tmpt_") + c, {}, {}, {}, true}
                << Entry{QStringLiteral("Tanggal"), QStringLiteral("tgl_") + c, {}, {}, {}, true};
    }
    // The plain rows follow the three question groups in the right column.
    entries << Entry{"Suku Bangsa", "suku_bangsa", {}, "(WNI/WNA)"} << Entry{"Pend.Akhir", "pend_akhir"}
            << Entry{"Gelar", "gelar"} << Entry{"Jurusan", "jurusan"} << Entry{"Email", "email"}
            << Entry{"Bhs.Asing", "bhs_asing_1"} << Entry{"Keahlian", "skill"};
    return entries;
}

// Returns the y below the column.
double addColumn(ReportBand &band, const QList<Entry> &entries, double x, double captionWidth, double valueWidth,
                 bool blank)
{
    using V = ReportForm::Value;
    // Rows are stacked line.height apart, starting at the top of the band. Only y changes between
    // rows.
    ReportForm::Line line{x, 0, captionWidth, valueWidth, 6, 30};
    for (const Entry &e : entries) {
        ReportForm::Line at = line;
        // An indented row moves its caption 6 right and shortens it by 6, so its value still
        // starts where the other rows' values do.
        if (e.indent) {
            at.x += 6;
            at.captionWidth -= 6;
        }
        // Blank-only caption and hint fall back to the shared ones when they are empty.
        const QString caption = blank && !e.blankCaption.isEmpty() ? e.blankCaption : e.caption;
        const QString hint = blank && !e.blankHint.isEmpty() ? e.blankHint : e.hint;
        ReportForm::addLine(band, at, caption, blank ? V::Blank : V::Column, e.column, hint);
        line.y += line.height;
    }
    return line.y;
}

}

namespace MemberSheet {

void build(ReportForm &form, Kind kind)
{
    using V = ReportForm::Value;
    const bool blank = kind == Kind::Blank;
    Report &r = form.report();
    r.setOrientation(QPageLayout::Landscape);
    r.setMargins(QMarginsF(12, 10, 12, 10));
    const double w = r.contentWidth();
    // The blank form has no photo, so no box or picture is added for it below.
    const double photoW = blank ? 0 : 30;

    ReportForm::Head head;
    head.title = blank ? QStringLiteral("Form Pendaftaran Warga Jemaat") : QStringLiteral("Kartu Jemaat");
    head.subtitle = blank ? QString() : QStringLiteral("[Pemutahiran Data]");
    head.photoWidth = photoW;
    // Header lines start just under what addPageHead returns.
    double y = form.addPageHead(head);

    ReportBand &page = r.pageHeader();
    if (!blank) {
        page.box(w - photoW, 0, photoW, 40).width(0.2);
        // The picture sits 0.5 inside the 40-high box so the box's border stays visible. It takes
        // the image named kPhoto.
        page.picture(w - photoW + 0.5, 0.5, photoW - 1, 39, QString::fromLatin1(kPhoto));
    }
    y += 1;
    // Two header columns sit side by side: the left at x 0, the right at x 130, each with two rows
    // 6 apart.
    const ReportForm::Line left{0, y, 40, 70, 6}, right{130, y, 34, 50, 6};
    const V text = V::Text;
    ReportForm::addLine(page, left, QStringLiteral("NIK"), text, QString::fromLatin1(kNik));
    ReportForm::addLine(page, {left.x, y + 6, left.captionWidth, left.valueWidth, 6},
                        QStringLiteral("Nama Kepala Keluarga"), blank ? V::Blank : text, QString::fromLatin1(kFamilyHead));
    ReportForm::addLine(page, right, QStringLiteral("No.Registrasi"), text, QString::fromLatin1(kNoReg));
    ReportForm::addLine(page, {right.x, y + 6, right.captionWidth, right.valueWidth, 6},
                        QStringLiteral("Tgl.Registrasi"), text, QString::fromLatin1(kRegistered));
    // 13 covers the two 6-high rows plus 1, and the rule is drawn there.
    y += 13;
    page.line(0, y, w, y).width(0.25);
    page.height = y + 3;
    if (blank)
        for (const char *name : {kNik, kNoReg, kRegistered})
            r.setText(QString::fromLatin1(name), QStringLiteral("[Auto]"));

    // the body: the member's row, or once with nothing when there is none
    ReportBand &body = r.detail();
    // With no rows, the layouter places the detail band once for an empty row, so the blank form
    // still prints its body.
    body.printWhenEmpty = true;
    // Left column: captions 34 wide at x 0. Right column: captions 44 wide at x 142.
    const double leftEnd = addColumn(body, leftColumn(), 0, 34, 72, blank);
    const double rightEnd = addColumn(body, rightColumn(), 142, 44, 56, blank);
    // The left column's 17 rows outrun the right's 16, so the body's height follows the left
    // column, plus 2.
    body.height = std::max(leftEnd, rightEnd) + 2;

    // The member's sheet ends with the footnote in its body, so wrapped values take it
    // down with them and it never stands alone on a second page; the blank form has the
    // section for members who transfer in first.
    ReportBand &foot = blank ? r.summary() : body;
    // The blank form's section starts 1 into the summary band. On the member sheet the footnote
    // goes under the columns in the body.
    double fy = blank ? 1 : body.height;
    if (blank) {
        foot.label(0, fy, 80, 6, QStringLiteral("[Jika Attestasi Masuk]")).bold();
        fy += 6;
        for (const QString &caption : {QStringLiteral("Alamat Lama :"), QStringLiteral("Pindahan Dari Gereja/Jemaat :")}) {
            foot.label(0, fy, 55, 6, caption);
            // A ruled line from the caption's end to the full width, 5.2 below the row's top,
            // gives space to write on.
            foot.line(55, fy + 5.2, w, fy + 5.2).width(0.15);
            fy += 6.5;
        }
        fy += 1;
    }
    foot.label(0, fy, w, 5,
               QStringLiteral("**(Kepala Keluarga/Suami/Istri/Anak/Cucu/Kakak/Adik/Orang Tua/Keponakan/Lainnya"))
        .size(8)
        .italic();
    // For the member sheet `foot` is the body, so this replaces the body height set above with one
    // that includes the footnote.
    foot.height = fy + 5;
    form.addPageFoot();
}

}
