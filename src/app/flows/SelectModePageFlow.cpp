/*
 * Chooses which mode the mode page shows checked, stores the mode picked with Next and moves to
 * the page that follows, or back to the page before. Mass Deployment counts as offered only when
 * the lowest bit of the product's Model value in the machine settings is set.
 */
#include "app/flows/SelectModePageFlow.h"

#include "app/controller/WizardController.h"
#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "platform/SettingsStore.h"

namespace app {

namespace {

// The next page settles before it is asked to act.
constexpr int kSettleMs = 10;
constexpr quint32 kMassDeploymentBit = 1;

} // namespace

SelectModePageFlow::SelectModePageFlow(WizardController& controller,
                                       const platform::SettingsStore& settings)
    : m_controller(controller), m_settings(settings)
{
}

bool SelectModePageFlow::massDeploymentOffered() const
{
    const std::optional<quint32> model =
        m_settings.readDword(platform::SettingsRoot::LocalMachine, base::productKey(), u"Model");
    // A missing Model value reads as 0, so Mass Deployment is then not offered.
    return (model.value_or(0) & kMassDeploymentBit) != 0;
}

WizardMode SelectModePageFlow::shownChoice() const
{
    switch (m_controller.mode()) {
    case WizardMode::Professional:
        return WizardMode::Professional;
    case WizardMode::MassDeployment:
        // A stored Mass Deployment mode that is not offered shows Simple instead; any mode other
        // than these two also shows Simple.
        return massDeploymentOffered() ? WizardMode::MassDeployment : WizardMode::Simple;
    default:
        return WizardMode::Simple;
    }
}

PageId SelectModePageFlow::next(WizardMode choice)
{
    base::DebugLog(2, "Lumeris::Click next button on select mode page.\r\n");
    // The mode is stored before the next page is shown.
    m_controller.application().setWizardMode(choice);
    if (choice == WizardMode::MassDeployment) {
        const PageId target =
            m_controller.showNext(PageId::SelectMode, PageOutcome::MassDeployment);
        base::PumpMessages(kSettleMs);
        return target;
    }
    const PageId target = m_controller.showNext(PageId::SelectMode, PageOutcome::Next);
    base::PumpMessages(kSettleMs);
    // Only the non-Mass-Deployment path asks for a search here.
    Q_EMIT searchRequested();
    return target;
}

PageId SelectModePageFlow::back()
{
    base::DebugLog(2, "Lumeris::Click back button on select mode page.\r\n");
    const bool guideSkipped = m_controller.application().hardwareGuideSkip().isSet();
    // With the hardware guide skip set, Back uses the outcome that leaves the guide out.
    return m_controller.showNext(PageId::SelectMode,
                                 guideSkipped ? PageOutcome::BackWithoutGuide : PageOutcome::Back);
}

} // namespace app
