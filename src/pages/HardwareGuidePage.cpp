/*
 * Builds one hardware guide step from a three-entry table of style section, background and default
 * instruction, picked by step number. The step is clamped to 1..kStepCount on entry. Back and Next
 * pass that clamped value to the session's hardware guide flow.
 */
#include "pages/HardwareGuidePage.h"

#include "app/flows/HardwareGuideFlow.h"
#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"

#include <algorithm>

namespace pages {

namespace {

struct StepData
{
    const char* styleSection;
    unsigned int background;
    const char* instruction;
};

// Entry i holds step i+1. The array size is the flow's step count, so each added step needs an
// entry here.
const StepData kSteps[app::HardwareGuideFlow::kStepCount] = {
    {"PCPage.Style", 10023,
     "The camera comes with a network cable. Plug one end of the network cable into your "
     "network switch or router."},
    {"SHOWIPCAMPage.Style", 10024,
     "Plug the other end of the network cable into the camera's Ethernet port."},
    {"SHOWPOWERPage.Style", 10025,
     "Plug the power adapter into the camera's power port. connect the other end into an "
     "electrical outlet. please check if the LED light on the IP camers is on."},
};

const StepData& stepData(int step)
{
    // Out-of-range steps fall back to an end: step 0 gives the first entry and step 7 the third.
    return kSteps[std::clamp(step, 1, app::HardwareGuideFlow::kStepCount) - 1];
}

// Every step shows the guide's heading ("Connection") as its title, where the camera's
// name would sit, and the footer's version and copyright.
ui::PageChromeConfig chromeConfig(app::WizardSession& session)
{
    return ui::numberedChromeConfig({"L5", "Connection"},
                                    session.application().productVersionText(), "L10",
                                    {"L6", ui::kCopyrightLine});
}

} // namespace

HardwareGuidePage::HardwareGuidePage(const ui::SkinResources& skin, app::WizardSession& session,
                                     int step)
    : PageFrame(skin, session.texts(), QString::fromLatin1(stepData(step).styleSection),
                stepData(step).background, chromeConfig(session)),
      m_session(session), m_step(std::clamp(step, 1, app::HardwareGuideFlow::kStepCount)),
      m_instruction(new ui::CfkPicture(skin, this))
{
    applyTexts();
    setOpeningControls({&nextButton()});

    connect(&backButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.hardwareGuide().back(m_step); });
    connect(&nextButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.hardwareGuide().next(m_step); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click exit button on hardware %d page.\r\n", m_step);
    });
}

void HardwareGuidePage::applyTexts()
{
    PageFrame::applyTexts();
    m_instruction->setLook(
        labelLook(style("L2", stepData(m_step).instruction), ui::palette::kPrimaryText, true));
}

} // namespace pages
