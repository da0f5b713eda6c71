#pragma once

#include "gui/FormWindow.h"
#include "gui/Windows.h"
#include "gui/reports/Report.h"
#include "gui/reports/ReportDocument.h"

class ReportPreview;

// A printed form of the program: a report definition and its modal print preview.
// Created once at start like every window; the caller fills its texts, then calls
// preview() with the query whose rows the detail band prints. The rows are taken as
// they are at that moment: "Print" and "Export PDF" print what was previewed. Every
// print run reads the church's name and address first.
class ReportForm : public FormWindow
{
    Q_OBJECT
public:
    ReportForm(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

    Report &report() { return m_report; }

    // Lays out and shows the preview modally (without blocking the caller); `rows` feed
    // the detail band (none: no rows).
    void preview(const Query &rows);
    void preview();
    // Lays out without showing: exports, tests and benchmarks.
    const ReportDocument &prepare(const Query &rows);
    const ReportDocument &prepare();
    const ReportDocument &document() const;
    ReportPreview *previewWidget() const { return m_preview; }

    // Names of the texts every form gets before it prints.
    static inline const QString kChurchName = QStringLiteral("gereja.nama");
    static inline const QString kChurchAddress = QStringLiteral("gereja.alamat");

    // Deployment values of the printed head and foot (koneksi.ini, section [report]).
    static QString denominationLine();
    static QImage logo();
    static QString footText();

    // The congregation's page head: denomination, church name and address, the title
    // (and sub-title), the day and time of printing ("Tanggal :" and "Jam :" unless named); with the logo at the left and
    // room for a photo at the right when asked. Returns the height used.
    struct Head
    {
        Head() = default;
        explicit Head(const QString &title, const QString &subtitle = {}, bool logo = false)
            : title(title), subtitle(subtitle), logo(logo)
        {
        }
        QString title;
        QString subtitle;
        bool logo = false;
        double photoWidth = 0;   // keeps the centred lines clear of a photo at the right
        // the captions of the day and time of printing
        QString dateCaption = QStringLiteral("Tanggal :");
        QString timeCaption = QStringLiteral("Jam :");
    };
    double addPageHead(const Head &head);
    // The page foot: the deployment's text and the page number ("Hal. {page}" unless named).
    void addPageFoot(const QString &pageNumber = QStringLiteral("Hal. {page}"));

    // One "Caption : value" line of a form. The value is a column of the row, a text set
    // by code, or a ruled space to fill in by hand; an optional hint follows it. A value
    // too long for its line wraps and takes the lines below it (caption to hint) down.
    struct Line
    {
        double x = 0, y = 0;
        double captionWidth = 35, valueWidth = 70;
        double height = 6;
        double hintWidth = 0;   // room kept at the right of the value for hints (30 mm when 0)
    };
    enum class Value { Column, Text, Blank };
    static ReportElement *addLine(ReportBand &band, const Line &at, const QString &caption, Value value,
                                  const QString &name = {}, const QString &hint = {});

private:
    void layOut(const struct ChurchInfo &church);
    void refreshChurch();

    Report m_report;
    QueryRows m_rows;
    ReportPreview *m_preview;
    QString m_churchName, m_churchAddress;
};

// The form of type T: the one made at start by Windows::createAll, or, where that did
// not run (a test of a single window), one made and registered now.
template<class T>
T *reportForm()
{
    if (T *form = Windows::get<T>())
        return form;
    T *form = new T;
    Windows::add(form);
    return form;
}
