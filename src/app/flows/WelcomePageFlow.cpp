/*
 * Welcome page logic, passed through to ApplicationState. The skip box's state and clicks go to
 * hardwareGuideSkip, and the language list and change go to the language table and current id.
 * Start lets hardwareGuideSkip decide whether the guide is skipped and hands the matching outcome
 * to the controller.
 */
#include "app/flows/WelcomePageFlow.h"

#include "app/controller/WizardController.h"
#include "base/DiagnosticLog.h"

namespace app {

// The application state is taken from the controller once and held by reference.
WelcomePageFlow::WelcomePageFlow(WizardController& controller)
    : m_controller(controller), m_application(controller.application())
{
}

bool WelcomePageFlow::skipHardwareGuide() const
{
    return m_application.hardwareGuideSkip().isSet();
}

void WelcomePageFlow::skipCheckBoxClicked(bool checked)
{
    base::DebugLog(2, "Lumeris::Click skip hardware checkbox on welcome page.\r\n");
    m_application.hardwareGuideSkip().checkBoxClicked(checked);
}

LanguageList WelcomePageFlow::languages() const
{
    return languageList(m_application.languageTable(), m_application.languageId());
}

void WelcomePageFlow::languageChosen(qint32 languageId)
{
    base::DebugLog(2, "Lumeris::Chanage language on welcome page.\r\n");
    m_application.changeLanguage(languageId);
}

PageId WelcomePageFlow::start(bool skipBoxChecked)
{
    base::DebugLog(2, "Lumeris::Click start button on welcome page.\r\n");
    // startPressed decides from the box's state. NextWithoutGuide makes the controller skip the
    // guide pages.
    const bool skip = m_application.hardwareGuideSkip().startPressed(skipBoxChecked);
    return m_controller.showNext(PageId::Welcome,
                                 skip ? PageOutcome::NextWithoutGuide : PageOutcome::Next);
}

} // namespace app
