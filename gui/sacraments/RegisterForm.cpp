/*
 * Builds a sacrament register's entry window from a RegisterSetup, registering each input in the
 * FieldMap under its column. Each side gets an Internal/Eksternal choice, and each person on it
 * gets a display-only number with a pick button. Choosing a status runs applyStatus, which locks
 * and clears or opens that side's inputs; the window is then told through statusChosen.
 * loadRequest applies the statuses before the row's values are shown. save stores the request and
 * starts a single-shot timer that resets the form, keeping a wait cursor until the reset.
 */
#include "gui/sacraments/RegisterForm.h"

#include "core/Clock.h"
#include "core/DataModule.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/registry/FCariNIJ.h"
#include "gui/history/FRiwayat.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTimeEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Shared by every RegisterForm and read only when save starts the timer, so a change does not
// affect a timer already running.
int g_resetDelayMs = 3000;

}

RegisterForm::RegisterForm(RegisterSetup setup, QWidget *parent)
    : FormWindow(parent), m_setup(std::move(setup)), m_number(new QLineEdit(this)),
      m_validation(new RadioChoice({Sacraments::kDone, Sacraments::kCancelled}, this)), m_resetTimer(new QTimer(this))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    m_number->setObjectName(QStringLiteral("no_reg"));
    m_number->setText(Sacraments::kAuto);
    setDisplayOnly(m_number);
    m_fields.add(QStringLiteral("validasi"), m_validation);

    // m_status is appended in side order, so m_status[side] and statusChoice(side) match the index
    // into m_setup.sides.
    for (int side = 0; side < m_setup.sides.size(); ++side) {
        const RegisterSide &s = m_setup.sides[side];
        auto *status = new RadioChoice({Sacraments::kInternal, Sacraments::kExternal}, this);
        m_fields.add(s.status, status, Sacraments::kInternal);
        m_status << status;
        connect(status, &RadioChoice::chosen, this, [this, side](const QString &caption) {
            Action::run([&] {
                applyStatus(side, caption);
                // statusChosen runs only for a user's choice; resetForm and loadRequest call
                // applyStatus directly and skip this hook.
                statusChosen(side);
            });
        });
        for (int person = 0; person < s.people.size(); ++person) {
            // The number column keys both the FieldMap and m_pickButtons; QHash::insert replaces,
            // so two persons with the same column would leave only the later button reachable.
            const QString column = s.people[person].number;
            auto *number = new QLineEdit(this);
            setDisplayOnly(number);
            m_fields.add(column, number, Sacraments::kInternal);
            QPushButton *button = pickButton(QStringLiteral("pick_") + column, this);
            m_pickButtons.insert(column, button);
            connect(button, &QPushButton::clicked, this, Action::guarded([this, side, person] { pick(side, person); }));
        }
    }

    m_resetTimer->setSingleShot(true);
    // The timeout restores the cursor that save overrode, pairing the two calls once per save.
    connect(m_resetTimer, &QTimer::timeout, this, [this] {
        Action::run([this] { resetForm(); });
        QApplication::restoreOverrideCursor();
    });
}

void RegisterForm::setResetDelay(int ms)
{
    g_resetDelayMs = ms;
}

bool RegisterForm::resetPending() const
{
    return m_resetTimer->isActive();
}

QString RegisterForm::number() const
{
    return m_number->text();
}

// The number input and its button are put into a new layout, so this should be called once per
// person; a second call would move the same widgets.
QHBoxLayout *RegisterForm::numberRow(int side, int person)
{
    const QString column = m_setup.sides[side].people[person].number;
    auto *row = new QHBoxLayout;
    row->addWidget(m_fields.input(column), 1);
    row->addWidget(m_pickButtons.value(column));
    return row;
}

QPushButton *RegisterForm::pickButtonOf(int side, int person) const
{
    return m_pickButtons.value(m_setup.sides[side].people[person].number);
}

QHBoxLayout *RegisterForm::requestButtons()
{
    return buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                      {QStringLiteral("Cari"), [this] {
                           // Nothing opens when no window has that name.
                           if (FormWindow *window = Windows::byName(m_setup.searchWindow))
                               window->showModal();
                       }},
                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                      {QStringLiteral("Riwayat"), [this] {
                           // Before the first save the number text is still the auto marker, so
                           // the history is asked for that text.
                           FRiwayat::open(this, {m_setup.reg->table, QStringLiteral("no_reg"), {}}, m_setup.caption,
                                          m_number->text());
                       }},
                      {QStringLiteral("Close"), [this] { close(); }}});
}

QLineEdit *RegisterForm::textField(const QString &column, bool upper)
{
    QLineEdit *field = upper ? new UpperLineEdit(this) : new QLineEdit(this);
    m_fields.add(column, field);
    // Caps the typed length to the width of the column in the register's table.
    limitToColumn(field, m_setup.reg->table, column);
    return field;
}

