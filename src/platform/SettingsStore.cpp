/*
 * Reads and writes settings through QSettings while keeping registry rules. Each call opens its
 * own QSettings for the chosen scope with openScope, turns the backslash key path into a
 * slash-separated QSettings key with resolveKey, and then reads or writes one value. Path parts
 * and value names match case-insensitively because resolveKey reuses whichever spelling already
 * exists among a group's children, so a write in a different case lands on the existing entry.
 * Numeric reads parse the text that readString returns, and numeric writes store decimal text
 * through writeString.
 */
#include "platform/SettingsStore.h"

#include <limits>
#include <memory>
#include <QSettings>
#include <QStringList>

namespace platform {
namespace {

std::unique_ptr<QSettings> openScope(SettingsRoot root, const QString& organisation,
                                     const QString& application)
{
    const auto scope =
        root == SettingsRoot::CurrentUser ? QSettings::UserScope : QSettings::SystemScope;
    auto settings =
        std::make_unique<QSettings>(QSettings::NativeFormat, scope, organisation, application);
    // With fallbacks on, a user-scope lookup could also return system-scope or organisation-wide
    // values, and CurrentUser and LocalMachine would no longer stay apart.
    settings->setFallbacksEnabled(false);
    return settings;
}

// Returns the first name that equals wanted ignoring case, so an existing entry keeps its own
// spelling. With no match it returns wanted, which becomes the spelling of a new entry. Example:
// names {"Lumeris"} and wanted "LUMERIS" give "Lumeris".
QString existingSpelling(const QStringList& names, QStringView wanted)
{
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return wanted.toString();
}

// Maps a registry key path and value name to the QSettings key, reusing the spelling of
// groups and values that already exist so that lookups are case-insensitive.
QString resolveKey(QSettings& settings, QStringView keyPath, QStringView valueName)
{
    QStringList resolved;
    // Looks the part up among the children of the groups resolved so far: childGroups for path
    // parts, childKeys for the value name. beginGroup and endGroup are paired, so the caller's
    // value or setValue still starts from the top level.
    const auto spellingIn = [&](QStringView wanted, bool group) {
        settings.beginGroup(resolved.join(u'/'));
        QString name =
            existingSpelling(group ? settings.childGroups() : settings.childKeys(), wanted);
        settings.endGroup();
        return name;
    };
    // Empty parts from leading, trailing or doubled backslashes are dropped. Example:
    // "Software\\talvenor" with an existing group "Talvenor" resolves to
    // "Software/Talvenor/<value>".
    for (QStringView part : keyPath.split(u'\\', Qt::SkipEmptyParts))
        resolved.append(spellingIn(part, true));
    resolved.append(spellingIn(valueName, false));
    return resolved.join(u'/');
}

// A missing value, one that does not convert to QString, and a string list all count as
// unreadable, so the caller keeps its default.
bool isReadableValue(const QVariant& value)
{
    return value.isValid() && value.canConvert<QString>() &&
           value.typeId() != QMetaType::QStringList;
}

} // namespace

SettingsStore::SettingsStore(QString organisation, QString application)
    : m_organisation(std::move(organisation)), m_application(std::move(application))
{
}

std::optional<QString> SettingsStore::readString(SettingsRoot root, QStringView keyPath,
                                                 QStringView valueName) const
{
    const auto settings = openScope(root, m_organisation, m_application);
    const QVariant value = settings->value(resolveKey(*settings, keyPath, valueName));
    if (!isReadableValue(value))
        return std::nullopt;
    return value.toString();
}

std::optional<int> SettingsStore::readDecimal(SettingsRoot root, QStringView keyPath,
                                              QStringView valueName) const
{
    const auto text = readString(root, keyPath, valueName);
    if (!text)
        return std::nullopt;
    // Text that is present but has no leading digits yields 0, not nothing.
    return parseDecimalLikeAtoi(*text);
}

std::optional<quint32> SettingsStore::readDword(SettingsRoot root, QStringView keyPath,
                                                QStringView valueName) const
{
    const auto text = readString(root, keyPath, valueName);
    if (!text)
        return std::nullopt;
    bool ok = false;
    // Unlike readDecimal, the whole trimmed text must be one unsigned number no greater than
    // 4294967295. Anything else, including trailing junk, cannot be read.
    const qulonglong number = text->trimmed().toULongLong(&ok);
    if (!ok || number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<quint32>(number);
}

bool SettingsStore::keyExists(SettingsRoot root, QStringView keyPath) const
{
    const auto settings = openScope(root, m_organisation, m_application);
    // Enters each group it finds, so the next part is looked up among that group's children. It
    // stops at the first missing part. An empty key path has no parts and counts as existing.
    for (QStringView part : keyPath.split(u'\\', Qt::SkipEmptyParts)) {
        const QStringList groups = settings->childGroups();
        const QString group = existingSpelling(groups, part);
        // existingSpelling returns wanted unchanged only when no child matched, and this
        // case-sensitive check then fails unless that spelling is itself present.
        if (!groups.contains(group))
            return false;
        settings->beginGroup(group);
    }
    return true;
}

bool SettingsStore::writeString(SettingsRoot root, QStringView keyPath, QStringView valueName,
                                const QString& value)
{
    const auto settings = openScope(root, m_organisation, m_application);
    // Gives up before setting anything when the scope cannot be written.
    if (!settings->isWritable())
        return false;
    settings->setValue(resolveKey(*settings, keyPath, valueName), value);
    // Flushes now so that status() reports errors from this write rather than later.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool SettingsStore::writeDecimal(SettingsRoot root, QStringView keyPath, QStringView valueName,
                                 int value)
{
    // Stored as decimal text, which readDecimal parses back to the same number.
    return writeString(root, keyPath, valueName, QString::number(value));
}

bool SettingsStore::writeDword(SettingsRoot root, QStringView keyPath, QStringView valueName,
                               quint32 value)
{
    // Unsigned decimal text that readDword accepts.
    return writeString(root, keyPath, valueName, QString::number(value));
}

int parseDecimalLikeAtoi(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 magnitude = 0;
    // The magnitude cap is 2147483647, or 2147483648 after a minus sign so that "-2147483648"
    // gives INT_MIN. std::min clamps at each digit, so "99999999999" gives 2147483647 and the
    // qint64 never overflows.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        magnitude = std::min(limit, magnitude * 10 + (text[i].unicode() - u'0'));
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace platform
