/*
 * Builds the table of offered languages from Setting.ini. The system language picks a section, and
 * that section's LangList names the codes, of which at most 64 are read. A code is kept only when
 * its Setup_<code>.ini file exists and its Lang_<code> entry parses into an id and a name. Slots
 * are filled from the front in list order, so no gaps are left where codes are dropped.
 */
#include "base/LanguageTable.h"

#include "platform/IniReader.h"
#include "platform/SystemLanguage.h"

#include <optional>
#include <QFileInfo>
#include <QStringList>

namespace base {
namespace {

// Capacity given to every readIniString call in this file.
constexpr qsizetype kValueCapacity = 256;

// Parses an entry of the form "id;name": "9;English" gives id 9 and name English, and any fields
// after the second are ignored. An empty or non-numeric id, the id -1 (the empty-slot mark) or an
// empty name gives no slot. Only the id is trimmed, so spaces after the semicolon stay in the
// name.
std::optional<LanguageSlot> slotFromEntry(const QString& code, const QString& entry)
{
    const QStringList parts = entry.split(u';');
    if (parts.size() < 2 || parts[0].trimmed().isEmpty() || parts[1].isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const qint32 id = parts[0].trimmed().toInt(&isNumber);
    if (!isNumber || id == -1)
        return std::nullopt;
    return LanguageSlot{id, code, parts[1].left(LanguageSlot::kNameLength)};
}

} // namespace

// Only the primary language picks the section, except for primary 0x04, where sub-languages 1 and
// 4 have sections of their own. Every other sub-language, and any primary not listed, falls back
// to OS_EN.
QString languageListSection(quint16 systemLanguageId)
{
    const int primary = platform::primaryLanguage(systemLanguageId);
    const int sub = platform::subLanguage(systemLanguageId);
    switch (primary) {
    case 0x04:
        if (sub == 1)
            return QStringLiteral("OS_CH");
        if (sub == 4)
            return QStringLiteral("OS_CN");
        return QStringLiteral("OS_EN");
    case 0x07:
        return QStringLiteral("OS_DE");
    case 0x0A:
        return QStringLiteral("OS_ES");
    case 0x11:
        return QStringLiteral("OS_JA");
    case 0x19:
        return QStringLiteral("OS_RU");
    case 0x06:
        return QStringLiteral("OS_DK");
    case 0x0C:
        return QStringLiteral("OS_FR");
    case 0x10:
        return QStringLiteral("OS_IT");
    case 0x16:
        return QStringLiteral("OS_PR");
    case 0x1F:
        return QStringLiteral("OS_TR");
    case 0x15:
        return QStringLiteral("OS_PL");
    case 0x13:
        return QStringLiteral("OS_DT");
    case 0x1E:
        return QStringLiteral("OS_TA");
    case 0x1A:
        return QStringLiteral("OS_CR");
    default:
        return QStringLiteral("OS_EN");
    }
}

QString languageFilePath(const QString& programFolder, const QString& code)
{
    return QStringLiteral("%1Setup_%2.ini").arg(programFolder, code);
}

LanguageTable LanguageTable::load(const QString& programFolder, quint16 systemLanguageId)
{
    const QString settingFile = programFolder + QStringLiteral("Setting.ini");
    const QString section = languageListSection(systemLanguageId);
    // A missing LangList reads as "EN", so the table can still offer English.
    const QString list = platform::readIniString(settingFile, section, u"LangList",
                                                 QStringLiteral("EN"), kValueCapacity);

    LanguageTable table;
    const QStringList codes = list.split(u';');
    // Stopping at kSlotCount codes keeps append within the fixed array.
    for (qsizetype i = 0; i < codes.size() && i < kSlotCount; ++i) {
        const QString code = codes[i].trimmed().left(LanguageSlot::kCodeLength);
        if (code.isEmpty() || !QFileInfo::exists(languageFilePath(programFolder, code)))
            continue;
        const QString entry = platform::readIniString(
            settingFile, section, QStringLiteral("Lang_%1").arg(code), QString(), kValueCapacity);
        if (const auto slot = slotFromEntry(code, entry))
            table.append(*slot);
    }
    return table;
}

const LanguageSlot* LanguageTable::findById(qint32 id) const
{
    for (int i = 0; i < m_size; ++i) {
        if (m_slots[i].id == id)
            return &m_slots[i];
    }
    return nullptr;
}

void LanguageTable::append(LanguageSlot slot)
{
    // Nothing checks the bound here; load's loop limit is what keeps m_size below kSlotCount.
    m_slots[m_size++] = std::move(slot);
}

} // namespace base
