// Which cameras of a fleet one process runs on a shared link: the --cameras list and the
// checks on what it picks.

#include "CameraSelection.h"
#include "FleetFile.h"

#include <gtest/gtest.h>

namespace camsim {
namespace {

// The count 6 allows indices 0..5. "all", single indices, inclusive "a-b" ranges and comma lists
// are accepted, and the result is sorted without repeats: "4,0-1,1" gives 0,1,4. Every wrong form
// sets a non-empty error: empty text, out-of-range, negative, reversed, three-part, non-numeric, a
// trailing comma, or "ALL" in upper case.
TEST(CameraSelection, ListsAndRanges)
{
    struct Case
    {
        const char* text;
        std::vector<int> indices;
    };
    for (const Case& c : {Case{"all", {0, 1, 2, 3, 4, 5}}, Case{"3", {3}}, Case{"1-3", {1, 2, 3}},
                          Case{"4,0-1,1", {0, 1, 4}}, Case{"5-5", {5}}}) {
        QString error;
        EXPECT_EQ(selection::parse(QString::fromLatin1(c.text), 6, &error), c.indices)
            << c.text << ": " << error.toStdString();
    }
    for (const char* wrong : {"", "6", "-1", "3-1", "1-2-3", "a", "1,", "0-6", "ALL"}) {
        QString error;
        EXPECT_FALSE(selection::parse(QString::fromLatin1(wrong), 6, &error)) << wrong;
        EXPECT_FALSE(error.isEmpty()) << wrong;
    }
}

// The parse failure is reported, then an empty fleet is returned so the test goes on without
// crashing.
std::vector<CameraConfig> fleet(const char* json)
{
    QString error;
    auto cameras = parseFleet(QByteArray(json), &error);
    EXPECT_TRUE(cameras.has_value()) << error.toStdString();
    return cameras.value_or(std::vector<CameraConfig>{});
}

// a and c take the default segment ("lan"). b and d sit on "far" and share one MAC.
const char* kTwoSegments = R"({"defaults": {"model": "TRV-8310", "address": {"ip": "10.9.0.2"}},
  "cameras": [{"name": "a", "mac": "02:00:00:00:00:01"},
              {"name": "b", "mac": "02:00:00:00:00:02", "segment": "far"},
              {"name": "c", "mac": "02:00:00:00:00:03"},
              {"name": "d", "mac": "02:00:00:00:00:02", "segment": "far"}]})";

std::vector<QString> names(const std::optional<std::vector<CameraConfig>>& cameras)
{
    std::vector<QString> result;
    for (const CameraConfig& camera : cameras.value_or(std::vector<CameraConfig>{}))
        result.push_back(camera.name);
    return result;
}

// With a segment named, only cameras of that segment are kept, so "lan" over 0..2 gives a and c.
// With no segment, every pick must share one. Refusals name the fault: mixed segments, a repeated
// MAC (named on the later camera, d), or no camera left in the segment.
TEST(CameraSelection, PicksOneSegmentWithUniqueMacs)
{
    const auto cameras = fleet(kTwoSegments);
    QString error;
    EXPECT_EQ(names(selection::pick(cameras, {0, 1, 2}, QStringLiteral("lan"), &error)),
              (std::vector<QString>{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(names(selection::pick(cameras, {1}, QString(), &error)),
              (std::vector<QString>{QStringLiteral("b")}));

    struct Refused
    {
        std::vector<int> indices;
        const char* segment;
        const char* inError;
    };
    for (const Refused& r : {Refused{{0, 1}, "", "one segment"},
                             Refused{{1, 3}, "far", "d: MAC 02:00:00:00:00:02"},
                             Refused{{0, 2}, "far", "no camera"}}) {
        error.clear();
        EXPECT_FALSE(selection::pick(cameras, r.indices, QString::fromLatin1(r.segment), &error));
        EXPECT_TRUE(error.contains(QLatin1String(r.inError))) << error.toStdString();
    }
}

// The repeated-MAC check ignores letter case and names the second camera.
TEST(CameraSelection, MacsDifferingOnlyInCaseCollide)
{
    const auto cameras = fleet(R"({"defaults": {"model": "M", "address": {"ip": "10.9.0.2"}},
      "cameras": [{"name": "a", "mac": "02:00:00:00:00:AB"},
                  {"name": "b", "mac": "02:00:00:00:00:ab"}]})");
    QString error;
    EXPECT_FALSE(selection::pick(cameras, {0, 1}, QString(), &error));
    EXPECT_TRUE(error.startsWith(QLatin1String("b: MAC"))) << error.toStdString();
}

} // namespace
} // namespace camsim
