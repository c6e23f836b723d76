// The welcome page's language list: strip rows per language id, free rows for languages
// without one, and the selected row.
#include "app/startup/LanguageList.h"

#include "base/LanguageTable.h"
#include "support/LanguageFolder.h"

#include <gtest/gtest.h>

using testing_support::LanguageFolder;

TEST(LanguageListTest, KnownLanguagesHaveTheirFixedRows)
{
    // Pairs of language id and fixed strip row. Ids outside the fixed ones, including 1033, give
    // no row.
    const std::pair<qint32, int> cases[] = {{9, 0},    {1028, 1}, {2052, 2},  {7, 8},
                                            {1036, 9}, {26, 21},  {5121, 16}, {1124, 18}};
    for (const auto& [id, row] : cases)
        EXPECT_EQ(app::languageImageIndex(id), row) << id;
    for (const qint32 unknown : {0, 4, 1033, -1})
        EXPECT_EQ(app::languageImageIndex(unknown), std::nullopt) << unknown;
}

TEST(LanguageListTest, EntriesKeepTableOrderAndEveryShownNameIsItsOwn)
{
    // Two languages that have fixed rows and two whose ids have none.
    const LanguageFolder folder({{.code = "EN", .id = 9, .name = "English"},
                                 {.code = "DE", .id = 7, .name = "Deutsch"},
                                 {.code = "XA", .id = 4242, .name = "Xana"},
                                 {.code = "XB", .id = 4343, .name = "Xobo"}});
    const base::LanguageTable table =
        base::LanguageTable::load(folder.path(), LanguageFolder::kEnglishSystem);
    ASSERT_EQ(table.size(), 4);

    const app::LanguageList list = app::languageList(table, 7);
    ASSERT_EQ(list.entries.size(), 4);
    // Entries keep table order. The two unknown ids get strip rows 1 and 2, which belong to ids
    // 1028 and 2052; this table lacks both. Row 3 stays empty.
    const std::tuple<qint32, int, const char*> expected[] = {
        {9, 0, "English"}, {7, 8, "Deutsch"}, {4242, 1, "Xana"}, {4343, 2, "Xobo"}};
    for (int row = 0; row < 4; ++row) {
        const auto& [id, image, name] = expected[row];
        EXPECT_EQ(list.entries[row].id, id);
        EXPECT_EQ(list.entries[row].imageIndex, image) << name;
        EXPECT_EQ(list.entries[row].name, QString::fromLatin1(name));
        EXPECT_EQ(list.stripNames[image], QString::fromLatin1(name));
    }
    EXPECT_EQ(list.stripNames.size(), app::LanguageList::kStripRows);
    EXPECT_TRUE(list.stripNames[3].isEmpty());
    // selectedRow is the position in entries of the language in use, not its strip row. Id 7 gives
    // row 1, not 8, and a language missing from the table gives 0.
    EXPECT_EQ(list.selectedRow, 1);
    // A language in use that is not offered selects the first entry.
    EXPECT_EQ(app::languageList(table, 1036).selectedRow, 0);
}
