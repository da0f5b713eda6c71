/*
 * Provides a pick dialog for serving council members, shared by callers that need different
 * columns. mode() picks one of three select lists, appends the same join and filter lines, and
 * wraps the caller's fill. bindSearch fills :ng from the typed text and :sa with Council::kActive,
 * and closingLines sorts by name. Two static helpers serve the group mode: the age from a birth
 * date and the first foto column of a row.
 */
#include "gui/officers/FCariNIM.h"

#include "core/Clock.h"
#include "core/officers/Council.h"
#include "gui/MessageBox.h"

FCariNIM::FCariNIM(QWidget *parent)
    : PickDialog(QStringLiteral("FCariNIM"), QStringLiteral("Cari NIMP"),
                 {{QStringLiteral("NIMP"), QStringLiteral("nimp"), Qt::AlignLeft | Qt::AlignVCenter, 120},
                  {QStringLiteral("Nama"), QStringLiteral("nama_gabung"), Qt::AlignLeft | Qt::AlignVCenter, 260},
                  {QStringLiteral("Jabatan"), QStringLiteral("pnt_dkn")}},
                 parent)
{
}

PickMode FCariNIM::mode(Columns columns, std::function<bool(const Query &row)> fill)
{
    PickMode mode;
    switch (columns) {
    case Columns::Service:
        mode.statement << QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn from majelis m,detail_kk d");
        break;
    case Columns::Executive:
        mode.statement << QStringLiteral(
            "select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif from majelis m,detail_kk d");
        break;
    case Columns::Group:
        mode.statement << QStringLiteral("select m.nimp,d.nama_gabung,m.pnt_dkn,m.foto,m.periode,m.sts_aktif,"
                                         "d.sekpel,d.sex,d.tgl_lahir,d.foto from majelis m,detail_kk d");
        break;
    }
    // These lines follow whichever select the switch chose, so every mode needs both :ng and :sa,
    // which bindSearch always binds.
    mode.statement << QStringLiteral("where m.nij=d.nij")
                   << QStringLiteral("and d.nama_gabung like :ng and m.sts_aktif=:sa");
    mode.fill = std::move(fill);
    // Only the executive mode gets a fillEmpty handler. It shows kNothingFound and returns false,
    // so the dialog stays open; the other modes leave fillEmpty unset.
    if (columns == Columns::Executive)
        mode.fillEmpty = [] {
            MessageBox::error(kNothingFound);
            return false;
        };
    mode.placeholder = QStringLiteral("[Ketik Nama Majelis Disini]");
    return mode;
}

int FCariNIM::ageInYears(const QDate &birth)
{
    // The age is taken against Clock::now(), so it follows whatever time Clock reports.
    return Dates::ageInYears(birth, Clock::now());
}

QByteArray FCariNIM::councilPhoto(const Query &row)
{
    // Scans the columns in order and returns at the first case-insensitive "foto" match. In the
    // group select m.foto comes before d.foto, so the council photo wins. The value comes from the
    // query's current row, and with no foto column the result is an empty array.
    const QStringList columns = row.columns();
    for (int column = 0; column < columns.size(); ++column)
        if (columns[column].compare(QLatin1String("foto"), Qt::CaseInsensitive) == 0)
            return row.cell(row.currentRow(), column).toByteArray();
    return {};
}

void FCariNIM::bindSearch(Query &query, const QString &text) const
{
    query.bind(QStringLiteral("ng"), Query::likePattern(text));
    query.bind(QStringLiteral("sa"), Council::kActive);
}

QStringList FCariNIM::closingLines() const
{
    return {QStringLiteral("order by d.nama_gabung")};
}
