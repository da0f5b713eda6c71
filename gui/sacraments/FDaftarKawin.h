#pragma once

#include "gui/sacraments/RegisterForm.h"

class PhotoPanel;
class QTabWidget;

// Pendaftaran Perkawinan: a request for a church wedding blessing. The groom and the
// bride, each side's parents or guardian, two witnesses, the civil registration, the
// blessing and the preparation, and a photo of the couple. Nothing is written back into
// the member register.
class FDaftarKawin : public RegisterForm
{
    Q_OBJECT
public:
    explicit FDaftarKawin(QWidget *parent = nullptr);

    static inline const QString kParents = QStringLiteral("Orang Tua");
    static inline const QString kGuardian = QStringLiteral("Wali");

protected:
    void resetFields() override;
    void statusChosen(int side) override;
    void requestLoading(const Query &row) override;
    void requestShown(const Query &row) override;
    void completeRequest(Sacraments::Request &request) const override;

private:
    // One side's "Orang Tua"/"Wali": the parents as the side's status says, the guardian
    // locked; or both parents' numbers "Wali", their inputs locked, the guardian open.
    void applyParents(int family);
    QWidget *coupleTab(int side, const QString &suffix);
    QWidget *parentsGroup(int family, const QString &title, const QString &fatherName);

    struct Family
    {
        int side;                 // the parents' status side
        QString suffix;           // pria, wanita
        RadioChoice *mode;        // "Orang Tua"/"Wali"
        QStringList guardian;     // nama_wali_<suffix>, place and date
    };
    QList<Family> m_families;
    PhotoPanel *m_photo;
    QTabWidget *m_tabs;
};
