/*
 * Tests how LanguageTable picks a Setting.ini section from a system language ID and reads that
 * section's LangList into slots of id, code and display name. ProgramFolder builds a temporary
 * program folder with an optional Setting.ini and one stub file per language code, so each test
 * controls which codes have a file. LanguageTable::load then reads that folder. A code is kept
 * only when its file exists and its entry has both a number and a name, and at most kSlotCount
 * slots are filled.
 */
#include "base/LanguageTable.h"

#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>

using base::LanguageTable;

namespace {

constexpr quint16 kEnglishUs = 0x0409;
constexpr quint16 kChineseSingapore = 0x1004;
constexpr quint16 kChinesePrc = 0x0804;

// A program folder with Setting.ini and the named language files.
class ProgramFolder
{
public:
    // A null settingIni writes no Setting.ini at all, which the missing-file test relies on. Each
    // code gets placeholder content at the path languageFilePath gives for it.
    ProgramFolder(const QByteArray& settingIni, const QStringList& languageCodes)
    {
        if (!settingIni.isNull())
            testing_support::writeFile(path() + QStringLiteral("Setting.ini"), settingIni);
        for (const QString& code : languageCodes)
            testing_support::writeFile(base::languageFilePath(path(), code), "[x]\n");
    }
    // Ends with a slash so callers can append file names directly.
    QString path() const { return m_folder.path() + u'/'; }

private:
    // QTemporaryDir removes the folder and its files when the ProgramFolder is destroyed.
    QTemporaryDir m_folder;
};

} // namespace

TEST(LanguageTable, SectionFollowsTheSystemLanguage)
{
    // Each pair is a language ID and its expected section. Several IDs, such as 0x0804 and 0x0412,
    // expect OS_EN, and pairs such as 0x041A and 0x081A share one section.
    const std::pair<quint16, const char*> cases[] = {
        {0x0409, "OS_EN"}, {0x0809, "OS_EN"}, {0x0404, "OS_CH"}, {0x1004, "OS_CN"},
        {0x0804, "OS_EN"}, {0x0C04, "OS_EN"}, {0x0407, "OS_DE"}, {0x0C07, "OS_DE"},
        {0x040A, "OS_ES"}, {0x0411, "OS_JA"}, {0x0419, "OS_RU"}, {0x0406, "OS_DK"},
        {0x040C, "OS_FR"}, {0x0410, "OS_IT"}, {0x0816, "OS_PR"}, {0x041F, "OS_TR"},
        {0x0415, "OS_PL"}, {0x0413, "OS_DT"}, {0x041E, "OS_TA"}, {0x041A, "OS_CR"},
        {0x081A, "OS_CR"}, {0x0412, "OS_EN"},
    };
    for (const auto& [languageId, section] : cases)
        EXPECT_EQ(base::languageListSection(languageId), QString::fromLatin1(section)) << languageId;
}

TEST(LanguageTable, ReadsTheSectionOfTheSystemLanguage)
{
    // OS_CN lists CH before EN. So the Singapore ID gives CH in slot 0 with id 1028, and EN takes
    // this section's name, Anglais, not the English of OS_EN.
    const ProgramFolder folder("[OS_EN]\nLangList=EN\nLang_EN=9;English\n"
                               "[OS_CN]\nLangList=CH;EN\nLang_CH=1028;Traditional\n"
                               "Lang_EN=9;Anglais\n",
                               {QStringLiteral("EN"), QStringLiteral("CH")});

    const LanguageTable singapore = LanguageTable::load(folder.path(), kChineseSingapore);
    ASSERT_EQ(singapore.size(), 2);
    EXPECT_EQ(singapore.slotAt(0).id, 1028);
    EXPECT_EQ(singapore.slotAt(0).code, QStringLiteral("CH"));
    EXPECT_EQ(singapore.slotAt(1).displayName, QStringLiteral("Anglais"));

    // Chinese (PRC) is not one of the listed sections: it reads OS_EN.
    const LanguageTable prc = LanguageTable::load(folder.path(), kChinesePrc);
    ASSERT_EQ(prc.size(), 1);
    EXPECT_EQ(prc.slotAt(0).displayName, QStringLiteral("English"));
}

TEST(LanguageTable, SkipsCodesWithoutFileOrCompleteEntryWithoutGaps)
{
    const ProgramFolder folder("[OS_EN]\nLangList=EN;DE;FR;IT;ES;JA\n"
                               "Lang_EN=9;English\nLang_DE=7;Deutsch\nLang_FR=12\n"
                               "Lang_IT=;Italiano\nLang_ES=10;Espanol\nLang_JA=x;Nihongo\n",
                               {QStringLiteral("EN"), QStringLiteral("FR"), QStringLiteral("IT"),
                                QStringLiteral("ES"), QStringLiteral("JA")});
    const LanguageTable table = LanguageTable::load(folder.path(), kEnglishUs);
    ASSERT_EQ(table.size(), 2); // DE has no file, FR no name, IT and JA no number
    EXPECT_EQ(table.slotAt(0).code, QStringLiteral("EN"));
    EXPECT_EQ(table.slotAt(1).code, QStringLiteral("ES"));
    // findById searches only the kept slots. DE's id 7 is not found even though its entry is
    // complete, and ES's id 10 returns the address of slot 1 itself.
    EXPECT_EQ(table.findById(10), &table.slotAt(1));
    EXPECT_EQ(table.findById(7), nullptr);
}

TEST(LanguageTable, KeepsAtMostSixtyFourLanguages)
{
    // Builds 70 codes, L00 to L69, with ids 100 to 169, each with a file and a full entry, so only
    // the slot limit can drop any of them.
    QByteArray ini = "[OS_EN]\nLangList=";
    QStringList codes;
    for (int i = 0; i < 70; ++i)
        codes.append(QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')));
    ini += codes.join(u';').toLatin1() + "\n";
    for (int i = 0; i < 70; ++i)
        ini += QStringLiteral("Lang_%1=%2;Language %2\n").arg(codes[i]).arg(100 + i).toLatin1();
    const ProgramFolder folder(ini, codes);

    const LanguageTable table = LanguageTable::load(folder.path(), kEnglishUs);
    // The first 64 codes fill slots 0 to 63, so slot 63 holds L63. Id 164 belongs to L64, which is
    // dropped, so it is not found.
    ASSERT_EQ(table.size(), LanguageTable::kSlotCount);
    EXPECT_EQ(table.slotAt(63).code, QStringLiteral("L63"));
    EXPECT_EQ(table.findById(164), nullptr);
}

TEST(LanguageTable, MissingSettingFileLeavesTheTableEmpty)
{
    // A default-constructed QByteArray is null, so no Setting.ini is written while the EN file
    // still exists.
    const ProgramFolder folder(QByteArray(), {QStringLiteral("EN")});
    EXPECT_EQ(LanguageTable::load(folder.path(), kEnglishUs).size(), 0);
}
