#pragma once

#include "app/controller/PageId.h"
#include "app/startup/LanguageList.h"

namespace app {

class ApplicationState;
class WizardController;

// What the welcome page does without drawing: the skip-hardware-guide box, the language
// choice and Start, which leads to the hardware guide or, when skipped, the mode page.
class WelcomePageFlow final
{
public:
    explicit WelcomePageFlow(WizardController& controller);

    // Whether the skip box shows checked.
    bool skipHardwareGuide() const;
    void skipCheckBoxClicked(bool checked);

    // The offered languages and the one in use.
    LanguageList languages() const;
    // The user picked the language with that id (English when it cannot be used).
    void languageChosen(qint32 languageId);

    // Start with the skip box in that state: shows the next page and returns it. From
    // then on the guide counts as seen (stored for the next run as well).
    PageId start(bool skipBoxChecked);

private:
    WizardController& m_controller;
    ApplicationState& m_application;
};

} // namespace app
