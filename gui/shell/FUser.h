#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QueryGrid;

// Tools >> Pengguna >> Administrasi User: the program's users, their category and the
// flag that keeps a user name to one workstation.
class FUser : public FormWindow
{
    Q_OBJECT
public:
    explicit FUser(QWidget *parent = nullptr);

protected:
    void activate() override;

private:
    void reset();
    void showUsers(const QString &namePattern = {});
    void pick();
    void save();
    void remove();
    void search();

    QLineEdit *m_nama;
    QLineEdit *m_username;
    QLineEdit *m_password;
    QComboBox *m_kategori;
    QRadioButton *m_tidak;
    QRadioButton *m_ya;
    QLineEdit *m_cariNama;
    QueryGrid *m_grid;
    Query m_users;   // the grid
};
