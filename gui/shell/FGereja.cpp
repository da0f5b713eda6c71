/*
 * Edits the church's name and address. activate loads them with ChurchInfo::read and announces the
 * name through churchNameChanged. setup saves both fields through Setup::saveChurch and then calls
 * activate again, so the fields and any listener of the signal see the stored values.
 */
#include "gui/shell/FGereja.h"

#include "core/DataModule.h"
#include "core/shell/Setup.h"
#include "gui/Action.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

FGereja::FGereja(QWidget *parent) : FormWindow(parent)
{
    setObjectName(QStringLiteral("FGereja"));
    setWindowTitle(QStringLiteral("Setup Gereja"));

    m_name = new UpperLineEdit;
    m_name->setObjectName(QStringLiteral("NamaGereja"));
    // Each field is tied to its column of gereja through limitToColumn: nama_gereja for the name
    // and alamat for the address.
    limitToColumn(m_name, QStringLiteral("gereja"), QStringLiteral("nama_gereja"));
    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("Alamat"));
    limitToColumn(m_address, QStringLiteral("gereja"), QStringLiteral("alamat"));

    auto *form = new QFormLayout;
    addFieldRow(form, QStringLiteral("Nama Gereja"), m_name);
    addFieldRow(form, QStringLiteral("Alamat"), m_address);
    QHBoxLayout *buttons = buttonRow({{QStringLiteral("Setup"), [this] { setup(); }},
                                      {QStringLiteral("Close"), [this] { close(); }}});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(480, 130);
    // The two fields are watched for edits; markClean in activate resets that state once the
    // stored values are loaded.
    guardChanges({m_name, m_address});
}

void FGereja::activate()
{
    Action::run([this] {
        const ChurchInfo church = ChurchInfo::read(DM());
        m_name->setText(church.name);
        m_address->setText(church.address);
        // Focus goes to the name with its text selected, so typing replaces it straight away.
        m_name->setFocus();
        m_name->selectAll();
        // Called after the setText calls, so loading the stored values does not count as an edit.
        markClean();
        // Emitted on every activation, including the one after a save, so the main window's label
        // follows the stored name.
        emit churchNameChanged(church.name);
    });
}

void FGereja::setup()
{
    // The flag is true when the save created the row and false when it updated one; it picks the
    // message below.
    const bool created = Setup::saveChurch(DM(), m_name->text(), m_address->text());
    MessageBox::information(created ? QStringLiteral("Data Gereja sudah berhasil di-input")
                                    : QStringLiteral("Data Gereja sudah berhasil di-update"));
    activate();
}
