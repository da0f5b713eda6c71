#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"

class DigitLineEdit;
class PhotoBox;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QRandomGenerator;
class QueryGrid;

// File >> Majelis >> Group Majelis: the serving council members' service groups. A member
// is placed by hand (picked, given a group), or the whole division is drawn at random
// over the number of groups set in the setup panel.
class FGroupMajelis : public FormWindow
{
    Q_OBJECT
public:
    explicit FGroupMajelis(QWidget *parent = nullptr);

    // The number of groups of a drawing: kept for the program run only, 0 until set.
    static int groupCount() { return s_groupCount; }
    // A new program run (tests start one): the next drawing asks for the count again.
    static void forgetGroupCount() { s_groupCount = 0; }
    // The drawing's shuffle; nullptr takes QRandomGenerator::global().
    void setRandom(QRandomGenerator *random) { m_random = random; }

    static inline const QString kFailed = QStringLiteral("Proses Random Group Majelis gagal!");
    static inline const QString kKept = QStringLiteral("Pembagian Group Majelis yang lama tidak diubah.");

protected:
    void activate() override;

private:
    void reset();
    void showRows(const QString &filterLine = {}, const QString &parameter = {}, const QVariant &value = {});
    void fillGroups();
    void pickMember();
    void memberPicked(const Query &row);
    void rowChosen();
    void save();
    void remove();
    void clearAll();
    void chooseFilter();
    void search();
    void openSetup();
    void setupOk();
    void generate();

    QLineEdit *m_nimp;
    QLineEdit *m_office;
    QLineEdit *m_name;
    QLineEdit *m_sector;
    QLineEdit *m_age;
    QLineEdit *m_sex;
    DigitLineEdit *m_group;
    PhotoBox *m_photo;
    QRadioButton *m_byGroup;
    QRadioButton *m_byName;
    QButtonGroup *m_filters;
    QComboBox *m_groups;
    QLineEdit *m_nameFilter;
    QueryGrid *m_grid;
    QProgressBar *m_gauge;
    QGroupBox *m_setup;
    QLineEdit *m_count;
    QRandomGenerator *m_random = nullptr;
    Query m_rows;   // the grid

    static inline int s_groupCount = 0;
};
