// Membership transfers in the data layer's tests: an outgoing transfer as the window fills it.
#pragma once

#include "core/registry/Transfers.h"

#include <QDate>

namespace TransferFixture {

// The family head `head` (YOHANES) leaving sector 4 for GPIB Bethel on 30/11/2026; an
// empty head leaves head and name empty.
inline Transfers::Transfer outgoing(const QString &head = QStringLiteral("NJ-10000.10000"))
{
    Transfers::Transfer t;
    t.number = Transfers::kAuto;
    t.direction = Transfers::kOut;
    t.date = QDate(2026, 11, 30);
    t.head = head;
    t.name = head.isEmpty() ? QString() : QStringLiteral("YOHANES");
    t.oldAddress = QStringLiteral("Jl. Lama 1");
    t.sector = QStringLiteral("4");
    t.congregation = QStringLiteral("GPIB Bethel");
    t.newAddress = QStringLiteral("Jl. Baru 2");
    return t;
}

}
