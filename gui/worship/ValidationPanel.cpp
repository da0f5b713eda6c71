/*
 * Builds the " Validasi " group with two display-only fields: P1 bound to validasi_1 and P5 bound
 * to validasi_2. Each field is registered in the FieldMap and gets a pick button and a disabled
 * tristate check box. A pick button runs validate() for its own field. validate() refuses P1 while
 * P5 is empty and otherwise opens the member picker. The picker's callback asks the chosen
 * member's PIN and writes the member's nimp into the field only when the PIN is accepted. The
 * field's textChanged signal then updates its check box.
 */
#include "gui/worship/ValidationPanel.h"

#include "core/Query.h"
#include "gui/Action.h"
#include "gui/FieldMap.h"
#include "gui/Fields.h"
#include "gui/MessageBox.h"
#include "gui/Windows.h"
#include "gui/officers/FCariNIM.h"
#include "gui/worship/FValidasiIbadah.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

ValidationPanel::ValidationPanel(FieldMap &fields, QWidget *parent)
    : QGroupBox(QStringLiteral(" Validasi "), parent), m_p1(new QLineEdit(this)), m_p5(new QLineEdit(this))
{
    setObjectName(QStringLiteral("validationPanel"));
    auto *layout = new QGridLayout(this);
    int row = 0;
    for (const auto &[label, column, field] : {std::tuple{QStringLiteral("Validasi P1"), QStringLiteral("validasi_1"), m_p1},
                                               std::tuple{QStringLiteral("Validasi P5"), QStringLiteral("validasi_2"), m_p5}}) {
        fields.add(column, field);
        setDisplayOnly(field);
        auto *pick = pickButton(column + QStringLiteral("Pick"), this);
        auto *done = new QCheckBox(this);
        done->setObjectName(column + QStringLiteral("Done"));
        done->setEnabled(false);
        done->setTristate(true);
        layout->addWidget(fieldLabel(label, field), row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(pick, row, 2);
        layout->addWidget(done, row, 3);
        ++row;
        // The structured binding is copied into a plain variable for the lambda to capture, since
        // a structured binding cannot be captured before C++20.
        QLineEdit *target = field;
        connect(pick, &QPushButton::clicked, this, Action::guarded([this, target] { validate(target); }));
        // The box never becomes fully checked here: any text shows PartiallyChecked (grey), and an
        // empty field shows Unchecked.
        connect(field, &QLineEdit::textChanged, done,
                [done](const QString &text) { done->setCheckState(text.isEmpty() ? Qt::Unchecked : Qt::PartiallyChecked); });
    }
    layout->setColumnStretch(1, 1);
}

void ValidationPanel::validate(QLineEdit *field)
{
    // This enforces P5 before P1. Picking P1 while P5 is empty stops with a message, and P5 itself
    // has no such check.
    if (field == m_p1 && m_p5->text().isEmpty()) {
        MessageBox::error(QStringLiteral("Maaf...Yang Validasi terlebih dahulu adalah P5"));
        return;
    }
    // The picker stays open until the chosen member gives the right PIN, or is closed.
    Windows::get<FCariNIM>()->pick(FCariNIM::mode(FCariNIM::Columns::Service, [field](const Query &row) {
        const QString nimp = row.str(QStringLiteral("nimp"));
        const QString shown = row.str(QStringLiteral("pnt_dkn")) + QStringLiteral(". ") + row.str(QStringLiteral("nama_gabung"));
        // A refused PIN returns false and leaves the field unchanged. pnt_dkn and nama_gabung
        // serve only to name the member in the PIN prompt; only nimp is stored.
        if (!Windows::get<FValidasiIbadah>()->askPin(nimp, shown))
            return false;
        field->setText(nimp);
        return true;
    }));
}
