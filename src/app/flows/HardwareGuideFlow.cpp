/*
 * Maps guide step numbers to the three hardware guide pages and passes Back and Next on to the
 * controller's showNext, which picks and shows the target page and returns it. Steps out of range
 * are clamped first, so a step of 0 acts as step 1 and 7 as step 3. Only Next from the last step
 * lets events run before returning.
 */
#include "app/flows/HardwareGuideFlow.h"

#include "app/controller/WizardController.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"

#include <algorithm>

namespace app {

namespace {

// The mode page settles before the caller goes on.
constexpr int kSettleMs = 10;

int validStep(int step)
{
    // Clamps into 1..kStepCount, for example -2 gives 1 and 5 gives 3, so the table index in
    // pageOfStep stays in range.
    return std::clamp(step, 1, HardwareGuideFlow::kStepCount);
}

} // namespace

HardwareGuideFlow::HardwareGuideFlow(WizardController& controller) : m_controller(controller) {}

PageId HardwareGuideFlow::pageOfStep(int step)
{
    constexpr PageId kPages[] = {PageId::HardwareGuide1, PageId::HardwareGuide2,
                                 PageId::HardwareGuide3};
    return kPages[validStep(step) - 1];
}

PageId HardwareGuideFlow::back(int step)
{
    step = validStep(step);
    base::DebugLog(2, "Lumeris::Click back button on hardware %d page.\r\n", step);
    return m_controller.showNext(pageOfStep(step), PageOutcome::Back);
}

PageId HardwareGuideFlow::next(int step)
{
    step = validStep(step);
    base::DebugLog(2, "Lumeris::Click next button on hardware %d page.\r\n", step);
    const PageId target = m_controller.showNext(pageOfStep(step), PageOutcome::Next);
    // Next from step 3 leads out of the guide, so events run for kSettleMs before the caller goes
    // on.
    if (step == kStepCount)
        base::PumpMessages(kSettleMs);
    return target;
}

} // namespace app
