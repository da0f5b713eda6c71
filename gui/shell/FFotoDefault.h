#pragma once

#include "core/shell/Setup.h"
#include "gui/FormWindow.h"

class PhotoBox;

// "Tools >> Foto Default": the default photographs of a person and of a married couple,
// shown wherever a record has no photo of its own.
class FFotoDefault : public FormWindow
{
    Q_OBJECT
public:
    explicit FFotoDefault(QWidget *parent = nullptr);

protected:
    void activate() override;

private:
    struct Slot
    {
        Setup::DefaultPhoto which;
        QString savedNew;      // message after the insert
        QString savedChanged;  // message after the update
        PhotoBox *box = nullptr;
    };
    QWidget *makeSlot(Slot &slot, const QString &caption, const QString &name);
    void upload(Slot &slot);
    void save(const Slot &slot);

    Slot m_person;
    Slot m_couple;
};
