#pragma once

#include "gui/FormWindow.h"

class DateField;
class PhotoPanel;
class Query;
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

    // A family chosen in the search window: `row` is its current row, `photo` its foto.
    void showFamily(const Query &row, const QByteArray &photo);

protected:
    void activate() override;

private:
    void resetForm();
    void save();
    void openDetail();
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
