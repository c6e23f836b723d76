#pragma once

#include <QString>
#include <QStringView>

namespace base {

// User-interface texts of the current language file. Nothing is cached: every lookup
// reads the file, so a language change shows at the next lookup.
class TextLookup final
{
public:
    static constexpr qsizetype kDefaultCapacity = 260;

    void setLanguageFile(const QString& filePath) { m_languageFile = filePath; }
    const QString& languageFile() const { return m_languageFile; }

    // The text of key in section, or the built-in default when the file or key is
    // missing; cut to capacity - 1 characters.
    QString LookupText(QStringView section, QStringView key, const QString& defaultText,
                       qsizetype capacity = kDefaultCapacity) const;

private:
    QString m_languageFile;
};

} // namespace base
