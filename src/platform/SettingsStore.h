#pragma once

#include <optional>
#include <QString>
#include <QStringView>

namespace platform {

// The two roots of the persistent settings tree (the registry's HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE).
enum class SettingsRoot
{
    CurrentUser,
    LocalMachine
};

// Persistent settings with registry semantics: values live under backslash-separated key
// paths ("Software\Talvenor\Lumeris"), key paths and value names compare
// case-insensitively (the spelling first written is kept), a value that cannot be read
// yields nothing so that the caller's default stays in force, and a value that cannot be
// written is not stored (the write reports false; callers may ignore it).
// Backed by QSettings in native format: the user scope for CurrentUser, the system scope
// for LocalMachine, never falling back from one to the other.
class SettingsStore final
{
public:
    explicit SettingsStore(QString organisation = QStringLiteral("Talvenor"),
                           QString application = QStringLiteral("Lumeris"));

    std::optional<QString> readString(SettingsRoot root, QStringView keyPath,
                                      QStringView valueName) const;
    // A string value holding a decimal number, read as C's atoi would: leading blanks and
    // a sign are accepted, reading stops at the first non-digit (no digits read as 0).
    std::optional<int> readDecimal(SettingsRoot root, QStringView keyPath,
                                   QStringView valueName) const;
    // A 32-bit unsigned number; a value that is not one cannot be read.
    std::optional<quint32> readDword(SettingsRoot root, QStringView keyPath,
                                     QStringView valueName) const;

    // Whether the key exists (the registry's "opens for reading"). A key exists when it
    // holds a value or a subkey: the settings files keep no empty keys.
    bool keyExists(SettingsRoot root, QStringView keyPath) const;

    bool writeString(SettingsRoot root, QStringView keyPath, QStringView valueName,
                     const QString& value);
    bool writeDecimal(SettingsRoot root, QStringView keyPath, QStringView valueName, int value);
    bool writeDword(SettingsRoot root, QStringView keyPath, QStringView valueName, quint32 value);

private:
    QString m_organisation;
    QString m_application;
};

// Parses a decimal text as C's atoi does (see SettingsStore::readDecimal).
int parseDecimalLikeAtoi(QStringView text);

} // namespace platform
