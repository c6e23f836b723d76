/*
 * Checks the batch video-size helpers. One snaps any width and height to a named size. One maps a
 * named size to its short name and back. One picks a size out of free text. The tests repeat the
 * table of eight named sizes as their expected values, so a change to that table must be made in
 * both places.
 */
#include "batch/ResolutionNames.h"

#include <gtest/gtest.h>

using batch::VideoSize;

// Width alone picks the band, from the top down. Above 1280 gives 1920x1080, 1025..1280 gives
// 720p, 801..1024 gives xga, and so on down to 352 and below, zero and negative, which give cif.
// Height only splits the width of exactly 1280: 1280x720 stays 720p, while 1280x721 and 1280x960
// go to 1280x1024.
TEST(ResolutionNamesTest, SnapPicksTheNamedSizeByWidthAndAt1280ByHeight)
{
    const struct
    {
        VideoSize given;
        VideoSize snapped;
    } cases[] = {
        {{1281, 1}, {1920, 1080}},   {{9999999, 9999999}, {1920, 1080}},
        {{1280, 720}, {1280, 720}},  {{1025, 0}, {1280, 720}},
        {{1280, 721}, {1280, 1024}}, {{1280, 960}, {1280, 1024}},
        {{1024, 9999}, {1024, 768}}, {{801, 600}, {1024, 768}},
        {{800, 1}, {800, 600}},      {{721, 480}, {800, 600}},
        {{720, 576}, {720, 480}},    {{641, 480}, {720, 480}},
        {{640, 360}, {640, 480}},    {{353, 288}, {640, 480}},
        {{352, 288}, {352, 240}},    {{0, 0}, {352, 240}},
        {{-5, -5}, {352, 240}},
    };
    // Structured bindings unpack each anonymous case struct; the streamed size names the failing
    // case.
    for (const auto& [given, snapped] : cases) {
        EXPECT_EQ(batch::ResolutionSnap(given.width, given.height), snapped)
            << given.width << "x" << given.height;
        // Every snapped size has a name.
        EXPECT_FALSE(batch::resolutionName(snapped).isEmpty());
    }
}

// Each of the eight names must map to its size and each size back to the same lower-case name.
TEST(ResolutionNamesTest, NamesAndSizesBothWays)
{
    const struct
    {
        const char* name;
        VideoSize size;
    } table[] = {
        {"1080p", {1920, 1080}}, {"720p", {1280, 720}}, {"sxga", {1280, 1024}},
        {"xga", {1024, 768}},    {"svga", {800, 600}},  {"d1", {720, 480}},
        {"vga", {640, 480}},     {"cif", {352, 240}},
    };
    for (const auto& [name, size] : table) {
        EXPECT_EQ(batch::resolutionName(size), QLatin1String(name));
        EXPECT_EQ(batch::resolutionFromName(QString::fromLatin1(name)), size) << name;
    }
    // Sizes outside the table have no name: 1280x960 (which snaps to sxga), a swapped 720x1280 and
    // 0x0 all give an empty string.
    EXPECT_TRUE(batch::resolutionName({1280, 960}).isEmpty());
    EXPECT_TRUE(batch::resolutionName({720, 1280}).isEmpty());
    EXPECT_TRUE(batch::resolutionName({0, 0}).isEmpty());
}

// A text is matched against the names in table order and the first name it contains wins. So
// "sxga" finds sxga before xga, and "cif,720p" gives 720p. Text matching no name, including an
// empty text or upper-case "VGA", falls back to 1920x1080.
TEST(ResolutionNamesTest, TextGivesTheFirstNameInTableOrder)
{
    const struct
    {
        const char* text;
        VideoSize size;
    } cases[] = {
        {"sxga", {1280, 1024}},                            // not xga
        {"svga", {800, 600}},                              // not vga
        {"cif,720p", {1280, 720}},                         // table order, not text order
        {"d1-disable", {720, 480}}, {"VGA", {1920, 1080}}, // names are case-sensitive
        {"", {1920, 1080}},         {"disable", {1920, 1080}},
    };
    for (const auto& [text, size] : cases)
        EXPECT_EQ(batch::resolutionFromName(QString::fromLatin1(text)), size) << text;
}
