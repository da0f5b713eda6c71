#pragma once

#include "core/Query.h"
#include "core/dues/Dues.h"
#include "gui/FormWindow.h"
#include "gui/StagedEntry.h"

#include <optional>

class DateField;
class DigitLineEdit;
class QChart;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QueryGrid;

// File >> Pembayaran MPUK: dues taken from members on a numbered receipt (one line per
// member, a whole family at once), printed as "TANDA TERIMA", cancelled with a reason;
// beside it, per sector, how many living members there are and how many lines the chosen
// period's receipts cover.
class FMPAG : public FormWindow
{
    Q_OBJECT
public:
    explicit FMPAG(QWidget *parent = nullptr);

    // A row of the search window's list: its receipt shown for changing, its lines staged.
    void loadReceipt(const Query &row);
    void resetForm();
    QString number() const;

protected:
    void activate() override;

private:
    void setNumber(const QString &number);
    void showStaged();
    void pickMember();
    void addLine();
    void removeLine();
    void copyChosenLine();
    void setAmountEditable(bool editable);
    void save();
    void printReceipt();
    void annotate();
    void showChart();

    QLineEdit *m_number;
    QComboBox *m_period;
    DateField *m_paid;
    QLineEdit *m_total;
    QLineEdit *m_nij;
    QPushButton *m_pick;
    QLineEdit *m_name;
    DigitLineEdit *m_amount;
    QCheckBox *m_fixedAmount;
    QueryGrid *m_grid;
    QChart *m_chart;
    QLabel *m_status;

    Query m_lines;
    Query m_members;
    Query m_paidLines;
    StagedEntry m_staged{Dues::lines()};
    std::optional<QString> m_note;   // given in the note window since the receipt was shown
};
