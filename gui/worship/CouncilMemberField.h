#pragma once

#include <QLineEdit>

class QPushButton;

// A council member serving at a house service (liturgist, PKT), picked among the serving
// council members. The record keeps the member's council number (NIMP); the field shows
// it bare, or as "[NIMP]" followed by the member's name. The number is held apart from
// the text, so what is stored never depends on how the name reads.
class CouncilMemberField : public QLineEdit
{
    Q_OBJECT
public:
    enum class Shown { Number, NumberAndName };

    CouncilMemberField(Shown shown, QWidget *parent = nullptr);

    QPushButton *pickButton() const { return m_pick; }

    QString nimp() const { return m_nimp; }
    // A stored number: its member's name is looked up when shown with it.
    void setNimp(const QString &nimp);
    void clearMember();

private:
    void pick();
    void show(const QString &nimp, const QString &name);

    Shown m_shown;
    QString m_nimp;
    QPushButton *m_pick;
};
