/*
 * Backs each service record window: a display-only code that reads Services::kAuto until the first
 * save, the inputs by column, and a StagedEntry over the kind's lines table. setCode stages the
 * lines stored under a code. resetForm and loadRecord both set the code, then refresh the lines
 * panel and mark the window clean. save builds the record from the inputs plus completeRecord and
 * stores it with the staged lines. It then reports whether the record was created or changed and
 * returns to a new record.
 */
#include "gui/worship/ServiceForm.h"

#include "core/DataModule.h"
#include "core/DbError.h"
#include "core/Query.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/Windows.h"
#include "gui/MessageBox.h"
#include "gui/worship/DutyPanel.h"
#include "gui/history/FRiwayat.h"

#include <QLineEdit>

// m_staged is built from m_setup because `setup` has already been moved from; m_setup is declared
// before m_staged, so it is ready by then.
ServiceForm::ServiceForm(ServiceSetup setup, QWidget *parent)
    : FormWindow(parent), m_setup(std::move(setup)), m_code(new QLineEdit(this)), m_staged(m_setup.kind->lines)
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    m_code->setObjectName(QStringLiteral("kode"));
    m_code->setText(Services::kAuto);
    setDisplayOnly(m_code);
}

DutyPanel *ServiceForm::dutyPanel(int slotCount, bool removeByDoubleClick)
{
    // Built on the first call only; later calls return the same panel and ignore their arguments.
    if (!m_duty) {
        m_duty = new DutyPanel(*m_setup.kind, slotCount, removeByDoubleClick, this);
        setLinesPanel(m_duty);
    }
    return m_duty;
}

QString ServiceForm::code() const
{
    return m_code->text();
}

void ServiceForm::activate()
{
    Action::run([this] { resetForm(); });
}

// A new code stages the lines stored under it: none for "[Auto]".
void ServiceForm::setCode(const QString &code)
{
    m_code->setText(code);
    m_staged.restage([&] { return Services::stageStored(DM(), *m_setup.kind, code); });
}

void ServiceForm::resetForm()
{
    // The lines are dropped unless this is a new record, the kind keeps new lines and the
    // staging's serial is not negative. For example, a Sunday record still at "[Auto]" keeps its
    // staged lines, while a PELKAT reset always empties them.
    if (code() != Services::kAuto || !m_setup.keepNewLines || m_staged.staging().serial < 0)
        setCode(Services::kAuto);
    resetFields();
    if (m_lines) {
        m_lines->reset();
        m_lines->showStaged();
    }
    markClean();
}

void ServiceForm::loadRecord(const Query &row)
{
    setCode(row.str(QStringLiteral("kode")));
    m_fields.show(row);
    recordShown(row);
    // The panel's entry is emptied and its list redrawn from the lines just staged for the loaded
    // code.
    if (m_lines) {
        m_lines->reset();
        m_lines->showStaged();
    }
    markClean();
}

void ServiceForm::save()
{
    Services::Record record;
    record.code = code();
    record.columns = m_fields.values();
    completeRecord(record);
    const Services::Saved saved = m_staged.save(
        [&](const Services::Staging &staging) {
            // Without a lines panel, the lines are saved in the order they were entered.
            return Services::save(DM(), *m_setup.kind, record, staging,
                                  m_lines ? m_lines->order() : Services::LineOrder::Entered);
        },
        [this] {
            if (m_lines)
                m_lines->showStaged();
        });
    MessageBox::information(QStringLiteral("Data %1 berhasil di-%2")
                                .arg(m_setup.kind->name, saved.created ? QStringLiteral("input") : QStringLiteral("ubah")));
    // Setting "[Auto]" first stages no lines, so the following reset cannot keep the saved lines
    // as a new record's, even when keepNewLines is set.
    setCode(Services::kAuto);
    resetForm();
}

QHBoxLayout *ServiceForm::recordButtons(const QString &searchWindow)
{
    return buttonRow({{QStringLiteral("Simpan"), [this] { save(); }},
                      {QStringLiteral("Cari"), [searchWindow] {
                           // A search window name that resolves to nothing leaves "Cari" without
                           // effect.
                           if (FormWindow *window = Windows::byName(searchWindow))
                               window->showModal();
                       }},
                      {QStringLiteral("Reset Form"), [this] { resetForm(); }},
                      {QStringLiteral("Riwayat"), [this] {
                           const Services::Kind &kind = *m_setup.kind;
                           FRiwayat::open(this, {kind.table, QStringLiteral("kode"), {kind.lines}}, kind.name, code());
                       }},
                      {QStringLiteral("Close"), [this] { close(); }}});
}
