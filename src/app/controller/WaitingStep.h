#pragma once

#include <QString>

namespace base {
class TextLookup;
}

namespace app {

// What a flow is waiting for while the page in front shows its waiting window.
enum class WaitingStep
{
    Searching,
    CheckingLogin, // detail: the camera's name
    ReadingSettings,
    FindingFreeAddress,
    CheckingAddress, // detail: the address typed
    GivingAddress,   // detail: the address given
    SwitchingToDhcp,
    WaitingForCamera,
    CheckingName, // detail: the name asked for
    SavingSettings,
    CheckingNewAddresses,
};

// The step's line in the language file's [WaitingSteps] section, with its detail filled in:
// "Checking the login of Lobby...".
QString waitingStepText(const base::TextLookup& texts, WaitingStep step,
                        const QString& detail = {});

// The window's name for assistive technology, from [WaitingSteps] Title: "Please wait".
QString waitingTitleText(const base::TextLookup& texts);

} // namespace app
