/*
 * Builds a printed form of the congregation from a Report definition and a ReportPreview that
 * shows and outputs the laid-out document. prepare() stores the rows, reads the church's data and
 * calls layOut, which writes the church's name and address into the report's two named texts and
 * hands a freshly laid-out document to the preview. Before every print or export the preview calls
 * refreshChurch, which lays out again from the stored rows only when the name or address changed.
 * The head, foot and line helpers add elements to bands, so they take effect at the next layout.
 */
#include "gui/reports/ReportForm.h"

#include "core/Clock.h"
#include "core/Config.h"
#include "core/DataModule.h"
#include "core/shell/Setup.h"
#include "gui/reports/ReportPreview.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QVBoxLayout>

ReportForm::ReportForm(const QString &objectName, const QString &caption, QWidget *parent) : FormWindow(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    m_report.setDocumentName(caption);
    m_preview = new ReportPreview(this);
    // the file is offered under the form's own title, as the congregation knows it
    QString fileName = caption;
    // Each run of characters that file names may not hold becomes a single hyphen, so "Kas
    // Masuk/Keluar" is offered as "Kas Masuk-Keluar.pdf".
    fileName.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]+")), QStringLiteral("-"));
    m_preview->setSuggestedFileName(fileName + QStringLiteral(".pdf"));
    // An edit to the church's data made while the preview is open still reaches paper and PDF.
    m_preview->setBeforeOutput([this] { refreshChurch(); });
    connect(m_preview, &ReportPreview::closeRequested, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_preview);

    QSize size(1100, 820);
    // boundedTo keeps the smaller value of each dimension: with 1366x728 available the window gets
    // 1100x668.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() - QSize(40, 60));
    resize(size);
}

QString ReportForm::denominationLine()
{
    return Config::current().value(QStringLiteral("report/denomination"), QStringLiteral("GEREJA KMRB"));
}

QImage ReportForm::logo()
{
    const QString path = Config::current().value(QStringLiteral("report/logo"));
    if (!path.isEmpty()) {
        // A configured logo that cannot be loaded falls back to the built-in picture, just as an
        // empty path does.
        const QImage custom(path);
        if (!custom.isNull())
            return custom;
    }
    return QImage(QStringLiteral(":/assets/report/logo.png"));
}

QString ReportForm::footText()
{
    return Config::current().value(QStringLiteral("report/footer"),
                                   QStringLiteral("Dicetak dengan TARVIK - Sistem Informasi Manajemen Dolvessa"));
}

double ReportForm::addPageHead(const Head &head)
{
    ReportBand &band = m_report.pageHeader();
    const double w = m_report.contentWidth();
    const double logoSize = 22;
    if (head.logo) {
        const QImage picture = logo();
        if (!picture.isNull())
            band.image(0, 0, logoSize, logoSize, picture);
    }
    // the centred lines stay clear of the pictures on both sides
    const double side = std::max(head.logo ? logoSize + 3 : 0.0, head.photoWidth > 0 ? head.photoWidth + 3 : 0.0);
    band.label(side, 0, w - 2 * side, 5.5, denominationLine()).bold().size(10.5).center();
    band.text(side, 5.5, w - 2 * side, 7, kChurchName).bold().size(14).center();
    band.text(side, 12.5, w - 2 * side, 5, kChurchAddress).size(9).center();
    // The rules start 1 mm below the logo, or at 18.5 mm, 1 mm below the address line that ends at
    // 12.5+5.
    double y = std::max(head.logo ? logoSize + 1 : 0.0, 18.5);
    const double ruleEnd = w - (head.photoWidth > 0 ? head.photoWidth + 3 : 0);
    // A thick rule with a thin one 0.9 mm below it.
    band.line(0, y, ruleEnd, y).width(0.7);
    band.line(0, y + 0.9, ruleEnd, y + 0.9).width(0.25);
    y += 3;
    band.label(0, y, w, 7.5, head.title).bold().size(13).center();
    y += 7.5;
    if (!head.subtitle.isEmpty()) {
        band.label(0, y, w, 5, head.subtitle).size(10).center();
        y += 5.5;
    }
    // each caption as wide as it prints (the usual "Tanggal :" and "Jam :" as they always stood)
    const QFont font = m_report.defaultFont();
    // A caption gets its measured width plus 2 mm, but never less than 16 mm for the date or 10 mm
    // for the time.
    const double dateCaption = std::max(16.0, Report::textWidth(font, head.dateCaption) + 2);
    const double timeCaption = std::max(10.0, Report::textWidth(font, head.timeCaption) + 2);
    band.label(0, y, dateCaption, 5, head.dateCaption);
    band.printDate(dateCaption, y, 24, 5);
    // The date value is 24 mm wide, and 2 mm are left before the time caption.
    const double timeX = dateCaption + 26;
    band.label(timeX, y, timeCaption, 5, head.timeCaption);
    band.printTime(timeX + timeCaption, y, 22, 5);
    y += 5.5;
    // The band only grows, so a taller head added earlier keeps its height.
    band.height = std::max(band.height, y);
    return y;
}

