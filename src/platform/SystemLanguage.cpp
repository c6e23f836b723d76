/*
 * Turns a QLocale into a Windows language identifier. The primary number comes from a fixed table,
 * the sub-language is chosen from the territory or script, and makeLanguageId packs the two into
 * 16 bits. Languages missing from the table count as US English.
 */
#include "platform/SystemLanguage.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr quint16 makeLanguageId(int primary, int sub)
{
    // Primary in bits 0–9, sub-language from bit 10. Example: English (0x09) with sub 2 gives 0x09
    // | 0x800 = 0x809.
    return static_cast<quint16>(primary | sub << 10);
}

// Windows primary language numbers of the languages the wizard offers or maps.
constexpr std::array<std::pair<QLocale::Language, int>, 33> kPrimaryLanguages{{
    {QLocale::Arabic, 0x01},     {QLocale::Bulgarian, 0x02},
    {QLocale::Catalan, 0x03},    {QLocale::Chinese, 0x04},
    {QLocale::Czech, 0x05},      {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},     {QLocale::Greek, 0x08},
    {QLocale::English, 0x09},    {QLocale::Spanish, 0x0A},
    {QLocale::Finnish, 0x0B},    {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},     {QLocale::Hungarian, 0x0E},
    {QLocale::Icelandic, 0x0F},  {QLocale::Italian, 0x10},
    {QLocale::Japanese, 0x11},   {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},      {QLocale::NorwegianBokmal, 0x14},
    {QLocale::Polish, 0x15},     {QLocale::Portuguese, 0x16},
    {QLocale::Romanian, 0x18},   {QLocale::Russian, 0x19},
    {QLocale::Croatian, 0x1A},   {QLocale::Serbian, 0x1A},
    {QLocale::Bosnian, 0x1A},    {QLocale::Swedish, 0x1D},
    {QLocale::Thai, 0x1E},       {QLocale::Turkish, 0x1F},
    {QLocale::Vietnamese, 0x2A}, {QLocale::Hindi, 0x39},
    {QLocale::Filipino, 0x64},
}};

int chineseSubLanguage(const QLocale& locale)
{
    switch (locale.territory()) {
    case QLocale::Taiwan:
        return 1;
    case QLocale::China:
        return 2;
    case QLocale::HongKong:
        return 3;
    case QLocale::Singapore:
        return 4;
    case QLocale::Macao:
        return 5;
    default:
        // Other territories are chosen by script: Traditional Chinese counts as Taiwan (1),
        // anything else as China (2).
        return locale.script() == QLocale::TraditionalChineseScript ? 1 : 2;
    }
}

int subLanguageOf(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Chinese:
        return chineseSubLanguage(locale);
    case QLocale::English:
        switch (locale.territory()) {
        case QLocale::UnitedKingdom:
            return 2;
        case QLocale::Australia:
            return 3;
        case QLocale::Canada:
            return 4;
        default:
            // Any other territory, including the United States, gets sub 1, so US English is
            // 0x409.
            return 1;
        }
    case QLocale::Portuguese:
        return locale.territory() == QLocale::Portugal ? 2 : 1;
    // Croatian, Serbian and Bosnian share primary 0x1A and differ only here. Serbian is 3 when
    // Cyrillic and 2 otherwise, Bosnian is 5, and Croatian falls to the default 1.
    case QLocale::Serbian:
        return locale.script() == QLocale::CyrillicScript ? 3 : 2;
    case QLocale::Bosnian:
        return 5;
    case QLocale::Arabic:
        return locale.territory() == QLocale::Algeria ? 5 : 1;
    default:
        return 1;
    }
}

} // namespace

quint16 windowsLanguageId(const QLocale& locale)
{
    // The first table entry with the locale's language wins. Serbian and Bosnian need their own
    // entries even though the numbers repeat.
    for (const auto& [language, primary] : kPrimaryLanguages) {
        if (language == locale.language())
            return makeLanguageId(primary, subLanguageOf(locale));
    }
    // The "C" locale and languages without a Windows number count as US English.
    return makeLanguageId(0x09, 1);
}

quint16 systemDefaultLanguageId()
{
    return windowsLanguageId(QLocale::system());
}

} // namespace platform
