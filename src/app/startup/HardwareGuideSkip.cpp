/*
 * Keeps the skip flag in memory and mirrors every change to the user setting "Skip" at once.
 */
#include "app/startup/HardwareGuideSkip.h"

#include "base/AppIdentity.h"
#include "platform/SettingsStore.h"

namespace app {

HardwareGuideSkip::HardwareGuideSkip(platform::SettingsStore& settings)
    : m_settings(settings),
      m_skip(settings.readDecimal(platform::SettingsRoot::CurrentUser, base::productKey(), u"Skip")
                 .value_or(0) != 0)
{
}

void HardwareGuideSkip::checkBoxClicked(bool checked)
{
    m_skip = checked;
    store(checked);
}

bool HardwareGuideSkip::startPressed(bool checkBoxChecked)
{
    // The caller gets this press's check box state. Either way the flag is forced on and stored,
    // so even an unchecked press skips the guide from the next start.
    const bool skipThisTime = checkBoxChecked;
    m_skip = true;
    store(true);
    return skipThisTime;
}

void HardwareGuideSkip::store(bool skip)
{
    m_settings.writeString(platform::SettingsRoot::CurrentUser, base::productKey(), u"Skip",
                           skip ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace app
