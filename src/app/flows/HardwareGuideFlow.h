#pragma once

#include "app/controller/PageId.h"

namespace app {

class WizardController;

// Back and Next of the three hardware guide pages (step 1 network cable, 2 camera cable,
// 3 power): the guide runs from the welcome page to the mode page.
class HardwareGuideFlow final
{
public:
    static constexpr int kStepCount = 3;

    explicit HardwareGuideFlow(WizardController& controller);

    // The page of a step (1 to 3).
    static PageId pageOfStep(int step);

    // Show the page before or after the step and return it.
    PageId back(int step);
    PageId next(int step);

private:
    WizardController& m_controller;
};

} // namespace app
