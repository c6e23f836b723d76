/*
 * Checks the wizard's page transition table in three ways: a walk from Welcome over the table must
 * reach every page, no page and outcome pair may appear twice, and nextPage must map chosen back,
 * forward and configuration outcomes to the expected pages. Pairs with no row in the table give
 * std::nullopt.
 */
#include "app/controller/PageTransitions.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace {

using app::nextPage;
using app::PageId;
using app::PageOutcome;

// The reachability test compares against this list, so a page added to the table must be added
// here too.
const std::vector<PageId> kEveryPage = {
    PageId::Welcome,        PageId::HardwareGuide1,    PageId::HardwareGuide2,
    PageId::HardwareGuide3, PageId::SelectMode,        PageId::Search,
    PageId::Network,        PageId::StaticIp,          PageId::ConnectionFailure,
    PageId::Congratulation, PageId::InternetDiscovery, PageId::MsnSetting,
    PageId::SelectBatch,    PageId::ExportCamera,      PageId::ImportCamera,
    PageId::BatchResult,
};

// This is a depth-first walk with toVisit as a stack. insert().second is true only the first time
// a page is reached, so each page is pushed once and the cycles that Back rows form still end.
std::set<PageId> reachableFromWelcome()
{
    std::set<PageId> reached = {PageId::Welcome};
    std::vector<PageId> toVisit = {PageId::Welcome};
    while (!toVisit.empty()) {
        const PageId page = toVisit.back();
        toVisit.pop_back();
        for (const app::PageTransition& transition : app::pageTransitions()) {
            if (transition.from == page && reached.insert(transition.to).second)
                toVisit.push_back(transition.to);
        }
    }
    return reached;
}

TEST(PageTransitionsTest, EveryPageIsReachedFromWelcome)
{
    EXPECT_EQ(reachableFromWelcome(), std::set<PageId>(kEveryPage.begin(), kEveryPage.end()));
}

// A second row with the same page and outcome fails this test, which prints both as integers.
TEST(PageTransitionsTest, EachPageAndOutcomeLeadsToOnePageOnly)
{
    std::set<std::pair<PageId, PageOutcome>> seen;
    for (const app::PageTransition& transition : app::pageTransitions()) {
        EXPECT_TRUE(seen.insert({transition.from, transition.outcome}).second)
            << static_cast<int>(transition.from) << " outcome "
            << static_cast<int>(transition.outcome);
    }
}

// SelectMode has two ways back, to HardwareGuide3 or to Welcome when the guide was skipped.
// SearchAgain leads to Search from four different pages.
TEST(PageTransitionsTest, BackLeadsWhereEachPageCameFrom)
{
    struct Case
    {
        PageId from;
        PageOutcome outcome;
        PageId expected;
    };
    const Case cases[] = {
        {PageId::HardwareGuide1, PageOutcome::Back, PageId::Welcome},
        {PageId::HardwareGuide2, PageOutcome::Back, PageId::HardwareGuide1},
        {PageId::HardwareGuide3, PageOutcome::Back, PageId::HardwareGuide2},
        {PageId::SelectMode, PageOutcome::Back, PageId::HardwareGuide3},
        {PageId::SelectMode, PageOutcome::BackWithoutGuide, PageId::Welcome},
        {PageId::Search, PageOutcome::Back, PageId::SelectMode},
        {PageId::Network, PageOutcome::Back, PageId::Search},
        {PageId::StaticIp, PageOutcome::Back, PageId::Network},
        {PageId::MsnSetting, PageOutcome::Back, PageId::InternetDiscovery},
        {PageId::InternetDiscovery, PageOutcome::SearchAgain, PageId::Search},
        {PageId::MsnSetting, PageOutcome::SearchAgain, PageId::Search},
        {PageId::Congratulation, PageOutcome::SearchAgain, PageId::Search},
        {PageId::ConnectionFailure, PageOutcome::SearchAgain, PageId::Search},
        {PageId::SelectBatch, PageOutcome::Back, PageId::SelectMode},
        {PageId::ExportCamera, PageOutcome::Back, PageId::SelectBatch},
        {PageId::ImportCamera, PageOutcome::Back, PageId::SelectBatch},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPage(c.from, c.outcome), c.expected) << static_cast<int>(c.from);
}

// Every page a camera is configured from ends the same ways: on to an optional page the
// camera offers, or to the congratulation page; a changed address may fail.
TEST(PageTransitionsTest, ConfigurationEndsAreMappedFromEveryConfiguringPage)
{
    // The optional-page and configured rows must be present for all three configuring pages.
    for (const PageId from : {PageId::Search, PageId::Network, PageId::StaticIp}) {
        EXPECT_EQ(nextPage(from, PageOutcome::DiscoveryOffered), PageId::InternetDiscovery);
        EXPECT_EQ(nextPage(from, PageOutcome::MsnOffered), PageId::MsnSetting);
        EXPECT_EQ(nextPage(from, PageOutcome::Configured), PageId::Congratulation);
    }
    for (const PageId from : {PageId::Network, PageId::StaticIp})
        EXPECT_EQ(nextPage(from, PageOutcome::ConnectionFailed), PageId::ConnectionFailure);
    // Search has no ConnectionFailed row, so nextPage gives nullopt.
    EXPECT_EQ(nextPage(PageId::Search, PageOutcome::ConnectionFailed), std::nullopt);
    EXPECT_EQ(nextPage(PageId::InternetDiscovery, PageOutcome::MsnOffered), PageId::MsnSetting);
    for (const PageId from : {PageId::InternetDiscovery, PageId::MsnSetting})
        EXPECT_EQ(nextPage(from, PageOutcome::Configured), PageId::Congratulation);
}

TEST(PageTransitionsTest, ForwardMovesFollowTheChoicesMade)
{
    struct Case
    {
        PageId from;
        PageOutcome outcome;
        PageId expected;
    };
    const Case cases[] = {
        {PageId::Welcome, PageOutcome::Next, PageId::HardwareGuide1},
        {PageId::Welcome, PageOutcome::NextWithoutGuide, PageId::SelectMode},
        {PageId::HardwareGuide1, PageOutcome::Next, PageId::HardwareGuide2},
        {PageId::HardwareGuide2, PageOutcome::Next, PageId::HardwareGuide3},
        {PageId::HardwareGuide3, PageOutcome::Next, PageId::SelectMode},
        {PageId::SelectMode, PageOutcome::Next, PageId::Search},
        {PageId::SelectMode, PageOutcome::MassDeployment, PageId::SelectBatch},
        {PageId::Search, PageOutcome::ChooseAddressing, PageId::Network},
        {PageId::Network, PageOutcome::StaticIpChosen, PageId::StaticIp},
        {PageId::SelectBatch, PageOutcome::ExportTask, PageId::ExportCamera},
        {PageId::SelectBatch, PageOutcome::ImportTask, PageId::ImportCamera},
        {PageId::ExportCamera, PageOutcome::Next, PageId::SelectBatch},
        {PageId::ImportCamera, PageOutcome::JobFinished, PageId::BatchResult},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextPage(c.from, c.outcome), c.expected) << static_cast<int>(c.from);
}

// Neither page has a Back row, so nextPage gives nullopt for both.
TEST(PageTransitionsTest, TheResultPageAndWelcomeHaveNoWayBack)
{
    EXPECT_EQ(nextPage(PageId::Welcome, PageOutcome::Back), std::nullopt);
    EXPECT_EQ(nextPage(PageId::BatchResult, PageOutcome::Back), std::nullopt);
}

} // namespace
