/*
 * Prints one church-building service record through ServicePrintout. layoutOf turns the setup into
 * a fixed list of captions and column keys, and previewRecord fills each of those keys from the
 * row. Keys starting with "ttd." are not columns of the row; they are filled here from the row and
 * from two queries, one naming the two validators and one listing the duty lines. Both queries are
 * children of the window, and they are cleared and rebuilt for every record.
 */
#include "gui/worship/ChurchServicePrintout.h"

#include "core/DataModule.h"
#include "core/worship/Services.h"

namespace {

ServicePrintout::Layout layoutOf(const ChurchPrintoutSetup &setup)
{
    ServicePrintout::Layout l;
    l.objectName = setup.objectName;
    l.caption = setup.caption;
    l.title = setup.title;
    l.record = {{QStringLiteral("Kode"), QStringLiteral("kode")},
                {QStringLiteral("Tanggal"), QStringLiteral("tgl")},
                {QStringLiteral("Jam"), QStringLiteral("jam")},
                {QStringLiteral("Tempat"), QStringLiteral("tempat")}};
    // A holiday column, when the setup names one, comes right after Tempat; an empty name leaves
    // it out.
    if (!setup.holiday.isEmpty())
        l.record.append({QStringLiteral("Ibadah"), setup.holiday});
    l.record += {{QStringLiteral("Ayat"), QStringLiteral("ayat")},
                 {QStringLiteral("PF"), QStringLiteral("pf")},
                 {QStringLiteral("Nama PF"), QStringLiteral("nama_pf")},
                 {QStringLiteral("Gereja"), QStringLiteral("nama_gereja")},
                 {QStringLiteral("Jumlah Jemaat"), QStringLiteral("jml_jemaat")}};
    l.offerings = {{QStringLiteral("Rutin"), QStringLiteral("kantong_rutin")},
                   {QStringLiteral("Pembangunan"), QStringLiteral("kantong_pembangunan")},
                   {QStringLiteral("Persepuluhan"), QStringLiteral("persepuluhan")},
                   {QStringLiteral("Syukur"), QStringLiteral("syukur")},
                   {QStringLiteral("SBU"), QStringLiteral("sbu")}};
    l.duties = true;
    // The signatures name "ttd." keys that previewRecord fills, with validasi_2 listed before
    // validasi_1.
    l.signatures = {{QStringLiteral("Validasi P5,"), {}, {QStringLiteral("ttd.validasi_2")}},
                    {QStringLiteral("Validasi P1,"), {}, {QStringLiteral("ttd.validasi_1")}},
                    {QStringLiteral("Pelayan Firman"), QStringLiteral("ttd.gereja"),
                     {QStringLiteral("ttd.nama_pf"), QStringLiteral("ttd.pf")}}};
    l.closing = {{QStringLiteral("Pianis"), QStringLiteral("pianis")},
                 {QStringLiteral("Prokantor"), QStringLiteral("prokantor")},
                 {QStringLiteral("Kantoria"), QStringLiteral("kantoria")},
                 {QStringLiteral("Multimedia"), QStringLiteral("multimedia")},
                 {QStringLiteral("Soundman 1"), QStringLiteral("soundman1")},
                 {QStringLiteral("Soundman 2"), QStringLiteral("soundman2")}};
    l.evaluation = true;
    return l;
}

}

ChurchServicePrintout::ChurchServicePrintout(const ChurchPrintoutSetup &setup, QWidget *parent)
    : ServicePrintout(layoutOf(setup), parent), m_setup(setup), m_duties(new Query(DM(), this)),
      m_validators(new Query(DM(), this))
{
}

