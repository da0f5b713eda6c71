#pragma once

#include "core/registry/Register.h"
#include "gui/FormWindow.h"

class DateField;
class PhotoPanel;
class QComboBox;
class QLineEdit;
class QPushButton;

// File >> Warga Jemaat: creates and changes families, and leads to their members.
// The NIK field tells the state: "[Auto]" for a new family, a number for one chosen in
// the search window.
class FWargaJemaat : public FormWindow
{
    Q_OBJECT
public:
    explicit FWargaJemaat(QWidget *parent = nullptr);

    // A family chosen in the search window.
    void showFamily(const Register::Family &family);

protected:
    void activate() override;

private:
    void resetForm();
    Register::Family family() const;
    void save();
    void openDetail();
    void openHistory();
    void openSearch();
    void printBlankForm();

    QLineEdit *m_nik;
    QLineEdit *m_name;
    QComboBox *m_title;
    QLineEdit *m_address;
    DateField *m_registered;
    QComboBox *m_sector;
    PhotoPanel *m_photo;
};
