/*
 * Redirects Qt's user and system settings to two temporary folders for tests, and writes raw file
 * bytes, including UTF-16LE text with a byte-order mark.
 */
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QSettings>

namespace testing_support {

TestSettingsScope::TestSettingsScope()
{
    // Both formats are redirected, so settings stored natively or as INI files both land in the
    // temporary folders.
    for (const auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, m_user.path());
        QSettings::setPath(format, QSettings::SystemScope, m_machine.path());
    }
}

QString TestSettingsScope::userFolder() const
{
    return m_user.path();
}

QString TestSettingsScope::machineFolder() const
{
    return m_machine.path();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray utf16LeWithBom(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        // Low byte first: 'A' (0x0041) becomes 0x41 then 0x00.
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

} // namespace testing_support
