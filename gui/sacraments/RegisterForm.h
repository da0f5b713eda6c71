#pragma once

#include "core/registry/LivingNames.h"
#include "core/sacraments/Registers.h"
#include "gui/FieldMap.h"
#include "gui/FormWindow.h"

#include <QHash>
#include <QStringList>

class QHBoxLayout;
class QLineEdit;
class QPushButton;
class Query;
class RadioChoice;

// A person of a request (the child, a parent, the groom...): picked from the member
// register with its "..." button, or typed by hand for a request from another church.
struct PersonSlot
{
    QString number;                    // the member-number column, e.g. nij_ayah
    QStringList fields;                // the person's inputs: locked while picked from the register
    QStringList keptOpen;              // cleared with the person, but always open for typing
    QStringList statement;             // the picker's select lines (the columns `fill` reads)
    MemberFilter filter;               // whom the picker lists besides living members
    QHash<QString, QString> fill;      // input ← the picked row's column
    QHash<QString, QString> constants; // input ← a text, on a pick ("Kristen Protestan")
};

// The people whose "Status Gereja" (Internal: from the register; Eksternal: typed) one
// radio choice decides, and the inputs that only an external request fills.
struct RegisterSide
{
    QString status;                    // the status column, e.g. internal_eksternal
    QList<PersonSlot> people;
    QStringList externalOnly;          // open and filled only for "Eksternal"
};

struct RegisterSetup
{
    const Sacraments::Register *reg = nullptr;
    QString name;                      // object name
    QString caption;
    QString searchWindow;              // opened by "Cari"
    QList<RegisterSide> sides;
};

// The skeleton of the sacrament register windows: the registration number ("[Auto]" until
// the first save), the inputs by column (FieldMap), the people picked from the member
// register or typed for another church, "Validasi Pelaksanaan", the save, and the reset 3
// seconds after it. A window adds its other inputs and its layout, and what its request
// needs beyond its inputs.
class RegisterForm : public FormWindow
{
    Q_OBJECT
public:
    RegisterForm(RegisterSetup setup, QWidget *parent = nullptr);

    // A row of "select * from <table>" (the search window's), open: shown for correcting.
    void loadRequest(const Query &row);
    void resetForm();
    QString number() const;

    // The pause between a save and the reset that follows (3 s; tests shorten it).
    static void setResetDelay(int ms);
    bool resetPending() const;

protected:
    void activate() override;

    FieldMap &fields() { return m_fields; }
    const RegisterSetup &setup() const { return m_setup; }
    QLineEdit *numberField() const { return m_number; }
    // The side's "Internal"/"Eksternal" choice, made and placed by the window.
    RadioChoice *statusChoice(int side) const { return m_status.value(side); }
    // "Sudah"/"Batal".
    RadioChoice *validationChoice() const { return m_validation; }
    // The person's number with its "..." beside it, to place in a form row.
    QHBoxLayout *numberRow(int side, int person);
    QPushButton *pickButtonOf(int side, int person) const;
    // "Simpan", "Cari", "Reset Form", "Close".
    QHBoxLayout *requestButtons();

    // Inputs of the request's columns, registered by column (texts limited to the column's
    // width; names and officiants in upper case).
    QLineEdit *textField(const QString &column, bool upper = false);
    // Digits only (an age, a count): any other key is refused with a message (DigitLineEdit).
    QLineEdit *digitField(const QString &column);
    class DateField *dateField(const QString &column);
    class QTimeEdit *timeField(const QString &column);
    class QComboBox *listField(const QString &column, const QStringList &entries);
    class QCheckBox *checkField(const QString &column, const QString &caption);
    // A place and a date side by side ("Tempat/Tgl.Lahir").
    QHBoxLayout *placeAndDate(const QString &place, const QString &date);

    // The preparation meeting, the service at one of the service times and its officiant,
    // as the baptism and the catechism registers keep them: the inputs (in Tab order) and
    // their group " Pengembalaan && Pelaksanaan " with "Validasi Pelaksanaan".
    static const QStringList &scheduleColumns();
    void scheduleFields();
    class QGroupBox *scheduleGroup();
    // The documents handed in, a check box each (column, caption), and their group.
    void documentFields(const QList<QPair<QString, QString>> &documents);
    QStringList documentColumns() const;
    class QGroupBox *checklistGroup();

    // Inputs emptied (dates today); opened for typing (white) or locked (grey).
    void clearInputs(const QStringList &columns);
    void openInputs(const QStringList &columns, bool open);
    // A person's inputs emptied (dates today) and its number set to `numberText`: open
    // for typing or locked for a pick, its "..." usable or not.
    void setPerson(const PersonSlot &person, const QString &numberText, bool typed, bool pickable);
    // A side as its status says: every person from the register or typed.
    void applyStatus(int side, const QString &status);

    // The window's own reset steps, after the skeleton's.
    virtual void resetFields() {}
    // After the user chose a side's status (the skeleton has applied it).
    virtual void statusChosen(int side) { Q_UNUSED(side); }
    // A loaded row, its statuses applied but its values not shown yet: the window sets
    // its own modes the row decides (they open or lock inputs, so they come before).
    virtual void requestLoading(const Query &row) { Q_UNUSED(row); }
    // After a loaded row was shown.
    virtual void requestShown(const Query &row) { Q_UNUSED(row); }
    // The request as the inputs hold it; a window adds what is not an input's column.
    virtual void completeRequest(Sacraments::Request &request) const { Q_UNUSED(request); }
    // After a save, before the message (e.g. the number's barcode).
    virtual void requestSaved(const Sacraments::Saved &saved) { Q_UNUSED(saved); }

private:
    void pick(int side, int person);
    void save();

    RegisterSetup m_setup;
    FieldMap m_fields;
    QLineEdit *m_number;
    QList<RadioChoice *> m_status;
    RadioChoice *m_validation;
    QHash<QString, QPushButton *> m_pickButtons;   // by number column
    QStringList m_documents;
    class QTimer *m_resetTimer;
};
