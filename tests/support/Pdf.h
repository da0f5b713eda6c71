// Printouts read back as a user gets them: "Export PDF" pressed in the open preview, the
// file read with pdftotext.
#pragma once

#include "gui/FileDialog.h"
#include "gui/reports/ReportForm.h"
#include "support/Boxes.h"
#include "support/Gui.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace Pdf {

// Where a test's exported PDFs go: a temporary folder, or the folder named by
// TARVIK_REPORTS_OUT, to look at them afterwards. Each file is numbered in turn.
class Exports
{
public:
    QString file(const QString &name) { return m_dir.filePath(QStringLiteral("%1-%2").arg(name).arg(++m_count)); }

private:
    QTemporaryDir m_temp;
    QDir m_dir{qEnvironmentVariableIsEmpty("TARVIK_REPORTS_OUT") ? m_temp.path() : qEnvironmentVariable("TARVIK_REPORTS_OUT")};
    int m_count = 0;
};

inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    return p.waitForFinished(60000) ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// pdftotext -layout, every line with its runs of blanks made single
inline QStringList pdfLines(const QString &path)
{
    QStringList lines;
    for (const QString &line : pdfText(path).split(QLatin1Char('\n')))
        if (!line.simplified().isEmpty())
            lines << line.simplified();
    return lines;
}

inline int pdfPages(const QString &path)
{
    return int(pdfText(path).count(QChar('\f')));   // a form feed ends every page
}

inline QString lineWith(const QStringList &lines, const QString &text)
{
    for (const QString &line : lines)
        if (line.contains(text))
            return line;
    return QString();
}

// Presses "Export PDF" in the open preview of `form`, answers the file dialog with `file`
// (".pdf" is added) and expects the box naming the file; the PDF's lines, or one line
// saying what went wrong.
inline QStringList exportFromPreview(ReportForm *form, const QString &file, QString *path = nullptr)
{
    QString caption;
    FileDialog::setHandler([&](FileDialog::Mode mode, const QString &c, const QString &) {
        caption = c;
        return mode == FileDialog::Mode::Save ? file : QString();
    });
    Boxes told;   // the user learns where the file went
    told.information(QStringLiteral("Laporan berhasil disimpan sebagai PDF:\n")
                     + QDir::toNativeSeparators(QFileInfo(file + QStringLiteral(".pdf")).absoluteFilePath()));
    const bool pressed = Gui::click(form, QStringLiteral("btnExportPdf"));
    FileDialog::setHandler({});
    if (!pressed)
        return {QStringLiteral("\"Export PDF\" not pressed")};
    if (caption != QStringLiteral("Export PDF"))
        return {QStringLiteral("no save dialog")};
    if (!told.allShown())
        return {QStringLiteral("no box naming the file: ") + told.pendingText()};
    if (path)
        *path = file + QStringLiteral(".pdf");
    return pdfLines(file + QStringLiteral(".pdf"));
}

}
