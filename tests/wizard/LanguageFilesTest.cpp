// The German, French and Spanish language files against the English one: every section
// and key is there, each text keeps the placeholders of its English text and each layout
// entry keeps its seven fields. Setting.ini offers the four languages for every system
// language, each with a picture of its own in the welcome page's strip.
#include "app/startup/LanguageList.h"
#include "base/LanguageTable.h"
#include "platform/IniReader.h"
#include "support/QStringPrinter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

// Names are appended straight to this folder text, so it has to end with its own separator.
const QString kProgramFolder = QStringLiteral(PROGRAM_FOLDER);
// The one capacity given to every lookup, so the English text and its translation are read under
// the same limit.
constexpr qsizetype kTextCapacity = 1024;

// One key with the section it sits under; a key that comes before any section header gets an empty
// section.
struct EntryName
{
    QString section;
    QString key;
};

// Raw, undecoded bytes. A file that does not open fails the expectation but still gives the empty
// read, so the test goes on with no entries from it.
QByteArray fileBytes(const QString& name)
{
    QFile file(kProgramFolder + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

// The sections and keys of an INI text in file order; comments and blank lines skipped.
QList<EntryName> entryNames(const QString& text)
{
    // A line is a section header only when, once trimmed, it both starts with '[' and ends with
    // ']'. A key is the text before its first '=', trimmed: "  Title = a=b" gives "Title". Lines
    // starting with ';' are skipped even when they hold '='. A key that appears twice is listed
    // twice.
    QList<EntryName> names;
    QString section;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
            section = trimmed.mid(1, trimmed.size() - 2).toString();
        else if (!trimmed.startsWith(u';') && trimmed.contains(u'='))
            names.append({section, trimmed.left(trimmed.indexOf(u'=')).trimmed().toString()});
    }
    return names;
}

// Every non-overlapping match of the pattern in text order; captured() with no argument is the
// whole match.
QStringList matches(const QString& text, const QRegularExpression& pattern)
{
    QStringList found;
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.append(match.captured());
    return found;
}

// printf-style placeholders in their order, numbered ones in any order.
QStringList placeholders(const QString& text)
{
    // %s and %d are filled by position, so their order has to match the English text.
    static const QRegularExpression printfStyle(QStringLiteral("%[sd]"));
    static const QRegularExpression numbered(QStringLiteral("%[0-9]+"));
    // Numbered placeholders name their argument, so a translation may move them. Sorting makes
    // only the set count, and the sort compares strings. For example, "%2 of %1 (%d)" gives ["%d",
    // "%1", "%2"].
    QStringList numbers = matches(text, numbered);
    std::sort(numbers.begin(), numbers.end());
    return matches(text, printfStyle) + numbers;
}

// Seven comma-separated fields: the first six must be integers once trimmed, and the seventh must
// be non-blank. "10, 20, 300, 24, 0, 1, x" passes. "10,20,300,24,0,1," fails on its empty last
// field, and a last field that itself holds a comma makes eight fields and fails.
bool isLayoutEntry(const QString& value)
{
    const QStringList fields = value.split(u',');
    if (fields.size() != 7 || fields[6].trimmed().isEmpty())
        return false;
    return std::all_of(fields.begin(), fields.end() - 1, [](const QString& field) {
        bool number = false;
        field.trimmed().toInt(&number);
        return number;
    });
}

// The parameter is the code in the translated file's name; both files are read again for every
// test.
class LanguageFileTest : public ::testing::TestWithParam<const char*>
{
protected:
    QString code() const { return QString::fromLatin1(GetParam()); }

    QByteArray m_english = fileBytes(QStringLiteral("Setup_EN.ini"));
    QByteArray m_translated = fileBytes(QStringLiteral("Setup_%1.ini").arg(code()));
};

TEST_P(LanguageFileTest, HoldsEveryEnglishEntryWithItsPlaceholdersAndLayout)
{
    // A default that no real text is expected to equal, so a missing key is told apart from one
    // whose translation is empty.
    const QString missing = QStringLiteral("\x01missing");
    const QList<EntryName> english = entryNames(platform::decodeIniText(m_english));
    // A missing or unreadable English file gives no entries, which would otherwise let the loop
    // pass with nothing checked.
    ASSERT_GT(english.size(), 0);
    for (const auto& [section, key] : english) {
        const std::string where = (section + u'/' + key).toStdString();
        const QString englishText =
            platform::lookupIniString(m_english, section, key, QString(), kTextCapacity);
        const QString text =
            platform::lookupIniString(m_translated, section, key, missing, kTextCapacity);
        // Stops at the first missing key, because comparing its placeholders would only repeat the
        // failure.
        ASSERT_NE(text, missing) << where;
        EXPECT_EQ(placeholders(text), placeholders(englishText))
            << where << ": " << text.toStdString();
        // Only the translated text is checked for the layout shape here; the English text is its
        // reference only for keys and placeholders.
        if (section.endsWith(u".Style")) {
            EXPECT_TRUE(isLayoutEntry(text)) << where << ": " << text.toStdString();
        }
    }
}

// The reverse of the test above. Together they make the two files hold the same section/key pairs,
// with duplicates counted once.
TEST_P(LanguageFileTest, HasNoEntryTheEnglishFileLacks)
{
    QSet<QString> english;
    for (const auto& [section, key] : entryNames(platform::decodeIniText(m_english)))
        english.insert(section + u'/' + key);
    for (const auto& [section, key] : entryNames(platform::decodeIniText(m_translated)))
        EXPECT_TRUE(english.contains(section + u'/' + key)) << (section + u'/' + key).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Translations, LanguageFileTest, ::testing::Values("DE", "FR", "ES"));

// System languages, one for each section of Setting.ini and one that has none.
constexpr quint16 kSystemLanguages[] = {0x0409, 0x0404, 0x1004, 0x0407, 0x0C0A, 0x0411,
                                        0x0419, 0x0406, 0x040C, 0x0410, 0x0816, 0x041F,
                                        0x0415, 0x0413, 0x041E, 0x041A, 0x0412};

class OfferedLanguagesTest : public ::testing::TestWithParam<quint16>
{
};

TEST_P(OfferedLanguagesTest, AreTheFourWithTheirIdsAndAPictureEach)
{
    // Each system language loads its own table, yet every one must end with the same four slots in
    // the same order.
    const base::LanguageTable table = base::LanguageTable::load(kProgramFolder, GetParam());
    QStringList offered;
    // Each slot is written as "code=id;displayName", so one comparison checks the order, the ids
    // and the names together.
    for (int index = 0; index < table.size(); ++index)
        offered.append(QStringLiteral("%1=%2;%3")
                           .arg(table.slotAt(index).code)
                           .arg(table.slotAt(index).id)
                           .arg(table.slotAt(index).displayName));
    // On failure, the message names the Setting.ini section that languageListSection picks for
    // this system language.
    EXPECT_EQ(offered,
              QStringList({QStringLiteral("EN=9;English"), QStringLiteral("DE=7;Deutsch"),
                           QStringLiteral("FR=12;Français"), QStringLiteral("ES=10;Español")}))
        << base::languageListSection(GetParam()).toStdString();

    // 9 is the id the expected table gives English.
    const app::LanguageList list = app::languageList(table, 9);
    QSet<int> rows;
    // Each entry's picture index must name the strip picture of its own name.
    for (const app::LanguageListEntry& entry : list.entries) {
        rows.insert(entry.imageIndex);
        EXPECT_EQ(list.stripNames[entry.imageIndex], entry.name);
    }
    // Equal counts mean no two entries share an index.
    EXPECT_EQ(rows.size(), list.entries.size()) << "each language shows its own picture";
}

INSTANTIATE_TEST_SUITE_P(SystemLanguages, OfferedLanguagesTest,
                         ::testing::ValuesIn(kSystemLanguages));

} // namespace
