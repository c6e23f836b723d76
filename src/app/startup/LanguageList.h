#pragma once

#include <optional>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace base {
class LanguageTable;
}

namespace app {

// One entry of the welcome page's language list.
struct LanguageListEntry
{
    qint32 id = 9;
    int imageIndex = 0; // row of the picture strip that shows the language
    QString name;
};

// The language list as the welcome page shows it: the offered languages in table order,
// the row of the language in use (the first when it is not offered) and the names the
// picture strip holds, name n in row n.
struct LanguageList
{
    static constexpr int kStripRows = 22;

    QList<LanguageListEntry> entries;
    int selectedRow = 0;
    QList<QString> stripNames;
};

// The strip row fixed for a language id, or nothing for a language without one.
std::optional<int> languageImageIndex(qint32 languageId);

// Languages without a fixed row take the rows no offered language uses, so every name
// shown is its own; a language left without a free row shows row 0.
LanguageList languageList(const base::LanguageTable& table, qint32 currentLanguageId);

} // namespace app
