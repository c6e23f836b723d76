/*
 * Tests the firmware-image choice for a batch. loadModels reads the imported rows against the
 * discovered camera list. The choice then reports which models still lack an image, whether it is
 * ready, and what it keeps in the settings store for the next import. The fixture builds four rows
 * and registers only the active ones as discovered cameras. Each test calls loaded() for a fresh
 * choice over the same store, so choices written by one instance are seen by the next.
 */
#include "app/models/FirmwareChoice.h"

#include "base/TextLookup.h"
#include "camera/CameraList.h"
#include "platform/SettingsStore.h"
#include "support/CameraBuilder.h"
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// One row of the imported list: its MAC, the model its discovered camera reports, and whether the
// row is active.
struct ListedCamera
{
    const char* mac;
    const char* model;
    bool active;
};

// Four imported rows: two active cameras of one model, one of another, one unnamed camera
// that was not found on the network (and so gets no image).
constexpr ListedCamera kImported[] = {
    {"00:11:22:33:44:01", "TRV-9100", true},
    {"00:11:22:33:44:02", "TRV-8310", true},
    {"00:11:22:33:44:03", "TRV-9100", true},
    {"00:11:22:33:44:04", "KTR-500C", false},
};

class FirmwareChoiceTest : public ::testing::Test
{
protected:
    // Points the text lookup at a file in the temporary folder that is never created.
    FirmwareChoiceTest()
    {
        m_texts.setLanguageFile(m_folder.filePath(QStringLiteral("missing.ini")));
        for (const ListedCamera& listed : kImported)
            m_rows.append(row(listed));
    }

    // Only an active row adds a camera to the discovered list. The inactive row stays unmatched,
    // which is why its model is never offered.
    batch::ImportListRow row(const ListedCamera& listed)
    {
        batch::ImportListRow imported;
        imported.macAddress = QString::fromLatin1(listed.mac);
        imported.active = listed.active;
        if (listed.active)
            m_cameras.insertOrUpdate(
                testing_support::CameraBuilder().mac(listed.mac).model(listed.model));
        return imported;
    }

    // Each call constructs a new choice over the same store and texts, so only the store carries
    // state from one call to the next.
    app::FirmwareChoice loaded()
    {
        app::FirmwareChoice choice(m_store, m_texts);
        choice.loadModels(m_rows, m_cameras);
        return choice;
    }

    testing_support::TestSettingsScope m_scope;
    platform::SettingsStore m_store;
    QTemporaryDir m_folder;
    base::TextLookup m_texts;
    discovery::CameraList m_cameras;
    QList<batch::ImportListRow> m_rows;
};

// The expected list is sorted and has no duplicates. The model shared by two active rows appears
// once, and the inactive row's model not at all.
TEST_F(FirmwareChoiceTest, OffersEachModelOfTheActiveCamerasOnce)
{
    EXPECT_EQ(loaded().models(),
              (QStringList{QStringLiteral("TRV-8310"), QStringLiteral("TRV-9100")}));
}

TEST_F(FirmwareChoiceTest, NextWaitsUntilEveryActiveCameraHasAnImage)
{
    struct Case
    {
        const char* trv8310;
        const char* trv9100;
        const char* defaultImage;
        const char* reason;
    };
    // Each case sets an image per model and a default; an empty text means none. The reason names
    // the models still without an image, in the order of models(). A default image covers every
    // model that has no image of its own.
    const Case cases[] = {
        {"", "", "", "Choose a firmware image for TRV-8310, TRV-9100."},
        {"/fw/8310.bin", "", "", "Choose a firmware image for TRV-9100."},
        {"/fw/8310.bin", "/fw/9100.bin", "", ""},
        {"", "", "/fw/all.bin", ""},
        {"", "/fw/9100.bin", "/fw/all.bin", ""},
    };
    for (const Case& c : cases) {
        app::FirmwareChoice choice = loaded();
        choice.chooseImage(QStringLiteral("TRV-8310"), QString::fromLatin1(c.trv8310));
        choice.chooseImage(QStringLiteral("TRV-9100"), QString::fromLatin1(c.trv9100));
        choice.chooseDefaultImage(QString::fromLatin1(c.defaultImage));
        EXPECT_EQ(choice.missingImageReason(), QLatin1String(c.reason))
            << c.trv8310 << " " << c.trv9100 << " " << c.defaultImage;
        // isReady is true exactly when the reason text is empty.
        EXPECT_EQ(choice.isReady(), *c.reason == '\0');
    }
}

TEST_F(FirmwareChoiceTest, ACameraWithoutModelNeedsTheDefaultImage)
{
    // A fifth active row whose camera is discovered with an empty model name.
    m_rows.append(row({"00:11:22:33:44:05", "", true}));
    app::FirmwareChoice choice = loaded();
    EXPECT_EQ(choice.models().size(), 2) << "an unnamed model gets no chooser of its own";
    choice.chooseImage(QStringLiteral("TRV-8310"), QStringLiteral("/fw/8310.bin"));
    choice.chooseImage(QStringLiteral("TRV-9100"), QStringLiteral("/fw/9100.bin"));
    // Both named models are covered, but the unnamed one can only be covered by the default image,
    // so the reason asks for a default.
    EXPECT_EQ(choice.missingImageReason(), QStringLiteral("Choose a default firmware image."));
    choice.chooseDefaultImage(QStringLiteral("/fw/all.bin"));
    EXPECT_TRUE(choice.isReady());
}

TEST_F(FirmwareChoiceTest, ChoicesAreOfferedAgainAtTheNextImport)
{
    {
        app::FirmwareChoice first = loaded();
        first.chooseImage(QStringLiteral("TRV-8310"), QStringLiteral("/fw/8310.bin"));
        first.chooseDefaultImage(QStringLiteral("/fw/all.bin"));
    }
    const app::FirmwareChoice next = loaded();
    EXPECT_EQ(next.images().imageFor(QStringLiteral("TRV-8310")), QStringLiteral("/fw/8310.bin"));
    // A model with no image of its own reports the default image through imageFor.
    EXPECT_EQ(next.images().imageFor(QStringLiteral("TRV-9100")), QStringLiteral("/fw/all.bin"));
    EXPECT_EQ(next.images().defaultImage, QStringLiteral("/fw/all.bin"));
}

TEST_F(FirmwareChoiceTest, AModelNotInTheFileKeepsNoChoice)
{
    {
        app::FirmwareChoice first = loaded();
        first.chooseImage(QStringLiteral("TRV-8310"), QStringLiteral("/fw/8310.bin"));
    }
    // Once the model's only row is removed, it is no longer offered, and its earlier choice is
    // absent from byModel.
    m_rows.removeAt(1); // the only TRV-8310 row
    const app::FirmwareChoice next = loaded();
    EXPECT_EQ(next.models(), QStringList{QStringLiteral("TRV-9100")});
    EXPECT_FALSE(next.images().byModel.contains(QStringLiteral("TRV-8310")));
    EXPECT_EQ(next.missingImageReason(), QStringLiteral("Choose a firmware image for TRV-9100."));
}

} // namespace
