/*
 * Looks up the line for a waiting step in the language file's WaitingSteps section, falling back
 * to an English default, and fills the step's detail into its %1 placeholder. The window title
 * comes from the same section.
 */
#include "app/controller/WaitingStep.h"

#include "base/TextLookup.h"

namespace app {

namespace {

constexpr char16_t kSection[] = u"WaitingSteps";

struct StepText
{
    // The lookup key as UTF-16, passed as it is to the text lookup.
    const char16_t* key;
    // The English text used when the language file has no line; converted from Latin-1 before the
    // lookup.
    const char* defaultText;
};

StepText stepText(WaitingStep step)
{
    switch (step) {
    case WaitingStep::Searching:
        return {u"Searching", "Searching for cameras..."};
    case WaitingStep::CheckingLogin:
        return {u"CheckingLogin", "Checking the login of %1..."};
    case WaitingStep::ReadingSettings:
        return {u"ReadingSettings", "Reading the camera's settings..."};
    case WaitingStep::FindingFreeAddress:
        return {u"FindingFreeAddress", "Looking for a free address..."};
    case WaitingStep::CheckingAddress:
        return {u"CheckingAddress", "Checking that %1 is free..."};
    case WaitingStep::GivingAddress:
        return {u"GivingAddress", "Giving the camera %1..."};
    case WaitingStep::SwitchingToDhcp:
        return {u"SwitchingToDhcp", "Switching the camera to DHCP..."};
    case WaitingStep::WaitingForCamera:
        return {u"WaitingForCamera", "Waiting for the camera to come back..."};
    case WaitingStep::CheckingName:
        return {u"CheckingName", "Checking the name %1..."};
    case WaitingStep::SavingSettings:
        return {u"SavingSettings", "Saving the settings in the camera..."};
    case WaitingStep::CheckingNewAddresses:
        return {u"CheckingNewAddresses", "Checking the new addresses..."};
    }
    // Reached only for a value outside the listed steps; it shows the settings-reading line.
    return {u"ReadingSettings", "Reading the camera's settings..."};
}

} // namespace

QString waitingStepText(const base::TextLookup& texts, WaitingStep step, const QString& detail)
{
    const StepText text = stepText(step);
    const QString line =
        texts.LookupText(kSection, text.key, QString::fromLatin1(text.defaultText));
    // Only lines with a %1 go through arg, so a translated line that drops the placeholder comes
    // back unchanged and without Qt's missing-argument warning.
    return line.contains(u"%1") ? line.arg(detail) : line;
}

QString waitingTitleText(const base::TextLookup& texts)
{
    return texts.LookupText(kSection, u"Title", QStringLiteral("Please wait"));
}

} // namespace app
