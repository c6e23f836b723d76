#include "app/flows/OptionalPageSteps.h"

#include "app/flows/FinishPagesFlow.h"
#include "app/controller/WizardController.h"
#include "base/DiagnosticLog.h"

namespace app {

void leaveOptionalPage(WizardController& controller, PageId page)
{
    controller.setWaiting(WaitingStep::ReadingSettings);
    if (controller.NextOptionalPage(page) == 0)
        controller.ShowPage(PageId::Congratulation);
    controller.endWaiting();
}

void returnFromOptionalPage(WizardController& controller, FinishPagesFlow& finishPages,
                            PageId backPage, quint32 pageBit, const char* clickLogLine)
{
    controller.offerOptionalPageAgain(pageBit);
    if (backPage == PageId::Search) {
        finishPages.searchAgain(clickLogLine);
        return;
    }
    base::DebugLog(2, clickLogLine);
    controller.ShowPage(backPage);
}

} // namespace app
