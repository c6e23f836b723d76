/*
 * Drives the internet discovery page through the shared optional-page gate, which holds the
 * camera's discovery settings and decides when the page is filled from the camera. load fills the
 * fields once per camera choice; edit keeps m_lastAccepted as the text a refused edit falls back
 * to. check and write first point the gate's settings at the selected camera's current address.
 * next leaves without a request when nothing changed, checks the name rules only when registration
 * is on, writes, reads the camera again and leaves. A write that times out leads to one address
 * refresh and one retry.
 */
#include "app/flows/InternetDiscoveryPageFlow.h"

#include "app/controller/WizardController.h"
#include "app/flows/CameraOptionalPageGate.h"
#include "app/flows/ConfigurationFlows.h"
#include "app/flows/OptionalPageSteps.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "base/Utf8Text.h"
#include "camera/CameraRecord.h"
#include "http/CgiAnswer.h"
#include "http/NativeCgi.h"

#include <array>

namespace app {

namespace {

using base::result::CONNECTION_SUCCESS;

const QString kTextSection = QStringLiteral("InternetDiscoveryPage");
constexpr int kMulticastQuerySeconds = 30;
constexpr int kUpnpRefreshPauseMs = 5000;
constexpr int kCheckSettleMs = 10;

struct RefreshTimeKeys
{
    const char16_t* valueKey;
    int defaultMinutes;
    const char16_t* textKey;
    const char16_t* defaultText;
};

// Each value and text is looked up in the language file, with these minutes and texts used when
// the file has no entry.
constexpr std::array<RefreshTimeKeys, 4> kRefreshTimes = {{
    {u"RefreshTime1Val", 60, u"RefreshTime1Str", u"1 hr"},
    {u"RefreshTime2Val", 180, u"RefreshTime2Str", u"3 hr"},
    {u"RefreshTime3Val", 360, u"RefreshTime3Str", u"6 hr"},
    {u"RefreshTime4Val", 1440, u"RefreshTime4Str", u"1 day"},
}};

PopupText nameAvailableText()
{
    return {QStringLiteral("str18"),
            QStringLiteral("Congratulations! This domain name is available for use.")};
}

// The camera's name as the box shows it: at most 32 bytes of its UTF-8 text.
QString shownName(const QByteArray& registered)
{
    return QString::fromUtf8(
        registered.first(base::utf8PrefixLength(registered, kDiscoveryNameMaxLength)));
}

} // namespace

InternetDiscoveryPageFlow::InternetDiscoveryPageFlow(WizardController& controller,
                                                     ConfigurationFlows& flows,
                                                     CameraOptionalPageGate& gate,
                                                     FinishPagesFlow& finishPages)
    : m_controller(controller), m_flows(flows), m_gate(gate), m_finishPages(finishPages)
{
}

QList<RefreshTimeEntry> InternetDiscoveryPageFlow::refreshTimes() const
{
    const base::TextLookup& texts = m_controller.application().texts();
    QList<RefreshTimeEntry> entries;
    for (const RefreshTimeKeys& keys : kRefreshTimes) {
        // QString::toInt gives 0 for a value that is not a number, so such an entry matches a
        // camera refresh time only when that time is 0.
        const QString value =
            texts.LookupText(kTextSection, keys.valueKey, QString::number(keys.defaultMinutes));
        entries.append({value.toInt(), texts.LookupText(kTextSection, keys.textKey,
                                                        QString::fromUtf16(keys.defaultText))});
    }
    return entries;
}

std::optional<DiscoveryPageFields> InternetDiscoveryPageFlow::load()
{
    // nullopt on later showings tells the page to keep what the user typed.
    if (!m_gate.takeLoadFromCamera(PageId::InternetDiscovery))
        return std::nullopt;
    const http::CDiscoverySetting& camera = m_gate.discoverySettings();
    DiscoveryPageFields fields;
    fields.name = shownName(camera.discoveryName());
    const int minutes = http::DecimalValue(camera.refreshTime());
    const QList<RefreshTimeEntry> entries = refreshTimes();
    // The last matching entry wins; when none matches, refreshEntry stays 0, the first entry. A
    // camera time of 180 with the defaults selects index 1.
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries.at(index).minutes == minutes)
            fields.refreshEntry = int(index);
    }
    // Seeds the edit filter, so a refused first edit falls back to the camera's name.
    m_lastAccepted = fields.name;
    return fields;
}

QString InternetDiscoveryPageFlow::modelName() const
{
    const discovery::CameraRecord* camera =
        std::as_const(m_controller).cameras().Lookup(m_controller.selectedMac());
    return camera ? camera->modelName() : QString();
}

QString InternetDiscoveryPageFlow::previewAddress(const QString& name) const
{
    const QString suffix = m_controller.application().texts().LookupText(
        kTextSection, u"CommonDomainLabel", QString());
    return discoveryPreviewAddress(name, suffix);
}

DiscoveryNameEdit InternetDiscoveryPageFlow::edit(const QString& typed)
{
    // Only an accepted edit moves m_lastAccepted forward; a refused one leaves it, so later edits
    // are still judged against the last good text.
    const DiscoveryNameEdit result = filterDiscoveryNameEdit(typed, m_lastAccepted);
    if (result.refused)
        m_controller.showMessage(discoveryCharacterText());
    else
        m_lastAccepted = result.text;
    return result;
}

