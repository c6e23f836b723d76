#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testing_support {

// A temporary program folder offering languages: Setting.ini lists them (for an English
// system, language id 0x0409) and each has its Setup_<code>.ini with the given content.
class LanguageFolder final
{
public:
    static constexpr quint16 kEnglishSystem = 0x0409;

    struct Language
    {
        const char* code;
        qint32 id;
        const char* name;         // UTF-8
        QByteArray fileContent{}; // the language file, UTF-8
    };

    explicit LanguageFolder(const QList<Language>& languages);
    // With a trailing separator, as the program folder is given.
    QString path() const { return m_folder.path() + u'/'; }

private:
    QTemporaryDir m_folder;
};

} // namespace testing_support
