#pragma once

#include "gui/reports/ReportDocument.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
class QSpinBox;

// The page viewer of the print preview: one page at a time, at the chosen zoom.
class ReportPageView : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPageView(QWidget *parent = nullptr);

    void setDocument(const ReportDocument *document);
    void setPage(int index);
    int page() const { return m_page; }
    void setScale(double pixelsPerMM);
    double scale() const { return m_scale; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void resizeToPage();
    const ReportDocument *m_document = nullptr;
    int m_page = 0;
    double m_scale = 3.78;   // 96 dpi at 100 %
};

// The print preview: page navigation, zoom, print and "Export PDF". It shows a laid-out
// document; the owner lays it out again when the data behind it changed.
class ReportPreview : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreview(QWidget *parent = nullptr);

    void setDocument(ReportDocument document);
    const ReportDocument &document() const { return m_document; }
    int currentPage() const;   // 0-based
    void showPage(int index);
    double zoom() const;       // 1.0 = 100 %

    // Runs just before printing or exporting so the owner can refresh the document
    // (the church's name and address are read again before every print run).
    void setBeforeOutput(std::function<void()> hook) { m_beforeOutput = std::move(hook); }
    // A name for the exported file, without folder.
    void setSuggestedFileName(const QString &name) { m_fileName = name; }

    void print();
    void exportPdf();

signals:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyZoom();
    void updateNavigation();

    ReportDocument m_document;
    ReportPageView *m_view;
    QScrollArea *m_scroll;
    QPushButton *m_first, *m_prev, *m_next, *m_last, *m_print, *m_export, *m_close;
    QSpinBox *m_pageBox;
    QLabel *m_pageCount;
    QComboBox *m_zoom;
    std::function<void()> m_beforeOutput;
    QString m_fileName;
};

// Every printer choice goes through here: tests answer it (for example with a PDF
// printer) instead of showing the print dialog.
namespace ReportPrinter {
using Handler = std::function<bool(QPrinter &printer)>;
bool choose(QPrinter &printer, QWidget *parent);   // false when the user cancelled
void setHandler(Handler handler);
}