int InternetDiscoveryPageFlow::check(const QString& name)
{
    base::DebugLog(2, "Lumeris::Click check button on Orbisync page.");
    // The waiting display is set and events run for kCheckSettleMs before the request, so it can
    // be drawn while the request runs.
    m_controller.setWaiting(WaitingStep::CheckingName, name);
    base::PumpMessages(kCheckSettleMs);
    // Points the settings at the camera's current address, which can differ from the one they were
    // read from.
    connectToSelectedCamera();
    const int code = m_gate.discoverySettings().CheckName(name);
    m_controller.endWaiting();
    if (code == CONNECTION_SUCCESS)
        m_controller.showMessage(nameAvailableText());
    else
        m_controller.showErrorPopup(code);
    return code;
}

int InternetDiscoveryPageFlow::next(const DiscoveryPageInput& input)
{
    base::DebugLog(2, "Lumeris::Click next button on Orbisync page.");
    // Without a selected camera nothing is shown and the page stays; kPending tells the caller.
    if (!m_controller.selectedCamera())
        return base::result::kPending;
    // Nothing changed: the page is left without any request to the camera.
    if (isUnchanged(input)) {
        leaveOptionalPage(m_controller, PageId::InternetDiscovery);
        return CONNECTION_SUCCESS;
    }
    // The name rules apply only when registration is on; switching it off sends the camera's own
    // name back.
    if (input.enabled) {
        if (const std::optional<PopupText> problem = discoveryNameProblem(input.name)) {
            m_controller.showMessage(*problem);
            return base::result::kInputRefused;
        }
    }
    m_controller.setWaiting(WaitingStep::SavingSettings);
    const int code = write(input);
    // Waiting ends here only on failure; on success the page is left with it still set.
    if (code != CONNECTION_SUCCESS) {
        m_controller.endWaiting();
        // Every answer shows its own message: a refused login, a missing CGI or a code
        // the camera should not send are not "name in use".
        m_controller.showErrorPopup(code);
        return code;
    }
    // Reading again makes the gate hold what the camera now has, so a later isUnchanged compares
    // against the written values.
    m_gate.read(PageId::InternetDiscovery);
    leaveOptionalPage(m_controller, PageId::InternetDiscovery);
    return CONNECTION_SUCCESS;
}

void InternetDiscoveryPageFlow::skip()
{
    base::DebugLog(2, "Lumeris::Click skip button on Orbisync page.");
    leaveOptionalPage(m_controller, PageId::InternetDiscovery);
}

void InternetDiscoveryPageFlow::back()
{
    returnFromOptionalPage(m_controller, m_finishPages, PageId::InternetDiscovery,
                           m_gate.backPage(PageId::InternetDiscovery), http::kOptionalPageDiscovery,
                           "Lumeris::Click back button on Orbisync page.");
}

bool InternetDiscoveryPageFlow::isUnchanged(const DiscoveryPageInput& input) const
{
    const http::CDiscoverySetting& camera = m_gate.discoverySettings();
    // Any nonzero enabled value on the camera counts as on, and the names are compared as UTF-8
    // bytes.
    return input.enabled == (camera.enabled() != 0) &&
           input.name.toUtf8() == camera.discoveryName();
}

// Registers the name, or switches the registration off keeping the camera's name, with
// the camera's own refresh time. A write that gets no answer is sent once more after the
// camera's address has been looked up again.
int InternetDiscoveryPageFlow::write(const DiscoveryPageInput& input)
{
    http::CDiscoverySetting& discovery = m_gate.discoverySettings();
    // With registration off the camera's current name is sent, and the refresh time is always the
    // camera's own, so this page never changes it.
    const QString name = input.enabled ? input.name : QString::fromUtf8(discovery.discoveryName());
    const int refreshTime = http::DecimalValue(discovery.refreshTime());
    const int enabled = input.enabled ? 1 : 0;
    connectToSelectedCamera();
    int code = discovery.ApplyDiscovery(enabled, name, refreshTime);
    // Only a time-out is retried; success and every other code are returned at once.
    if (code != base::result::CONNECTION_TIMEOUT)
        return code;
    refreshCameraAddress();
    connectToSelectedCamera();
    return discovery.ApplyDiscovery(enabled, name, refreshTime);
}

void InternetDiscoveryPageFlow::connectToSelectedCamera()
{
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    // Without a selected camera the settings keep their previous connection.
    if (camera)
        m_gate.discoverySettings().SetConnection(camera->cgiScheme(), camera->ipAddress(),
                                                 camera->cgiPort());
}

// A UPnP camera is found again by its MAC; another is asked for its network settings.
void InternetDiscoveryPageFlow::refreshCameraAddress()
{
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return;
    if (camera->foundBy == discovery::CameraRecord::kByUpnp) {
        // The MAC is copied before events run, so the lookup key does not depend on the record
        // while the list may change.
        const QString mac = camera->macAddress();
        // Events run for kUpnpRefreshPauseMs before the camera is searched for again by its MAC.
        base::PumpMessages(kUpnpRefreshPauseMs);
        m_flows.RefreshDeviceInfoByValue(mac);
        return;
    }
    // The query's result is not checked; the retry's connectToSelectedCamera reads whatever
    // address the selected record then holds.
    m_controller.multicast().Multicast_NetworkQueryReq(kMulticastQuerySeconds);
}

} // namespace app
