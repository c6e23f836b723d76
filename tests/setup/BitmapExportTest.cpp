/*
 * Checks the bitmap export of the skin resource library through loadBitmap. Every listed bitmap is
 * drawn opaque, at its logical size times the image's device pixel ratio, and fills the whole
 * image. Unknown ids, a null image and unusable ratios return 0, and where there is an image they
 * leave it null. Within each button family the states differ in mean grey level.
 */
#include "SetupLibraryFixture.h"
#include "SkinIds.h"

#include <cmath>
#include <limits>
#include <QColor>
#include <vector>

namespace {

using BitmapExportTest = SetupLibraryFixture;

// Averages the qGray level of all pixels, giving a value from 0 to 255.
double meanLuminance(const QImage& image)
{
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    }
    return sum / (image.width() * image.height());
}

// The mean of each colour channel: the same picture at two scales has about the same.
QColor meanColour(const QImage& image)
{
    // Smoothly scaling to one pixel averages the channels, so a bitmap drawn only into a corner at
    // 2x would differ in colour from its 1x version.
    return image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
}

TEST_F(BitmapExportTest, DrawsEveryBitmapOpaqueAtItsLogicalSizeTimesTheRatio)
{
    for (const SkinBitmap& expected : skinBitmaps) {
        SCOPED_TRACE(expected.id);
        const QImage single = bitmap(expected.id, 1.0);
        const QImage twice = bitmap(expected.id, 2.0);
        ASSERT_FALSE(single.isNull());
        ASSERT_FALSE(twice.isNull());
        EXPECT_EQ(single.size(), expected.logicalSize);
        EXPECT_EQ(single.devicePixelRatio(), 1.0);
        EXPECT_EQ(twice.size(), expected.logicalSize * 2);
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
        EXPECT_FALSE(single.hasAlphaChannel());
        EXPECT_FALSE(twice.hasAlphaChannel());
        // Drawn over the whole image at both scales, not into a corner.
        const QColor a = meanColour(single);
        const QColor b = meanColour(twice);
        // The three channel differences may add up to at most 9.
        EXPECT_LE(std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                      std::abs(a.blue() - b.blue()),
                  9);
    }
}

TEST_F(BitmapExportTest, FractionalRatioRoundsThePixelSize)
{
    const QImage image = bitmap(167, 1.5);
    ASSERT_FALSE(image.isNull());
    // The height shows the rounding: no whole logical height times 1.5 gives 56 exactly.
    EXPECT_EQ(image.size(), QSize(90, 56));
    EXPECT_EQ(image.devicePixelRatio(), 1.5);
}

TEST_F(BitmapExportTest, UnknownIdReleasesTheImageAndFails)
{
    // 10079 is drawn by the program itself, not by the skin.
    for (const unsigned int id : {0u, 1u, 10030u, 10079u, 5049u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        // The image starts filled and valid, so a null result proves that the refusal cleared it.
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        EXPECT_EQ(loadBitmap(&image, id), 0);
        EXPECT_TRUE(image.isNull());
    }
}

TEST_F(BitmapExportTest, KnownIdReplacesWhatTheImageHeld)
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Known id 10069 replaces the 64x64 ARGB image with its own 18x18 bitmap without alpha.
    ASSERT_NE(loadBitmap(&image, 10069), 0);
    EXPECT_EQ(image.size(), QSize(18, 18));
    EXPECT_FALSE(image.hasAlphaChannel());
}

TEST_F(BitmapExportTest, NullImageFails)
{
    EXPECT_EQ(loadBitmap(nullptr, 10021), 0);
}

TEST_F(BitmapExportTest, AbsurdRatioFailsWithoutDrawing)
{
    // Ratios of 1000, infinity, NaN and a negative value are all refused, and the image is left
    // null.
    for (const qreal ratio : {1000.0, std::numeric_limits<qreal>::infinity(),
                              std::numeric_limits<qreal>::quiet_NaN(), -2.0}) {
        SCOPED_TRACE(ratio);
        QImage image(8, 8, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        EXPECT_EQ(loadBitmap(&image, 10021), 0);
        EXPECT_TRUE(image.isNull());
    }
}

struct ButtonFamily
{
    const char* name;
    std::vector<unsigned int> states; // normal, pressed, then disabled when there is one
};

TEST_F(BitmapExportTest, ButtonStatesAreToldApartAlsoInGreyscale)
{
    const ButtonFamily families[] = {
        {"back", {10040, 10039, 10060}}, {"next", {10042, 10041, 10061}},
        {"wide", {10050, 10051, 10063}}, {"small", {10052, 10053, 10062}},
        {"exit", {167, 10031}},          {"minimise", {10073, 10074}},
    };
    // Mean grey levels (0-255) that differ by less than this look alike at a glance.
    constexpr double distinctLuminance = 8.0;
    for (const ButtonFamily& family : families) {
        SCOPED_TRACE(family.name);
        std::vector<double> luminances;
        for (const unsigned int id : family.states)
            luminances.push_back(meanLuminance(bitmap(id)));
        // Every pair of states is compared, so a family of three states checks three pairs.
        for (std::size_t i = 0; i < luminances.size(); ++i) {
            for (std::size_t j = i + 1; j < luminances.size(); ++j) {
                EXPECT_GE(std::abs(luminances[i] - luminances[j]), distinctLuminance)
                    << family.states[i] << " vs " << family.states[j];
            }
        }
        // Pressed is the darker one.
        EXPECT_LT(luminances[1], luminances[0]);
    }
}

} // namespace
