#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;
class QPrinter;

// One drawing item of a laid-out page; millimetres from the page's top-left corner.
struct ReportItem
{
    enum class Kind { Text, Image, Line, Box };
    Kind kind = Kind::Text;
    QRectF rect;
    QString text;          // one line of text
    int font = 0;          // index into the document's fonts
    double textWidth = 0;  // mm, measured at layout
    Qt::Alignment align = Qt::AlignLeft;
    double penWidth = 0;   // Line, Box
    int image = -1;        // index into the document's images
};
// A large report holds millions of items: growing a page's list moves them without copying.
Q_DECLARE_TYPEINFO(ReportItem, Q_RELOCATABLE_TYPE);

struct ReportPage
{
    QVector<ReportItem> items;
};

// A report laid out into pages. One paint routine serves the preview, the printer and
// PDF, so what is seen is what is printed.
class ReportDocument
{
public:
    ReportDocument() = default;

    QPageLayout pageLayout() const { return m_layout; }
    QSizeF pageSize() const { return m_pageSize; }   // mm, as oriented
    int pageCount() const { return int(m_pages.size()); }
    const ReportPage &page(int index) const { return m_pages.at(index); }
    QString title() const { return m_title; }

    // The texts of a page in reading order (top to bottom, then left to right).
    QStringList texts(int page) const;
    QStringList allTexts() const;

    // Paints page `index` into `target` (device coordinates of the painter).
    void paintPage(int index, QPainter &painter, const QRectF &target) const;

    // Writes every page; false with *error on failure (no exception).
    bool writePdf(const QString &path, QString *error = nullptr) const;
    // Prints the pages of the printer's range (all when none is chosen); false when the
    // printer could not be opened.
    bool print(QPrinter &printer) const;

private:
    friend class ReportLayouter;
    class TextPainter;
    void paintPage(int index, QPainter &painter, const QRectF &target, TextPainter &text) const;

    QPageLayout m_layout;
    QSizeF m_pageSize;
    QString m_title;
    QList<ReportPage> m_pages;
    struct FontInfo
    {
        QFont font;
        double ascent = 0;   // mm
    };
    QVector<FontInfo> m_fonts;
    QVector<QImage> m_images;
};
