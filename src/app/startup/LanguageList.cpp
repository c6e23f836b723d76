/*
 * Maps each offered language to a row of a 22-row picture strip and finds the selected entry.
 * Fixed ids keep their rows, and the others take free rows.
 */
#include "app/startup/LanguageList.h"

#include "base/LanguageTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app {

namespace {

// Each fixed id owns a distinct row from 0 to 21, with English (9) on row 0.
constexpr std::array<std::pair<qint32, int>, LanguageList::kStripRows> kImageOfLanguage{{
    {9, 0},     {1028, 1}, {2052, 2},  {17, 3},    {31, 4},    {10, 5},  {25, 6},  {21, 7},
    {7, 8},     {1036, 9}, {2070, 10}, {19, 11},   {1066, 12}, {8, 13},  {16, 14}, {18, 15},
    {5121, 16}, {5, 17},   {1124, 18}, {1081, 19}, {30, 20},   {26, 21},
}};

} // namespace

std::optional<int> languageImageIndex(qint32 languageId)
{
    const auto found =
        std::find_if(kImageOfLanguage.begin(), kImageOfLanguage.end(),
                     [languageId](const auto& pair) { return pair.first == languageId; });
    if (found == kImageOfLanguage.end())
        return std::nullopt;
    return found->second;
}

LanguageList languageList(const base::LanguageTable& table, qint32 currentLanguageId)
{
    LanguageList list;
    list.stripNames = QList<QString>(LanguageList::kStripRows);
    std::array<bool, LanguageList::kStripRows> rowTaken{};
    // All fixed rows are marked before any free row is handed out, so a fixed language later in
    // the table is never displaced by an earlier unfixed one.
    for (int index = 0; index < table.size(); ++index) {
        const base::LanguageSlot& slot = table.slotAt(index);
        const std::optional<int> fixed = languageImageIndex(slot.id);
        if (fixed)
            rowTaken[*fixed] = true;
        list.entries.append(
            {.id = slot.id, .imageIndex = fixed.value_or(-1), .name = slot.displayName});
    }
    for (LanguageListEntry& entry : list.entries) {
        if (entry.imageIndex < 0) {
            const auto freeRow = std::find(rowTaken.begin(), rowTaken.end(), false);
            // Take a table of 9, 1028 and one unfixed id: rows 0 and 1 are taken, so the unfixed
            // id gets row 2. Once all 22 rows are used, it falls back to row 0.
            entry.imageIndex = freeRow == rowTaken.end() ? 0 : int(freeRow - rowTaken.begin());
            if (freeRow != rowTaken.end())
                *freeRow = true;
        }
        // The first entry on a row names it, so a fallback to row 0 keeps the earlier name there.
        if (list.stripNames[entry.imageIndex].isEmpty())
            list.stripNames[entry.imageIndex] = entry.name;
    }
    const auto current = std::find_if(list.entries.begin(), list.entries.end(),
                                      [currentLanguageId](const LanguageListEntry& entry) {
                                          return entry.id == currentLanguageId;
                                      });
    // This is the position in entries, not a strip row.
    list.selectedRow = current == list.entries.end() ? 0 : int(current - list.entries.begin());
    return list;
}

} // namespace app
