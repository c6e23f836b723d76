#pragma once

#include "app/controller/PageId.h"

#include <optional>
#include <span>

namespace app {

// How the user or a flow leaves a page. Conditions that pick between several next pages
// (the hardware guide skipped, the mode chosen, what the camera offers) are told apart
// here, so that the table below alone decides where each one leads.
enum class PageOutcome
{
    Back,             // the page's Back button
    BackWithoutGuide, // the mode page's Back while the hardware guide is skipped
    Next,             // the page's Next the usual way
    NextWithoutGuide, // Welcome's Start while the hardware guide is skipped
    MassDeployment,   // the mode page's Next with Mass Deployment chosen
    ExportTask,       // the task page's Next with Export chosen
    ImportTask,       // the task page's Next with Configure or Upgrade chosen
    ChooseAddressing, // Professional mode: the camera's addressing is asked next
    StaticIpChosen,   // the network page's Next with a static address chosen
    DiscoveryOffered, // configured; the camera offers the internet discovery page
    MsnOffered,       // configured; the camera offers the MSN page
    Configured,       // configured with no optional page left to show
    ConnectionFailed, // the camera could not be reached after a change of address
    SearchAgain,      // back to the search page, which searches afresh
    JobFinished,      // a Mass Deployment run has ended
};

struct PageTransition
{
    PageId from;
    PageOutcome outcome;
    PageId to;
};

// Every move from page to page there is.
std::span<const PageTransition> pageTransitions();

// The page that follows from on outcome; nothing when that page has no such way out.
std::optional<PageId> nextPage(PageId from, PageOutcome outcome);

} // namespace app