void ChurchServicePrintout::previewRecord(const Query &row)
{
    const QString code = row.str(QStringLiteral("kode"));
    // Whether the record counts as realised is judged from validasi_1 alone.
    startRecord(Services::isRealised(row.str(QStringLiteral("validasi_1"))));
    QStringList texts{QStringLiteral("kode"),      QStringLiteral("tempat"),    QStringLiteral("ayat"),
                      QStringLiteral("nama_pf"),   QStringLiteral("nama_gereja"), QStringLiteral("jml_jemaat"),
                      QStringLiteral("pianis"),    QStringLiteral("prokantor"), QStringLiteral("kantoria"),
                      QStringLiteral("multimedia"), QStringLiteral("soundman1"), QStringLiteral("soundman2")};
    // This must mirror layoutOf, so the holiday column is filled only when the layout has it.
    if (!m_setup.holiday.isEmpty())
        texts << m_setup.holiday;
    for (const QString &column : std::as_const(texts))
        setValue(column, row.str(column));
    // The preacher kind is read from the column the setup names, not from a fixed pf column, and
    // it is printed both in the record and under the signature.
    const QString preacherKind = row.str(m_setup.preacherKind);
    setValue(QStringLiteral("pf"), preacherKind);
    setValue(QStringLiteral("tgl"), dateText(row.value(QStringLiteral("tgl"))));
    setValue(QStringLiteral("jam"), timeText(row.value(QStringLiteral("jam"))));
    for (const QString &column : {QStringLiteral("kantong_rutin"), QStringLiteral("kantong_pembangunan"),
                                  QStringLiteral("persepuluhan"), QStringLiteral("syukur"), QStringLiteral("sbu")})
        setAmount(column, row.number(column));
    setEvaluation(row.str(QStringLiteral("keterangan")));

    // the validators as the council register names them
    m_validators->clear();
    // This is an inner join, so a validator with no majelis row, or whose nij has no detail_kk
    // row, is not returned and gets no name from here.
    m_validators->add(QStringLiteral("select m.nimp,d.nama_gabung from %1 i,majelis m,detail_kk d").arg(m_setup.table));
    m_validators->add(QStringLiteral("where m.nij=d.nij and m.nimp in (i.validasi_1,i.validasi_2)"));
    m_validators->add(QStringLiteral("and i.kode=:ko"));
    m_validators->bind(QStringLiteral("ko"), code);
    m_validators->open();
    // Each returned member is matched case-insensitively against both columns, so one member who
    // holds both validations fills both names.
    for (m_validators->first(); !m_validators->eof(); m_validators->next())
        for (const QString &column : {QStringLiteral("validasi_1"), QStringLiteral("validasi_2")})
            if (m_validators->str(QStringLiteral("nimp")).compare(row.str(column), Qt::CaseInsensitive) == 0)
                setValue(QStringLiteral("ttd.") + column, m_validators->str(QStringLiteral("nama_gabung")));
    // The church name is bracketed; for example, "Immanuel" prints as "[Immanuel]".
    setValue(QStringLiteral("ttd.gereja"), QStringLiteral("[") + row.str(QStringLiteral("nama_gereja")) + QStringLiteral("]"));
    setValue(QStringLiteral("ttd.nama_pf"), row.str(QStringLiteral("nama_pf")));
    setValue(QStringLiteral("ttd.pf"), preacherKind);

    // every duty line, also one whose council member is gone (its name then stays empty)
    m_duties->clear();
    // The lines table and its sort order come from the setup and are pasted into the query text,
    // while the record code is bound as :ko.
    m_duties->add(QStringLiteral("select i.petugas,i.nimp,d.nama_gabung,m.pnt_dkn from %1 i").arg(m_setup.linesTable));
    m_duties->add(QStringLiteral("left join majelis m on m.nimp=i.nimp"));
    m_duties->add(QStringLiteral("left join detail_kk d on d.nij=m.nij"));
    m_duties->add(QStringLiteral("where i.kode=:ko"));
    m_duties->add(QStringLiteral("order by ") + m_setup.linesOrder);
    m_duties->bind(QStringLiteral("ko"), code);
    m_duties->open();
    // showRecord receives the open duty query after all the record's own values have been set
    // above.
    showRecord(*m_duties);
}
