/*
 * Holds the wizard's whole page graph as one constant table of (from, outcome, to) rows.
 * pageTransitions exposes that table, and nextPage finds a target by scanning it in order. Adding
 * a way out of a page means adding a row here. A page and outcome pair with no row makes nextPage
 * return nothing, so the caller must handle that case.
 */
#include "app/controller/PageTransitions.h"

#include <array>

namespace app {

namespace {

using enum PageOutcome;
using P = PageId;

// Each (from, outcome) pair appears in one row only, so the first match nextPage finds is the only
// one. A second row with the same pair could never be reached.
constexpr auto kTransitions = std::to_array<PageTransition>({
    {P::Welcome, Next, P::HardwareGuide1},
    {P::Welcome, NextWithoutGuide, P::SelectMode},
    {P::HardwareGuide1, Back, P::Welcome},
    {P::HardwareGuide1, Next, P::HardwareGuide2},
    {P::HardwareGuide2, Back, P::HardwareGuide1},
    {P::HardwareGuide2, Next, P::HardwareGuide3},
    {P::HardwareGuide3, Back, P::HardwareGuide2},
    {P::HardwareGuide3, Next, P::SelectMode},
    {P::SelectMode, Back, P::HardwareGuide3},
    {P::SelectMode, BackWithoutGuide, P::Welcome},
    {P::SelectMode, Next, P::Search},
    {P::SelectMode, MassDeployment, P::SelectBatch},
    {P::Search, Back, P::SelectMode},
    {P::Search, ChooseAddressing, P::Network},
    {P::Search, DiscoveryOffered, P::InternetDiscovery},
    {P::Search, MsnOffered, P::MsnSetting},
    {P::Search, Configured, P::Congratulation},
    {P::Network, Back, P::Search},
    {P::Network, StaticIpChosen, P::StaticIp},
    {P::Network, DiscoveryOffered, P::InternetDiscovery},
    {P::Network, MsnOffered, P::MsnSetting},
    {P::Network, Configured, P::Congratulation},
    {P::Network, ConnectionFailed, P::ConnectionFailure},
    {P::StaticIp, Back, P::Network},
    {P::StaticIp, DiscoveryOffered, P::InternetDiscovery},
    {P::StaticIp, MsnOffered, P::MsnSetting},
    {P::StaticIp, Configured, P::Congratulation},
    {P::StaticIp, ConnectionFailed, P::ConnectionFailure},
    {P::InternetDiscovery, SearchAgain, P::Search},
    {P::InternetDiscovery, MsnOffered, P::MsnSetting},
    {P::InternetDiscovery, Configured, P::Congratulation},
    // Back from the MSN page leads where it was offered from: the internet discovery page,
    // or the search page when that one was not shown.
    {P::MsnSetting, Back, P::InternetDiscovery},
    {P::MsnSetting, SearchAgain, P::Search},
    {P::MsnSetting, Configured, P::Congratulation},
    {P::Congratulation, SearchAgain, P::Search},
    {P::ConnectionFailure, SearchAgain, P::Search},
    {P::SelectBatch, Back, P::SelectMode},
    {P::SelectBatch, ExportTask, P::ExportCamera},
    {P::SelectBatch, ImportTask, P::ImportCamera},
    {P::ExportCamera, Back, P::SelectBatch},
    {P::ExportCamera, Next, P::SelectBatch},
    {P::ImportCamera, Back, P::SelectBatch},
    {P::ImportCamera, JobFinished, P::BatchResult},
});

} // namespace

std::span<const PageTransition> pageTransitions()
{
    // The span views a table with static storage, so it stays valid for the whole run.
    return kTransitions;
}

std::optional<PageId> nextPage(PageId from, PageOutcome outcome)
{
    // Linear scan; because the pairs are unique, row order does not change the result. Example:
    // (Network, StaticIpChosen) gives StaticIp, while (Welcome, Back) has no row and gives
    // nullopt.
    for (const PageTransition& transition : kTransitions) {
        if (transition.from == from && transition.outcome == outcome)
            return transition.to;
    }
    return std::nullopt;
}

} // namespace app
