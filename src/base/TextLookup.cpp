/*
 * Each lookup reads straight from the current language file through the INI reader, with the
 * default text and capacity passed on unchanged.
 */
#include "base/TextLookup.h"

#include "platform/IniReader.h"

namespace base {

QString TextLookup::LookupText(QStringView section, QStringView key, const QString& defaultText,
                               qsizetype capacity) const
{
    return platform::readIniString(m_languageFile, section, key, defaultText, capacity);
}

} // namespace base
