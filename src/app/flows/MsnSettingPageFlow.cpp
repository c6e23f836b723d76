/*
 * Drives the account notification page through the shared optional-page gate. load fills the page
 * from the camera's account once per camera choice. next leaves at once when nothing changed and
 * start-now is off; otherwise it checks the account and the two shown buddies, sends the camera's
 * current account with the page's values laid over it, reads the camera again and, when asked,
 * switches the notification stream through m_channels before the controller rereads its channels.
 * A failure ends the waiting display and shows the time-out message or the general one, keeping
 * the page.
 */
#include "app/flows/MsnSettingPageFlow.h"

#include "app/controller/WizardController.h"
#include "app/flows/CameraOptionalPageGate.h"
#include "app/flows/OptionalPageSteps.h"
#include "app/rules/MsnAddressRule.h"
#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "camera/CameraRecord.h"
#include "http/NativeCgi.h"

namespace app {

namespace {

using base::result::CONNECTION_SUCCESS;
using http::MsnAccount;

// Buddies 1 and 2 are the ones the page shows and checks.
constexpr int kShownBuddies = 2;

const PopupText kInvalidAccount{QStringLiteral("str25"),
                                QStringLiteral("Please enter a valid MSN account.")};
const PopupText kInvalidBuddy{QStringLiteral("str24"),
                              QStringLiteral("Please enter a valid buddy account.")};
const PopupText kNoAnswer{
    QStringLiteral("str8"),
    QStringLiteral("Fail to configure network. Please verify your IP settings.")};
const PopupText kSettingFailed{QStringLiteral("str20"),
                               QStringLiteral("Sorry, the setting is failed!  Click \"skip\" to "
                                              "leave out this setting, or reenter again!")};

} // namespace

MsnSettingPageFlow::MsnSettingPageFlow(WizardController& controller, CameraOptionalPageGate& gate,
                                       FinishPagesFlow& finishPages)
    : m_controller(controller), m_gate(gate), m_finishPages(finishPages)
{
}

std::optional<MsnPageTexts> MsnSettingPageFlow::load()
{
    if (!m_gate.takeLoadFromCamera(PageId::MsnSetting))
        return std::nullopt;
    const MsnAccount& camera = m_gate.msnSettings().account();
    // buddies starts empty and is filled below for every buddy the camera holds, including those
    // beyond the two shown.
    MsnPageTexts texts{.account = QString::fromUtf8(camera.account),
                       .password = QString::fromUtf8(camera.password),
                       .friendlyName = QString::fromUtf8(camera.friendlyName),
                       .buddies = {}};
    for (int index = 0; index < MsnAccount::kBuddyCount; ++index)
        texts.buddies.at(index) = QString::fromUtf8(camera.buddies.at(index).account);
    return texts;
}

int MsnSettingPageFlow::next(const MsnPageInput& input)
{
    base::DebugLog(2, "Lumeris::Click next button on MSNSetting page.");
    // Nothing changed and no start requested: the page is left with no request.
    if (!isChanged(input)) {
        leaveOptionalPage(m_controller, PageId::MsnSetting);
        return CONNECTION_SUCCESS;
    }
    // acceptAddresses has already shown the message for the refused field.
    if (!acceptAddresses(input.texts))
        return base::result::kInputRefused;
    // The camera is checked only after the field rules, and its absence shows no message.
    const discovery::CameraRecord* selected = m_controller.selectedCamera();
    if (!selected)
        return base::result::kPending;
    // The request keeps events flowing: it works on a copy of the record.
    const discovery::CameraRecord camera = *selected;
    m_controller.setWaiting(WaitingStep::SavingSettings);
    int code = http::MsnSet(camera, settingsToSend(input.texts));
    if (code == CONNECTION_SUCCESS) {
        // The gate is read again before the stream step, so it reflects the written account even
        // when that step fails.
        m_gate.read(PageId::MsnSetting);
        if (input.startInstantly)
            code = startMsnStream();
    }
    // Waiting ends here only on failure; success leaves with it still set.
    if (code != CONNECTION_SUCCESS) {
        m_controller.endWaiting();
        // Only a time-out gets the no-answer message; every other failure, kPending from
        // startMsnStream included, gets the general one.
        m_controller.showMessage(code == base::result::CONNECTION_TIMEOUT ? kNoAnswer
                                                                          : kSettingFailed);
        return code;
    }
    leaveOptionalPage(m_controller, PageId::MsnSetting);
    return CONNECTION_SUCCESS;
}

void MsnSettingPageFlow::skip()
{
    base::DebugLog(2, "Lumeris::Click skip button on MSNSetting page.");
    leaveOptionalPage(m_controller, PageId::MsnSetting);
}

void MsnSettingPageFlow::back()
{
    returnFromOptionalPage(m_controller, m_finishPages, PageId::MsnSetting,
                           m_gate.backPage(PageId::MsnSetting), http::kOptionalPageMsn,
                           "Lumeris::Click back button on MSNSetting page.");
}

bool MsnSettingPageFlow::isChanged(const MsnPageInput& input) const
{
    // Start-now forces a write even when every field matches the camera.
    if (input.startInstantly)
        return true;
    const MsnAccount& camera = m_gate.msnSettings().account();
    const MsnPageTexts& texts = input.texts;
    // All kBuddyCount buddies are compared, so a hidden buddy only counts as changed when the
    // page's copy differs from the camera's.
    bool changed = texts.account.toUtf8() != camera.account ||
                   texts.password.toUtf8() != camera.password ||
                   texts.friendlyName.toUtf8() != camera.friendlyName;
    for (int index = 0; index < MsnAccount::kBuddyCount; ++index)
        changed = changed || texts.buddies.at(index).toUtf8() != camera.buddies.at(index).account;
    return changed;
}

// The account, then buddies 1 and 2, each when filled in. A hidden buddy the camera holds
// is sent back as it is, whatever it looks like.
bool MsnSettingPageFlow::acceptAddresses(const MsnPageTexts& texts)
{
    // An empty account or buddy is accepted; only a filled-in one must pass isValidMsnAddress, and
    // the first bad field stops the check.
    if (!texts.account.isEmpty() && !isValidMsnAddress(texts.account)) {
        m_controller.showMessage(kInvalidAccount);
        return false;
    }
    for (int index = 0; index < kShownBuddies; ++index) {
        const QString& buddy = texts.buddies.at(index);
        if (!buddy.isEmpty() && !isValidMsnAddress(buddy)) {
            m_controller.showMessage(kInvalidBuddy);
            return false;
        }
    }
    return true;
}

// Buddies 1 and 2 are on when their boxes are filled in; 3 to 5 stay as the camera has them.
MsnAccount MsnSettingPageFlow::settingsToSend(const MsnPageTexts& texts) const
{
    // Starting from the camera's account keeps every field the page does not show as the camera
    // has it.
    MsnAccount settings = m_gate.msnSettings().account();
    settings.account = texts.account.toUtf8();
    settings.password = texts.password.toUtf8();
    settings.friendlyName = texts.friendlyName.toUtf8();
    for (int index = 0; index < kShownBuddies; ++index) {
        MsnAccount::Buddy& buddy = settings.buddies.at(index);
        buddy.account = texts.buddies.at(index).toUtf8();
        // For example, an empty buddy 2 box sends buddy 2 with an empty account and enabled 0.
        buddy.enabled = buddy.account.isEmpty() ? 0 : 1;
    }
    return settings;
}

// Stream 2 becomes the stream the notification sends; the wizard's own copy of the
// streams is read again afterwards.
int MsnSettingPageFlow::startMsnStream()
{
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return base::result::kPending;
    // The query uses the record's scheme, address, port and credentials; a failed query returns
    // before any stream is changed.
    int code =
        m_channels.Query(camera->cgiScheme(), camera->ipAddress(), camera->cgiPort(),
                         camera->credentials.userName.text(), camera->credentials.password.text());
    if (code != CONNECTION_SUCCESS)
        return code;
    m_channels.UseMsnStream();
    code = m_channels.UpdateChannels();
    // The controller rereads its channels only after the update succeeded, and that reread's
    // result does not change the returned code.
    if (code == CONNECTION_SUCCESS)
        m_controller.Cgi_ChannelsGet();
    return code;
}

} // namespace app
