#pragma once

#include "core/registry/LivingNames.h"
#include "gui/PickDialog.h"

#include <memory>

class QLineEdit;

// #Cari NIJ: picks a living member by part of the composed name. The list comes from the
// living names this workstation keeps in memory (a keystroke asks the server nothing but,
// every few seconds, what changed); "Pilih" reads the picked member with the mode's
// statement. Each caller hands its mode to pick(): the statement is its select lines only
// (e.g. "select nij,nama_gabung,alamat from detail_kk"), the filter says which members it
// lists beyond the living ones.
class FCariNIJ : public PickDialog
{
    Q_OBJECT
public:
    explicit FCariNIJ(QWidget *parent = nullptr);
    ~FCariNIJ() override;

    static constexpr int kRowLimit = 500;
    // How old the list may be at a keystroke.
    static constexpr std::chrono::milliseconds kRefreshInterval{2000};

    bool pick(const PickMode &mode, const MemberFilter &filter = {});

    // Any living member: "Pilih" hands over the member's number and name, or two empty
    // texts when the list is empty.
    static PickMode anyMember(std::function<void(const QString &nij, const QString &name)> fill,
                              const QString &placeholder = QStringLiteral("[Ketik Nama Jemaat Disini]"));
    // The same, written into a number and a name field.
    static PickMode anyMember(QLineEdit *number, QLineEdit *name,
                              const QString &placeholder = QStringLiteral("[Ketik Nama Jemaat Disini]"));

protected:
    void list(Query &rows, const PickMode &mode, const QString &text) override;
    const Query *chosenRow(const Query &listed, const PickMode &mode) override;

private:
    LivingNames &names();

    std::unique_ptr<LivingNames> m_names;
    MemberFilter m_filter;
    Query m_chosen;
};
