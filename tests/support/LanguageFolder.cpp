/*
 * Writes a Setup_<code>.ini file per language, then a Setting.ini whose [OS_EN] section lists the
 * codes and describes each language.
 */
#include "support/LanguageFolder.h"

#include "support/TestSettingsScope.h"

#include <QStringList>

namespace testing_support {

LanguageFolder::LanguageFolder(const QList<Language>& languages)
{
    QStringList codes;
    QString entries;
    for (const Language& language : languages) {
        const QString code = QString::fromLatin1(language.code);
        codes.append(code);
        // For code xx, id 7 and name Test this adds Lang_xx=7;Test, with the id in decimal; two
        // languages give LangList=xx;yy.
        entries += QStringLiteral("Lang_%1=%2;%3\n")
                       .arg(code)
                       .arg(language.id)
                       .arg(QString::fromUtf8(language.name));
        writeFile(path() + QStringLiteral("Setup_%1.ini").arg(code), language.fileContent);
    }
    writeFile(path() + QStringLiteral("Setting.ini"),
              QStringLiteral("[OS_EN]\nLangList=%1\n%2").arg(codes.join(u';'), entries).toUtf8());
}

} // namespace testing_support
