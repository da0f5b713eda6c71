#pragma once

#include "core/Query.h"
#include "gui/FormWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QueryGrid;

// "Master >> Tema Tahunan": the annual themes; at most one is active and shows in the
// main window's header.
class FTemaTahunan : public FormWindow
{
    Q_OBJECT
public:
    explicit FTemaTahunan(QWidget *parent = nullptr);

signals:
    // The header's theme text: the theme just activated, or empty when the active theme
    // was deleted or deactivated.
    void activeThemeChanged(const QString &theme);

protected:
    void activate() override;

private:
    void reset();
    void showAll();
    void fillPeriods();
    void choosePeriodFilter();
    void chooseThemeFilter();
    void search();
    void takeRow();
    void save();
    void remove();

    QLineEdit *m_from;
    QLineEdit *m_to;
    QLineEdit *m_theme;
    QCheckBox *m_active;
    QRadioButton *m_byPeriod;
    QRadioButton *m_byTheme;
    QButtonGroup *m_choices;
    QComboBox *m_periods;
    QLineEdit *m_themeFilter;
    QueryGrid *m_grid;
    Query m_themes;   // the grid
};
