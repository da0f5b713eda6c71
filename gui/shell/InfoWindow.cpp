/*
 * Builds a read-only window from an InfoWindow::Setup: an optional picture, centred bold heading
 * lines, a form of labelled or full-width texts, and a Close button at the bottom right.
 * FWhatisTarvik and FDeveloper only pass fixed Setup values to that constructor, so each window's
 * content is decided at construction and nothing in this code changes it afterwards.
 */
#include "gui/shell/InfoWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

InfoWindow::InfoWindow(const Setup &setup, QWidget *parent) : FormWindow(parent)
{
    setObjectName(setup.name);
    setWindowTitle(setup.caption);
    auto *layout = new QVBoxLayout(this);
    // An empty picture path adds no label at all, so the heading becomes the top row;
    // FWhatisTarvik passes {} and shows no picture.
    if (!setup.picture.isEmpty()) {
        auto *picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("picture"));
        // The picture is scaled to 96 pixels high with its aspect ratio kept, whatever the
        // resource's own size.
        picture->setPixmap(QPixmap(setup.picture).scaledToHeight(96, Qt::SmoothTransformation));
        picture->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture);
    }
    for (const QString &line : setup.heading) {
        auto *label = new QLabel(line, this);
        QFont font = label->font();
        // The first heading line is doubled in size and the others are enlarged by 1.3. The test
        // compares text, so a later line equal to the first is doubled as well.
        font.setPointSizeF(font.pointSizeF() * (line == setup.heading.first() ? 2.0 : 1.3));
        font.setBold(true);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    auto *form = new QFormLayout;
    for (const auto &[label, text] : setup.lines) {
        auto *value = new QLabel(text, this);
        value->setWordWrap(true);
        // An empty label makes the text span the whole row as a paragraph, as in every line of
        // FWhatisTarvik.
        if (label.isEmpty())
            form->addRow(value);
        else   // a label of its own: the form's would read '&' as a shortcut mark
            form->addRow(new QLabel(label + QStringLiteral(" :"), this), value);
    }
    layout->addLayout(form);
    layout->addStretch();
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    resize(520, 420);
}

// The Setup fields in order are the object name, the caption, the picture (none here), two heading
// lines, then three paragraphs with empty labels.
FWhatisTarvik::FWhatisTarvik(QWidget *parent)
    : InfoWindow({QStringLiteral("FWhatisTarvik"),
                  QStringLiteral("What is TARVIK ?"),
                  {},
                  {QStringLiteral("TARVIK"), QStringLiteral("Sistem Informasi Gereja")},
                  {{{}, QStringLiteral("TARVIK adalah sistem administrasi jemaat untuk sekretariat gereja: daftar "
                                       "keluarga dan warga jemaat, ibadah dan persembahan, sakramen, pejabat gereja, "
                                       "attestasi, iuran MPUK, pemilihan PHMJ, peminjaman barang, laporan, dan "
                                       "dashboard jemaat.")},
                   {{}, QStringLiteral("Semua workstation kantor memakai satu database bersama, sehingga data yang "
                                       "di-input di satu komputer langsung terlihat di komputer lain.")},
                   {{}, QStringLiteral("Program ini dipelihara oleh Tim TARVIK bersama sekretariat jemaat.")}}},
                 parent)
{
}

// Here the picture is the report logo resource, and each line pairs a role with who filled it, so
// every row has a label.
FDeveloper::FDeveloper(QWidget *parent)
    : InfoWindow({QStringLiteral("FDeveloper"),
                  QStringLiteral("Developer Team"),
                  QStringLiteral(":/assets/report/logo.png"),
                  {QStringLiteral("TARVIK"), QStringLiteral("Sistem Informasi Gereja")},
                  {{QStringLiteral("Survey & Dokumentasi"), QStringLiteral("Sekretariat Jemaat")},
                   {QStringLiteral("Penasihat"), QStringLiteral("Majelis Jemaat")},
                   {QStringLiteral("Kordinator"), QStringLiteral("Tim TARVIK")},
                   {QStringLiteral("Ananlys & Programmer"), QStringLiteral("Tim TARVIK")}}},
                 parent)
{
}
