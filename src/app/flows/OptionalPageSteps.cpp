/*
 * Gives the optional pages their two ways out: forward under a waiting indication, or back with
 * the page marked as offered again.
 */
#include "app/flows/OptionalPageSteps.h"

#include "app/controller/WizardController.h"
#include "app/flows/FinishPagesFlow.h"
#include "base/DiagnosticLog.h"

namespace app {

void leaveOptionalPage(WizardController& controller, PageId page)
{
    controller.setWaiting(WaitingStep::ReadingSettings);
    // showNext runs here only when NextOptionalPage returns 0; the waiting indication ends either
    // way.
    if (controller.NextOptionalPage(page, page) == 0)
        controller.showNext(page, PageOutcome::Configured);
    controller.endWaiting();
}

void returnFromOptionalPage(WizardController& controller, FinishPagesFlow& finishPages, PageId page,
                            PageId backPage, quint32 pageBit, const char* clickLogLine)
{
    controller.offerOptionalPageAgain(pageBit);
    // For the search page, searchAgain takes the log line, so it is logged here only for other
    // back pages.
    if (backPage == PageId::Search) {
        finishPages.searchAgain(page, clickLogLine);
        return;
    }
    base::DebugLog(2, clickLogLine);
    controller.showNext(page, PageOutcome::Back);
}

} // namespace app
