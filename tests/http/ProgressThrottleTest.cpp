/*
 * Checks ProgressThrottle::admit, which decides whether a progress report is passed on, against
 * timed sequences of reports. It also checks how TransferProgress::percent rounds. Each case gets
 * a fresh throttle because admit's answer depends on the reports before it.
 */
#include "http/ProgressThrottle.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Report
{
    qint64 sent;
    qint64 total;
    qint64 atMs;
    bool passedOn;
};

struct ThrottleCase
{
    const char* name;
    std::vector<Report> reports;
};

// What the cases show: nothing passes while total is 0, and the first report with a known total
// passes. A higher whole percent passes only 200 ms or more after the last report passed. Reaching
// the total passes at once, but only once. A percent at or below the highest already passed never
// passes.
const ThrottleCase kCases[] = {
    {"nothing before the total is known",
     {{0, 0, 0, false}, {500, 0, 300, false}, {0, 1000, 600, true}}},
    {"the first report passes at once", {{10, 1000, 0, true}}},
    {"the same whole percent passes once",
     {{100, 1000, 0, true}, {109, 1000, 500, false}, {110, 1000, 1000, true}}},
    {"a higher percent waits for the interval",
     {{0, 1000, 0, true}, {500, 1000, 199, false}, {600, 1000, 200, true}}},
    {"completion passes at once",
     {{0, 1000, 0, true}, {990, 1000, 10, false}, {1000, 1000, 20, true}}},
    {"completion passes once", {{1000, 1000, 0, true}, {1000, 1000, 500, false}}},
    {"the percent never goes down when the body is sent again",
     {{400, 1000, 0, true},
      {100, 1000, 300, false},
      {400, 1000, 600, false},
      {500, 1000, 900, true}}},
};

TEST(ProgressThrottleTest, PassesOnWhatAListenerShouldSee)
{
    for (const ThrottleCase& testCase : kCases) {
        SCOPED_TRACE(testCase.name);
        http::ProgressThrottle throttle;
        for (std::size_t i = 0; i < testCase.reports.size(); ++i) {
            const Report& report = testCase.reports[i];
            EXPECT_EQ(throttle.admit({.sent = report.sent, .total = report.total}, report.atMs),
                      report.passedOn)
                << "report " << i;
        }
    }
}

TEST(ProgressThrottleTest, PercentIsWholeAndBounded)
{
    const struct
    {
        qint64 sent, total;
        int percent;
    } cases[] = {{0, 0, 0},   {5, 0, 0},      {0, 300, 0},     {2, 300, 0},
                 {3, 300, 1}, {299, 300, 99}, {300, 300, 100}, {400, 300, 100}};
    for (const auto& c : cases)
        EXPECT_EQ((http::TransferProgress{.sent = c.sent, .total = c.total}.percent()), c.percent)
            << c.sent << "/" << c.total;
}

} // namespace
