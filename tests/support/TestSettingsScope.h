#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace testing_support {

// Points the user and the machine settings scopes at fresh temporary folders for the
// lifetime of the object, so that tests never read or write the real settings.
class TestSettingsScope final
{
public:
    TestSettingsScope();
    QString userFolder() const;
    QString machineFolder() const;

private:
    QTemporaryDir m_user;
    QTemporaryDir m_machine;
};

// Writes bytes to a file, creating it or replacing its content.
void writeFile(const QString& path, const QByteArray& bytes);

// Text as a UTF-16LE file with byte-order mark, the way Windows editors save it.
QByteArray utf16LeWithBom(const QString& text);

} // namespace testing_support
