#pragma once

#include "http/CChannelsSetting.h"
#include "http/MsnAccount.h"

#include <array>
#include <optional>
#include <QString>

namespace app {

class CameraOptionalPageGate;
class FinishPagesFlow;
class WizardController;

// The MSN page's edit boxes: the camera's account, password and friendly name, and the
// accounts of buddies 1 to 5 (the page shows 1 and 2).
struct MsnPageTexts
{
    QString account;
    QString password;
    QString friendlyName;
    std::array<QString, http::MsnAccount::kBuddyCount> buddies;
};

// What the page holds when the user presses Next.
struct MsnPageInput
{
    MsnPageTexts texts;
    bool startInstantly = false;
};

// What the MSN notification page does without drawing: fills the boxes from the camera,
// checks the addresses, sends the settings (msn.cgi), and with "Start MSN instantly." turns
// stream 2 into the stream the notification sends; then moves on to the next optional page
// or the congratulation page.
class MsnSettingPageFlow final
{
public:
    MsnSettingPageFlow(WizardController& controller, CameraOptionalPageGate& gate,
                       FinishPagesFlow& finishPages);

    // Page shown: the camera's values on the first showing after a camera choice; nothing
    // on later showings, when the page keeps what the user typed.
    std::optional<MsnPageTexts> load();

    // Next: sends the settings. 0 when the page was left (nothing changed, or the camera
    // took them), base::result::kInputRefused when an address was refused, else the
    // camera's result code; every failure shows its message and the page stays.
    int next(const MsnPageInput& input);
    // Skip: leaves the page without touching the camera.
    void skip();
    // Back: the page that showed this one, the page offered again after it.
    void back();

private:
    bool isChanged(const MsnPageInput& input) const;
    bool acceptAddresses(const MsnPageTexts& texts);
    http::MsnAccount settingsToSend(const MsnPageTexts& texts) const;
    int startMsnStream();

    WizardController& m_controller;
    CameraOptionalPageGate& m_gate;
    FinishPagesFlow& m_finishPages;
    http::CChannelsSetting m_channels;
};

} // namespace app
