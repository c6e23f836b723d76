/*
 * Checks FirmwareImages::imageFor. A model's own entry wins when it is non-empty; otherwise the
 * default image is returned, and with no default the result is empty.
 */
#include "batch/FirmwareImages.h"

#include <gtest/gtest.h>

namespace {

TEST(FirmwareImagesTest, TheModelsImageElseTheDefault)
{
    batch::FirmwareImages images;
    images.byModel.insert(QStringLiteral("TRV-8310"), QStringLiteral("/fw/trv-8310.bin"));
    images.byModel.insert(QStringLiteral("TRV-9100"), QString()); // chosen, then cleared
    EXPECT_TRUE(images.imageFor(QStringLiteral("TRV-2000")).isEmpty()) << "no default yet";

    images.defaultImage = QStringLiteral("/fw/all.bin");
    // TRV-9100 has an empty entry, so it falls back to the default just like an unknown model.
    const std::pair<const char*, const char*> cases[] = {
        {"TRV-8310", "/fw/trv-8310.bin"},
        {"TRV-9100", "/fw/all.bin"},
        {"trv-8310", "/fw/all.bin"}, // model names compare exactly
        {"", "/fw/all.bin"},
        {"KTR-500C", "/fw/all.bin"},
    };
    for (const auto& [model, image] : cases)
        EXPECT_EQ(images.imageFor(QString::fromLatin1(model)), QString::fromLatin1(image)) << model;
}

} // namespace