QLineEdit *RegisterForm::digitField(const QString &column)
{
    auto *field = new DigitLineEdit(this);
    m_fields.add(column, field);
    limitToColumn(field, m_setup.reg->table, column);
    return field;
}

DateField *RegisterForm::dateField(const QString &column)
{
    auto *field = new DateField(this);
    m_fields.add(column, field);
    return field;
}

QTimeEdit *RegisterForm::timeField(const QString &column)
{
    auto *field = new QTimeEdit(this);
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    m_fields.add(column, field);
    return field;
}

QComboBox *RegisterForm::listField(const QString &column, const QStringList &entries)
{
    auto *list = new QComboBox(this);
    list->addItems(entries);
    m_fields.add(column, list);
    return list;
}

QCheckBox *RegisterForm::checkField(const QString &column, const QString &caption)
{
    auto *box = new QCheckBox(caption, this);
    m_fields.add(column, box);
    return box;
}

QHBoxLayout *RegisterForm::placeAndDate(const QString &place, const QString &date)
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_fields.input(place), 1);
    row->addWidget(m_fields.input(date));
    return row;
}

// The same five columns that scheduleFields creates, in the same order.
const QStringList &RegisterForm::scheduleColumns()
{
    static const QStringList columns = {"tgl_pengembalaan", "jam_pengembalaan", "tgl_pelaksanaan", "jam_pelaksanaan",
                                        "dilayani_oleh"};
    return columns;
}

// Must run before scheduleGroup, which looks these inputs up by column.
void RegisterForm::scheduleFields()
{
    dateField("tgl_pengembalaan");
    timeField("jam_pengembalaan");
    dateField("tgl_pelaksanaan");
    listField("jam_pelaksanaan", Sacraments::serviceTimes());
    textField("dilayani_oleh", true);
}

QGroupBox *RegisterForm::scheduleGroup()
{
    auto *schedule = new QGroupBox(QStringLiteral(" Pengembalaan && Pelaksanaan "), this);
    auto *form = new QFormLayout(schedule);
    // Each row has the date input, then a "Jam" label for the time input, then the stretching time
    // input; the form label's buddy is the date input.
    const auto dateAndTime = [this, form](const QString &label, const QString &date, const QString &time) {
        auto *row = new QHBoxLayout;
        row->addWidget(m_fields.input(date));
        row->addWidget(fieldLabel(QStringLiteral("Jam"), m_fields.input(time)));
        row->addWidget(m_fields.input(time), 1);
        addFieldRow(form, label, row, m_fields.input(date));
    };
    dateAndTime(QStringLiteral("Tgl.Pengembalaan"), "tgl_pengembalaan", "jam_pengembalaan");
    dateAndTime(QStringLiteral("Tgl.Pelaksanaan"), "tgl_pelaksanaan", "jam_pelaksanaan");
    addFieldRow(form, QStringLiteral("Dilayani Oleh Pdt."), m_fields.input("dilayani_oleh"));
    addFieldRow(form, QStringLiteral("Validasi Pelaksanaan"), m_validation);
    return schedule;
}

// The columns are kept in the order given, and checklistGroup lays the boxes out in that order;
// checklistGroup only shows columns added before it is called.
void RegisterForm::documentFields(const QList<QPair<QString, QString>> &documents)
{
    for (const auto &[column, caption] : documents) {
        checkField(column, caption);
        m_documents << column;
    }
}

QStringList RegisterForm::documentColumns() const
{
    return m_documents;
}

QGroupBox *RegisterForm::checklistGroup()
{
    auto *checklist = new QGroupBox(QStringLiteral(" Checklist Kelengkapan Dokumen "), this);
    auto *checks = new QVBoxLayout(checklist);
    for (const QString &column : std::as_const(m_documents))
        checks->addWidget(m_fields.input(column));
    return checklist;
}

void RegisterForm::activate()
{
    // Every activation resets the form, so any unsaved inputs are discarded.
    Action::run([this] { resetForm(); });
}

void RegisterForm::clearInputs(const QStringList &columns)
{
    // A DateField is set to today, and any other input, or a column with no input, gets an empty
    // string.
    for (const QString &column : columns)
        m_fields.setValue(column, qobject_cast<DateField *>(m_fields.input(column)) ? QVariant(Clock::today())
                                                                                     : QVariant(QString()));
}

void RegisterForm::openInputs(const QStringList &columns, bool open)
{
    // Columns without a registered input are skipped.
    for (const QString &column : columns)
        if (QWidget *input = m_fields.input(column))
            setInputEnabled(input, open);
}

