/*
 * Turns a failed statement's server text and error number into the sentence the error box shows.
 * forUser(text, code) uses the trimmed native code, or else a one-to-four digit number in
 * parentheses at the end of the text. It hands both to sentence, which tests disk full first (by
 * code set or by wording), then lost connection, then single codes that name a column, a duplicate
 * entry or a referencing record. When sentence finds nothing, the server text comes back
 * unchanged. The DbError overload passes a Refusal's text straight through.
 */
#include "gui/ServerErrors.h"

#include "core/DbError.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Membership alone picks the lost-connection sentence; the text is not looked at for these codes.
const QSet<QString> kConnectionLost = {"1053", "1927", "2002", "2003", "2005", "2006", "2013", "2055", "4031"};
// A code outside this set can still count as disk full when its wording matches saysDiskFull.
const QSet<QString> kDiskFull = {"1021", "1114"};

// errno 28 (ENOSPC) as the server words it under whatever code it reports
bool saysDiskFull(const QString &text)
{
    // Static, so the pattern is compiled once. The \b after 28 keeps "errno: 280" from matching
    // while "errno: 28)" still does.
    static const QRegularExpression rx(
        QStringLiteral("no space left|disk full|disk is full|ENOSPC|errcode: 28\\b|errno: 28\\b|error 28\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return rx.match(text).hasMatch();
}

// The first '...' after `lead` in the server's text ("column 'nama_dpn'").
QString quoted(const QString &text, const QString &lead)
{
    // Built on each call because lead varies. With lead "entry" and text "... entry 'X1' for ..."
    // captured(1) is X1. With no match the capture is empty, which callers take as "no name
    // found".
    const QRegularExpression rx(lead + QStringLiteral("\\s*'([^']*)'"), QRegularExpression::CaseInsensitiveOption);
    return rx.match(text).captured(1);
}

// Returns an empty string when no case applies. Order matters: disk full is tested first, so a
// full disk reported under a lost-connection code still gets the disk sentence.
QString sentence(const QString &text, const QString &code)
{
    if (kDiskFull.contains(code) || saysDiskFull(text))
        return QStringLiteral("Maaf...Ruang disk server penuh. Data tidak dapat disimpan; hubungi pengelola server.");
    if (kConnectionLost.contains(code))
        return QStringLiteral("Maaf...Koneksi ke server database terputus. Periksa jaringan dan server database, "
                              "lalu ulangi.");
    // Codes 1406 and 1264 name the column when the text quotes one, and fall back to a general
    // sentence otherwise.
    if (code == QLatin1String("1406")) {
        const QString column = quoted(text, QStringLiteral("column"));
        return column.isEmpty() ? QStringLiteral("Maaf...Isian terlalu panjang untuk disimpan.")
                                : QStringLiteral("Maaf...Isian kolom \"%1\" terlalu panjang untuk disimpan.").arg(column);
    }
    if (code == QLatin1String("1264")) {
        const QString column = quoted(text, QStringLiteral("column"));
        return column.isEmpty() ? QStringLiteral("Maaf...Angka terlalu besar untuk disimpan.")
                                : QStringLiteral("Maaf...Angka di kolom \"%1\" terlalu besar untuk disimpan.").arg(column);
    }
    // Both codes share one sentence, naming the quoted entry when there is one.
    if (code == QLatin1String("1062") || code == QLatin1String("1586")) {
        const QString entry = quoted(text, QStringLiteral("entry"));
        return entry.isEmpty() ? QStringLiteral("Maaf...Data tersebut sudah ada, tidak dapat disimpan lagi.")
                               : QStringLiteral("Maaf...Data \"%1\" sudah ada, tidak dapat disimpan lagi.").arg(entry);
    }
    if (code == QLatin1String("1451") || code == QLatin1String("1217"))
        return QStringLiteral("Maaf...Data ini masih dipakai oleh data lain, sehingga tidak dapat dihapus atau diubah.");
    if (code == QLatin1String("1452") || code == QLatin1String("1216"))
        return QStringLiteral("Maaf...Data yang dirujuk tidak ada (mungkin sudah dihapus), sehingga data ini tidak "
                              "dapat disimpan.");
    return {};
}

}

namespace ServerErrors {

QString forUser(const QString &serverText, const QString &nativeCode)
{
    // Trimmed, so a code padded with blanks still matches the sets.
    QString code = nativeCode.trimmed();
    if (code.isEmpty()) {
        // a connect that failed reports the server's text with its number at the end
        static const QRegularExpression trailing(QStringLiteral("\\((\\d{1,4})\\)\\s*$"));
        code = trailing.match(serverText).captured(1);
    }
    const QString text = sentence(serverText, code);
    if (text.isEmpty())
        return serverText;
    return text + QStringLiteral("\n\nKeterangan server: ") + serverText;
}

QString forUser(const DbError &error)
{
    // dynamic_cast on a pointer yields null for anything that is not a Refusal, so only refusals
    // skip the mapping.
    if (dynamic_cast<const Refusal *>(&error))
        return error.text();   // already the user's words
    return forUser(error.text(), error.nativeCode());
}

}