void ReportForm::addPageFoot(const QString &pageNumber)
{
    ReportBand &band = m_report.pageFooter();
    const double w = m_report.contentWidth();
    // The foot is at least 8 mm tall; the text keeps clear of the 30 mm at the right that hold the
    // page number.
    band.height = std::max(band.height, 8.0);
    band.line(0, 2, w, 2).width(0.25);
    band.label(0, 2.5, w - 30, 4.5, footText()).italic().size(7.5).fit();
    band.pageNumber(w - 30, 2.5, 30, 4.5, pageNumber).size(8.5).right();
}

ReportElement *ReportForm::addLine(ReportBand &band, const Line &at, const QString &caption, Value value,
                                  const QString &name, const QString &hint)
{
    // Every part of the line hangs from the same top, so a value that wraps keeps its
    // first line level with the caption.
    const double y = at.y + 0.8;
    // The parts sit 0.8 mm below the line's top, and their height shrinks by the same amount so
    // they end where the line ends.
    const double h = at.height - 0.8;
    band.label(at.x, y, at.captionWidth, h, caption).top();
    band.label(at.x + at.captionWidth, y, 3, h, QStringLiteral(":")).top();
    const double vx = at.x + at.captionWidth + 3;
    ReportElement *element = nullptr;
    switch (value) {
    case Value::Column:
        element = &band.field(vx, y, at.valueWidth, h, name).top();
        break;
    case Value::Text:
        element = &band.text(vx, y, at.valueWidth, h, name).top();
        break;
    case Value::Blank:
        // A blank value is only a rule 0.8 mm above the line's bottom; no element is made, so
        // nullptr is returned and nothing pushes.
        band.line(vx, at.y + at.height - 0.8, vx + at.valueWidth, at.y + at.height - 0.8).width(0.15);
        break;
    }
    const double hintWidth = at.hintWidth > 0 ? at.hintWidth : 30;
    if (!hint.isEmpty())
        band.label(vx + at.valueWidth + 1.5, y, hintWidth, h, hint).size(8).top();
    // The pushed span runs from the caption to the end of the value, or to the end of the hint
    // when one is given or room is kept: x 0, caption 35 and value 70 give 0 to 108, and 139.5
    // with a hint.
    if (element)
        element->pushes(at.x, vx + at.valueWidth + (at.hintWidth > 0 || !hint.isEmpty() ? 1.5 + hintWidth : 0));
    return element;
}

void ReportForm::refreshChurch()
{
    const ChurchInfo church = ChurchInfo::read(DM());
    // When nothing changed the document is kept, so the page being viewed stays as it is.
    if (church.nameLine() != m_churchName || church.addressLine() != m_churchAddress)
        layOut(church);
}

void ReportForm::layOut(const ChurchInfo &church)
{
    m_churchName = church.nameLine();
    m_churchAddress = church.addressLine();
    m_report.setText(kChurchName, m_churchName);
    m_report.setText(kChurchAddress, m_churchAddress);
    // The printing time is taken at each layout, so a layout redone by refreshChurch prints the
    // new time.
    m_preview->setDocument(m_report.layout(m_rows, Clock::now()));
}

const ReportDocument &ReportForm::prepare(const Query &rows)
{
    // The rows are kept so that a later layout by refreshChurch prints the same rows.
    m_rows = QueryRows(rows);
    layOut(ChurchInfo::read(DM()));
    return m_preview->document();
}

const ReportDocument &ReportForm::prepare()
{
    m_rows = QueryRows();
    layOut(ChurchInfo::read(DM()));
    return m_preview->document();
}

const ReportDocument &ReportForm::document() const
{
    return m_preview->document();
}

void ReportForm::preview(const Query &rows)
{
    prepare(rows);
    // setDocument keeps the page that was shown before, so each preview starts again at the first
    // page.
    m_preview->showPage(0);
    showModal();
}

void ReportForm::preview()
{
    prepare();
    m_preview->showPage(0);
    showModal();
}
