/*
 * Writes a query's rows to an .xlsx workbook and opens it, by one of two paths chosen by a yes/no
 * question. Yes goes through sessionFolder, a free numbered name from unusedPath, save and show.
 * No asks for a path proposed in Documents, confirms any overwrite, then saves and shows. A
 * proposed name passes through fileNameOf and withSuffix, while a typed path only gets withSuffix.
 * save reports its own failure, so callers simply stop on false.
 */
#include "gui/SpreadsheetExport.h"

#include "core/Spreadsheet.h"
#include "gui/Action.h"
#include "gui/DesktopOpener.h"
#include "gui/InputBox.h"
#include "gui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QString kSuffix = QStringLiteral(".xlsx");

QString withSuffix(const QString &name)
{
    // Case-insensitive, so "a.XLSX" stays as it is instead of becoming "a.XLSX.xlsx".
    return name.endsWith(kSuffix, Qt::CaseInsensitive) ? name : name + kSuffix;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// A proposed name may hold what no file name may ("1/3" in a date).
QString fileNameOf(QString name)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    // Each forbidden character and each control character below 32 becomes '_', so "1/3" becomes
    // "1_3".
    for (QChar &c : name)
        if (forbidden.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return name;
}

// `name` in `folder`, numbered when a workbook of the session already has it: that one may
// still be open in the spreadsheet program.
QString unusedPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    // Relies on name ending in the suffix, which withSuffix ensures; for "a.xlsx" base is "a".
    const QString base = name.left(name.size() - kSuffix.size());
    QString path = dir.filePath(name);
    // Tries "a (2).xlsx", then "a (3).xlsx" and so on, until no file exists at that path.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(kSuffix));
    return path;
}

bool save(const Query &result, const QString &path)
{
    try {
        // A std::exception from the writer becomes an error box and false; other exception types
        // pass on to the caller.
        Spreadsheet::write(path, result);
        return true;
    } catch (const std::exception &error) {
        Action::showError(error);
        return false;
    }
}

bool show(const QString &path)
{
    if (DesktopOpener::open(path))
        return true;
    // The workbook stays saved and only the opening failed; false keeps "Hasil Ditampilkan" from
    // appearing.
    MessageBox::warning(
        QStringLiteral("File %1 sudah disimpan, tetapi tidak ada program untuk membukanya.").arg(shown(path)));
    return false;
}

}

namespace SpreadsheetExport {

QString sessionFolder()
{
    // Static for the whole run. The folder is made on the first call, and again only if it has
    // vanished. It stays empty when making it failed, so the next call tries again.
    static QString folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        QTemporaryDir made(QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                               .filePath(QStringLiteral("tarvik-export-XXXXXX")));
        // Without this, the QTemporaryDir destructor at the end of the block would delete the
        // folder just made.
        made.setAutoRemove(false);
        folder = made.isValid() ? made.path() : QString();
    }
    return folder;
}

void exportQuery(const Query &result, const QString &question, const QString &proposedName)
{
    if (MessageBox::confirm(question)) {
        const QString folder = sessionFolder();
        if (folder.isEmpty()) {
            MessageBox::error(QStringLiteral("Maaf...Folder sementara untuk hasil export tidak dapat dibuat."));
            return;
        }
        const QString path = unusedPath(folder, withSuffix(fileNameOf(proposedName)));
        if (save(result, path) && show(path))
            MessageBox::information(QStringLiteral("Hasil Ditampilkan"));
        return;
    }

    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The Documents folder is created if missing, so the proposed path points into an existing
    // folder.
    QDir().mkpath(documents);
    const QString typed = InputBox::text(QApplication::activeWindow(), QStringLiteral("Nama File"),
                                         QStringLiteral("hasil export"),
                                         shown(QDir(documents).filePath(withSuffix(fileNameOf(proposedName)))));
    if (typed.isEmpty())
        return;
    // a bare name goes to the Documents folder, as proposed
    const QString path = QDir(documents).absoluteFilePath(withSuffix(QDir::fromNativeSeparators(typed)));
    if (QFileInfo::exists(path)
        && !MessageBox::confirm(QStringLiteral("File %1 sudah ada. Timpa?").arg(shown(path)), MessageBox::Answer::No))
        return;
    // Unlike the Yes path, no "Hasil Ditampilkan" box follows a successful open here.
    if (save(result, path))
        show(path);
}

}
