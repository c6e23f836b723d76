#include "pages/HardwareGuidePage.h"

#include "app/HardwareGuideFlow.h"
#include "app/WizardSession.h"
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
    return kSteps[std::clamp(step, 1, app::HardwareGuideFlow::kStepCount) - 1];
}

} // namespace

HardwareGuidePage::HardwareGuidePage(const ui::SkinResources& skin, app::WizardSession& session,
                                     int step)
    : PageFrame(skin, session.texts(), QString::fromLatin1(stepData(step).styleSection),
                stepData(step).background),
      m_session(session), m_step(std::clamp(step, 1, app::HardwareGuideFlow::kStepCount)),
      m_title(new ui::CfkPicture(skin, this)), m_instruction(new ui::CfkPicture(skin, this)),
      m_connection(new ui::CfkPicture(skin, this)), m_copyright(new ui::CfkPicture(skin, this)),
      m_version(new ui::CfkPicture(skin, this)), m_back(new ui::CfkPicture(skin, this)),
      m_next(new ui::CfkPicture(skin, this))
{
    // Every step shows the guide's heading ("Connection") in the header, where the camera's
    // name would sit, and the footer's version and copyright.
    m_title->hide();
    applyTexts();
    setTabChain({m_back, m_next});
    setOpeningControls({m_next});

    connect(m_back, &ui::CfkPicture::clicked, this,
            [this] { m_session.hardwareGuide().back(m_step); });
    connect(m_next, &ui::CfkPicture::clicked, this,
            [this] { m_session.hardwareGuide().next(m_step); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click exit button on hardware %d page.\r\n", m_step);
    });
}

void HardwareGuidePage::applyTexts()
{
    PageFrame::applyTexts();
    const QColor& white = ui::palette::kPrimaryText;
    const QColor& grey = ui::palette::kSecondaryText;
    m_title->setLook(labelLook(style("L1", "Talvenor IP Camera"), white, false));
    m_instruction->setLook(labelLook(style("L2", stepData(m_step).instruction), white, true));
    m_connection->setLook(labelLook(style("L5", "Connection"), white, false));
    m_copyright->setLook(labelLook(style("L6", kCopyrightLine), grey, false));
    ui::StyleRecord version = style("L10", "v1.2");
    version.text = m_session.application().productVersionText();
    m_version->setLook(labelLook(version, grey, false));
    m_back->setLook(backButtonLook(style("LabelBack", "Back")));
    m_next->setLook(nextButtonLook(style("LabelNext", "Next")));
}

} // namespace pages
