/*
 * A print dialog that chooses between all council groups and a single group, then previews the
 * list with FQRGroupMajelis. activate clears both choices and refills the disabled group combo
 * from the stored groups. chooseScope enables the combo only for "Per Group". preview refuses to
 * run until a choice is made, builds a join query with an optional group filter, sets the report
 * subtitle and hands the query to the report form.
 */
#include "gui/officers/FPrintGroupMajelis.h"

#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/officers/FQRGroupMajelis.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

FPrintGroupMajelis::FPrintGroupMajelis(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FPrintGroupMajelis"));
    setWindowTitle(QStringLiteral("Print"));

    m_all = new QRadioButton(QStringLiteral("Semua Group"), this);
    m_all->setObjectName(QStringLiteral("SemuaGroup"));
    m_one = new QRadioButton(QStringLiteral("Per Group"), this);
    m_one->setObjectName(QStringLiteral("PerGroup"));
    auto *choices = new QButtonGroup(this);
    choices->addButton(m_all);
    choices->addButton(m_one);
    m_groups = new QComboBox(this);
    m_groups->setObjectName(QStringLiteral("cmbGroup"));
    m_groups->setAccessibleName(QStringLiteral("Per Group"));

    auto *grid = new QGridLayout;
    grid->addWidget(m_all, 0, 0);
    grid->addWidget(m_one, 1, 0);
    grid->addWidget(m_groups, 1, 1);
    auto *column = new QVBoxLayout(this);
    column->addLayout(grid);
    column->addStretch();
    column->addLayout(buttonRow({{QStringLiteral("Preview"), [this] { preview(); }},
                                 {QStringLiteral("Close"), [this] { reject(); }}}));
    setMinimumWidth(300);

    connect(m_all, &QRadioButton::clicked, this, &FPrintGroupMajelis::chooseScope);
    connect(m_one, &QRadioButton::clicked, this, &FPrintGroupMajelis::chooseScope);
}

void FPrintGroupMajelis::activate()
{
    auto *choices = m_all->group();
    choices->setExclusive(false);   // an exclusive group never lets its checked choice go
    m_all->setChecked(false);
    m_one->setChecked(false);
    // Exclusivity is restored once both buttons are unchecked, so later clicks act as radio
    // buttons again.
    choices->setExclusive(true);
    setInputEnabled(m_groups, false);
    m_groups->clear();
    Query q(DM());
    // Each distinct group number is listed once, in ascending order, and is stored in the combo as
    // text.
    q.add(QStringLiteral("select distinct(grup) from majelis_group")).add(QStringLiteral("order by grup"));
    q.open();
    for (q.first(); !q.eof(); q.next())
        m_groups->addItem(QString::number(q.integer(QStringLiteral("grup"))));
    m_groups->setCurrentIndex(0);
}

void FPrintGroupMajelis::chooseScope()
{
    const bool one = m_one->isChecked();
    setInputEnabled(m_groups, one);
    if (one)
        m_groups->setFocus();
}

void FPrintGroupMajelis::preview()
{
    // Because activate unchecks both buttons, every opening needs an explicit choice before a
    // preview.
    if (!m_all->isChecked() && !m_one->isChecked()) {
        MessageBox::error(QStringLiteral("Maaf...Pilih \"Semua Group\" atau \"Per Group\" dahulu"));
        return;
    }
    FQRGroupMajelis *form = reportForm<FQRGroupMajelis>();
    Query q(DM());
    // The join links majelis_group to majelis by nimp and majelis to detail_kk by nij. A group
    // member without matching rows in both tables is left out.
    q.add(QStringLiteral("select m.grup,m.nimp,d.nama_gabung,d.sex,j.pnt_dkn,d.sekpel from majelis_group m,detail_kk d,majelis j"))
        .add(QStringLiteral("where m.nimp=j.nimp and j.nij=d.nij"));
    if (m_one->isChecked()) {
        q.add(QStringLiteral("and m.grup=:gr"));
        // The combo text comes from integers, so toInt turns it back into the group number; for
        // example, "3" binds 3.
        q.bind(QStringLiteral("gr"), m_groups->currentText().toInt());
        form->report().setText(FQRGroupMajelis::kSubtitle, QStringLiteral("Cetak Berdasarkan : Group ") + m_groups->currentText());
    } else {
        form->report().setText(FQRGroupMajelis::kSubtitle, QStringLiteral("Cetak Berdasarkan : Semua Group"));
    }
    // Rows are sorted by group first, so each group's rows sit together under the report's grup
    // header, then by NIMP within the group.
    q.add(QStringLiteral("order by m.grup,m.nimp"));
    q.open();
    form->preview(q);
}
