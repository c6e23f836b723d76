/*
 * Tests the flag that lets the user skip the hardware guide. HardwareGuideSkip reads it from the
 * per-user "Skip" value and writes "1" or "0" on each checkbox click. On Start it always stores
 * "1" and returns whether the box was checked.
 */
#include "app/startup/HardwareGuideSkip.h"

#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>

using platform::SettingsRoot;

namespace {

class HardwareGuideSkipTest : public ::testing::Test
{
protected:
    std::optional<QString> storedSkip() const
    {
        return m_store.readString(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Lumeris",
                                  u"Skip");
    }
    void storeSkip(const char* value)
    {
        m_store.writeString(SettingsRoot::CurrentUser, u"Software\\Talvenor\\Lumeris", u"Skip",
                            QString::fromLatin1(value));
    }

    testing_support::TestSettingsScope m_scope;
    platform::SettingsStore m_store;
};

} // namespace

TEST_F(HardwareGuideSkipTest, ReadsTheStoredFlag)
{
    EXPECT_FALSE(app::HardwareGuideSkip(m_store).isSet());
    // Any stored value other than "0" counts as set, as "2" shows. With nothing stored, the flag
    // is clear.
    const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"2", true}};
    for (const auto& [stored, expected] : cases) {
        storeSkip(stored);
        EXPECT_EQ(app::HardwareGuideSkip(m_store).isSet(), expected) << stored;
    }
}

TEST_F(HardwareGuideSkipTest, CheckBoxClicksAreStored)
{
    app::HardwareGuideSkip skip(m_store);
    skip.checkBoxClicked(true);
    EXPECT_TRUE(skip.isSet());
    EXPECT_EQ(storedSkip(), QStringLiteral("1"));
    skip.checkBoxClicked(false);
    EXPECT_FALSE(skip.isSet());
    EXPECT_EQ(storedSkip(), QStringLiteral("0"));
}

TEST_F(HardwareGuideSkipTest, AfterStartTheGuideIsSkippedWhateverTheBoxShowed)
{
    for (const bool checked : {false, true}) {
        storeSkip("0");
        app::HardwareGuideSkip skip(m_store);
        // startPressed returns the box's state for this run but stores "1" either way. A fresh
        // HardwareGuideSkip on the same store therefore starts set.
        EXPECT_EQ(skip.startPressed(checked), checked);
        EXPECT_TRUE(skip.isSet());
        EXPECT_EQ(storedSkip(), QStringLiteral("1"));
        EXPECT_TRUE(app::HardwareGuideSkip(m_store).isSet()); // the next run starts checked
    }
}
