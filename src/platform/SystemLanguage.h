#pragma once

#include <QLocale>
#include <QtGlobal>

namespace platform {

// Windows language identifier: primary language in the low 10 bits, sub-language above.
quint16 windowsLanguageId(const QLocale& locale);

// The system's default language as a Windows language identifier.
quint16 systemDefaultLanguageId();

constexpr int primaryLanguage(quint16 languageId)
{
    return languageId & 0x3FF;
}
constexpr int subLanguage(quint16 languageId)
{
    return languageId >> 10;
}

} // namespace platform
