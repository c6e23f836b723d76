#pragma once

#include "ui/AddressField.h"

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>

namespace testing_support {

// Replaces a field's address by typing it key by key, each key going where the focus is,
// as it does when a user types ("." moves on to the next box).
inline void typeAddress(ui::AddressField& field, const QString& address)
{
    field.clear();
    field.octet(0).setFocus();
    for (const QChar key : address)
        QTest::keyClick(field.window()->focusWidget(), key.toLatin1());
}

} // namespace testing_support
