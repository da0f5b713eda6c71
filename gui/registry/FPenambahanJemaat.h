#pragma once

#include "core/registry/Register.h"
#include "gui/FormWindow.h"

#include <QHash>

class DateField;
class PhotoPanel;
class QComboBox;
class QLineEdit;
class QTimer;

// File >> Warga Jemaat >> Detail >> Penambahan: a new member of a family with its
// registration, or a change of a stored member. The NIJ field tells which: "[Auto]" for
// a new member. The detail window prepares the fields before showing it.
class FPenambahanJemaat : public FormWindow
{
    Q_OBJECT
public:
    explicit FPenambahanJemaat(QWidget *parent = nullptr);

    void prepareNew(const Register::Family &family);
    // `member`: the chosen row of the detail window's list, shown as stored, values that
    // no list offers included.
    void prepareChange(const Register::Family &family, const Register::Member &member);

protected:
    void activate() override;
    void hideEvent(QHideEvent *event) override;

private:
    QLineEdit *text(const QString &column) const { return m_texts.value(column); }
    DateField *date(const QString &column) const { return m_dates.value(column); }
    QComboBox *list(const QString &column) const { return m_lists.value(column); }

    void setFamily(const Register::Family &family);
    void sacramentChosen(const QString &sacrament);   // "baptis", "sidi" or "nikah"
    void statusChosen();
    void roleChosen();
    void showPlaceState(const QString &sacrament);
    void showDeathState();

    void save();
    bool savingAnyway(const Register::Member &m) const;
    Register::Member member() const;
    void printMember();
    void startCloseTimer();
    void stopCloseTimer();

    QLineEdit *m_nik;
    QLineEdit *m_head;
    QLineEdit *m_nij;
    QLineEdit *m_noReg;
    QLineEdit *m_regDate;
    QHash<QString, QLineEdit *> m_texts;
    QHash<QString, DateField *> m_dates;
    QHash<QString, QComboBox *> m_lists;
    PhotoPanel *m_photo;
    QTimer *m_closeTimer;
    bool m_busy = false;
    bool m_saved = false;   // the detail window's list shows it when this window goes
};