void RegisterForm::setPerson(const PersonSlot &person, const QString &numberText, bool typed, bool pickable)
{
    // The number is set first, then both lists are cleared; only `fields` are opened or locked, so
    // the `keptOpen` inputs keep their state.
    m_fields.setValue(person.number, numberText);
    clearInputs(person.fields);
    clearInputs(person.keptOpen);
    openInputs(person.fields, typed);
    if (QPushButton *button = m_pickButtons.value(person.number))
        button->setEnabled(pickable);
}

void RegisterForm::applyStatus(int side, const QString &status)
{
    const RegisterSide &s = m_setup.sides[side];
    // For example, "Eksternal" writes the external text into each person's number, opens that
    // person's inputs and disables the pick button; any other status writes the internal text,
    // locks the inputs and enables the pick button.
    const bool external = status == Sacraments::kExternal;
    // Puts the radio in step when the status comes from a reset or a loaded row and not from a
    // click.
    m_status[side]->setValue(status);
    for (const PersonSlot &person : s.people)
        setPerson(person, external ? Sacraments::kExternal : Sacraments::kInternal, external, !external);
    // The external-only inputs are cleared in both cases but opened only for an external status.
    clearInputs(s.externalOnly);
    openInputs(s.externalOnly, external);
}

void RegisterForm::resetForm()
{
    // Stops a pending post-save reset so it cannot run a second time, and pops the wait cursor
    // that save pushed, which the timeout would otherwise have popped.
    if (m_resetTimer->isActive()) {
        m_resetTimer->stop();
        QApplication::restoreOverrideCursor();
    }
    m_number->setText(Sacraments::kAuto);
    // The FieldMap reset comes first and applyStatus then re-locks the people; the window's
    // resetFields runs after both, and markClean runs last so the hook's changes do not mark the
    // form as edited.
    m_fields.reset();
    for (int side = 0; side < m_setup.sides.size(); ++side)
        applyStatus(side, Sacraments::kInternal);
    resetFields();
    markClean();
}

// The status first: it opens or locks the people's inputs before they are filled.
void RegisterForm::loadRequest(const Query &row)
{
    m_number->setText(row.str(QStringLiteral("no_reg")));
    // Any stored status other than exactly the external text is treated as internal.
    for (int side = 0; side < m_setup.sides.size(); ++side)
        applyStatus(side, row.str(m_setup.sides[side].status) == Sacraments::kExternal ? Sacraments::kExternal
                                                                                        : Sacraments::kInternal);
    // requestLoading sees the row before m_fields.show, so the window's modes open or lock inputs
    // before the values arrive.
    requestLoading(row);
    m_fields.show(row);
    requestShown(row);
    markClean();
}

void RegisterForm::pick(int side, int index)
{
    // A copy of the slot, captured by value in both lambdas, so they do not refer into m_setup.
    const PersonSlot person = m_setup.sides[side].people[index];
    PickMode mode;
    mode.statement = person.statement;
    mode.fill = [this, person](const Query &row) {
        // The person's number comes from the picked row's "nij"; then each `fill` input takes its
        // mapped column and each `constants` input takes its fixed text.
        m_fields.setValue(person.number, row.str(QStringLiteral("nij")));
        for (auto it = person.fill.cbegin(); it != person.fill.cend(); ++it)
            m_fields.setValue(it.key(), row.value(it.value()));
        for (auto it = person.constants.cbegin(); it != person.constants.cend(); ++it)
            m_fields.setValue(it.key(), it.value());
        return true;
    };
    // nobody listed: the person is cleared, as picked from the register still
    mode.fillEmpty = [this, person] {
        setPerson(person, Sacraments::kInternal, false, true);
        return true;
    };
    // The picker is limited by the person's filter and uses the slot's statement.
    Windows::get<FCariNIJ>()->pick(mode, person.filter);
}

void RegisterForm::save()
{
    // The hook adds any values that are not input columns before the request is stored.
    Sacraments::Request request = m_fields.values();
    completeRequest(request);
    // The current number text is passed as it stands, which is the auto marker for a request that
    // has not been saved yet.
    const Sacraments::Saved saved = Sacraments::save(DM(), *m_setup.reg, number(), request);
    // The stored number replaces the marker, so a later save passes the real number; `created`
    // picks "input" or "ubah" for the message.
    m_number->setText(saved.number);
    requestSaved(saved);
    markClean();
    MessageBox::information(QStringLiteral("Data Pendaftaran %1 berhasil di-%2")
                                .arg(m_setup.reg->name, saved.created ? QStringLiteral("input") : QStringLiteral("ubah")));
    // The wait cursor stays until the timer fires or resetForm stops the timer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_resetTimer->start(g_resetDelayMs);
}
