#include "SetupLibraryFixture.h"

#include <QLibrary>

app::ResLoadBitmapFunction SetupLibraryFixture::loadBitmap = nullptr;
app::ResLoadGifFunction SetupLibraryFixture::loadGif = nullptr;

void SetupLibraryFixture::SetUpTestSuite()
{
    // Stays loaded for the whole run: the GIF bytes live in it.
    static QLibrary library(QStringLiteral(SETUP_LIBRARY_PATH));
    if (!library.isLoaded() && !library.load())
        return;
    loadBitmap = reinterpret_cast<app::ResLoadBitmapFunction>(library.resolve("Res_LoadBitmap"));
    loadGif = reinterpret_cast<app::ResLoadGifFunction>(library.resolve("Res_LoadGif"));
}

void SetupLibraryFixture::SetUp()
{
    ASSERT_NE(loadBitmap, nullptr) << "Res_LoadBitmap not found in " SETUP_LIBRARY_PATH;
    ASSERT_NE(loadGif, nullptr) << "Res_LoadGif not found in " SETUP_LIBRARY_PATH;
}

QImage SetupLibraryFixture::bitmap(unsigned int id, qreal devicePixelRatio)
{
    // A null QImage keeps no device pixel ratio, so the ratio travels on a 1x1 image.
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    if (loadBitmap(&image, id) == 0)
        return {};
    return image;
}

QByteArray SetupLibraryFixture::gif(unsigned int id)
{
    const unsigned char* data = nullptr;
    unsigned int size = 0;
    if (loadGif(id, &data, &size) == 0)
        return {};
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
