/*
 * Checks how Qt locales map to Windows language numbers, including the plain C locale and Serbian
 * written in Latin or Cyrillic script, and how such a number splits into its primary and
 * sub-language parts.
 */
#include "platform/SystemLanguage.h"

#include <gtest/gtest.h>

TEST(SystemLanguage, MapsLocalesToWindowsLanguageIds)
{
    const std::pair<const char*, int> cases[] = {
        {"en_US", 0x0409},  {"en_GB", 0x0809},      {"C", 0x0409},
        {"zh_TW", 0x0404},  {"zh_CN", 0x0804},      {"zh_HK", 0x0C04},
        {"zh_SG", 0x1004},  {"zh_MO", 0x1404},      {"de_DE", 0x0407},
        {"es_ES", 0x040A},  {"ja_JP", 0x0411},      {"ru_RU", 0x0419},
        {"da_DK", 0x0406},  {"fr_FR", 0x040C},      {"it_IT", 0x0410},
        {"pt_BR", 0x0416},  {"pt_PT", 0x0816},      {"tr_TR", 0x041F},
        {"pl_PL", 0x0415},  {"nl_NL", 0x0413},      {"th_TH", 0x041E},
        {"hr_HR", 0x041A},  {"sr_Latn_RS", 0x081A}, {"sr_Cyrl_RS", 0x0C1A},
        {"vi_VN", 0x042A},  {"ko_KR", 0x0412},      {"el_GR", 0x0408},
        {"cs_CZ", 0x0405},  {"ar_DZ", 0x1401},      {"hi_IN", 0x0439},
        {"fil_PH", 0x0464}, {"sw_KE", 0x0409}, // no Windows number here: counts as English
    };
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(platform::windowsLanguageId(QLocale(QString::fromLatin1(name))), expected)
            << name;
    }
}

TEST(SystemLanguage, SplitsPrimaryAndSubLanguage)
{
    // 0x1004 is 4100: its low ten bits give primary 4 and the bits above give sub-language 4.
    // Likewise 0x0409 (1033) gives 9 and 1.
    EXPECT_EQ(platform::primaryLanguage(0x1004), 4);
    EXPECT_EQ(platform::subLanguage(0x1004), 4);
    EXPECT_EQ(platform::primaryLanguage(0x0409), 9);
    EXPECT_EQ(platform::subLanguage(0x0409), 1);
}
