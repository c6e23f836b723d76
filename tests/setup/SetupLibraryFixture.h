#pragma once

#include "app/startup/ResourceLibrary.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QImage>

// Loads the built skin resource library by its file name, once for the program, and
// resolves its exports by name as the wizard does.
class SetupLibraryFixture : public testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // The bitmap of that id drawn at that device pixel ratio (a null image when refused).
    static QImage bitmap(unsigned int id, qreal devicePixelRatio = 1.0);
    // The bytes of the GIF of that id (empty when refused).
    static QByteArray gif(unsigned int id);

    static app::ResLoadBitmapFunction loadBitmap;
    static app::ResLoadGifFunction loadGif;
};
