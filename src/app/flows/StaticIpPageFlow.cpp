/*
 * Drives the static IP page. load copies the proposed address, mask and gateway into the page's
 * fields and blanks both DNS servers in the proposed settings. next shows a waiting step, then
 * acceptInput validates the input, probes the address and stores the validated settings. Only then
 * does ConfigurationFlows configure the camera. On a failed configuration, prepareRecommendation
 * overwrites the proposed settings with those from recommendedStaticSettings before the failure
 * page is shown. Each return path of next ends the waiting step.
 */
#include "app/flows/StaticIpPageFlow.h"

#include "app/controller/WizardController.h"
#include "app/flows/ConfigurationFlows.h"
#include "app/rules/FreeAddressSearch.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "camera/CameraRecord.h"

#include <algorithm>

namespace app {

namespace {

// Passed to recommendedStaticSettings as the pause between address probes, so messages keep being
// pumped during a long search.
constexpr int kProbePauseMs = 100;
const QString kNoAddress = QStringLiteral("0.0.0.0");

// toLatin1 turns a character with no Latin-1 form into '?', so only plain address text survives
// unchanged.
void setText(discovery::FixedText<16>& field, const QString& text)
{
    field.assign(text.toLatin1());
}

} // namespace

StaticIpPageFlow::StaticIpPageFlow(WizardController& controller, ConfigurationFlows& flows,
                                   AddressProbe probe)
    : m_controller(controller), m_flows(flows), m_probe(std::move(probe))
{
}

void StaticIpPageFlow::load()
{
    discovery::NetworkBlock& settings = m_controller.newNetworkSettings();
    // The page shows the proposed address, mask and gateway, and the DNS fields start empty
    // whatever the proposed settings held.
    m_fields = StaticIpInput{.ip = settings.ipAddress.text(),
                             .mask = settings.subnetMask.text(),
                             .gateway = settings.gateway.text(),
                             .dns1 = QString(),
                             .dns2 = QString()};
    setText(settings.dns1, kNoAddress);
    setText(settings.dns2, kNoAddress);
}

bool StaticIpPageFlow::next(const StaticIpInput& input)
{
    base::DebugLog(2, "Lumeris::Click next button on StaticIP page.");
    // The entered address goes with the waiting step; messages are pumped before the checks so it
    // can show while they run.
    m_controller.setWaiting(WaitingStep::CheckingAddress, input.ip);
    base::PumpMessages(500);
    if (!acceptInput(input)) {
        m_controller.endWaiting();
        return false;
    }
    base::PumpMessages(10);
    // Any code other than CONNECTION_SUCCESS leads to the failure page. next still returns true
    // because the input itself was accepted.
    const int code = m_flows.SetIPCamStatic();
    if (code != base::result::CONNECTION_SUCCESS) {
        // This must come before showConnectionFailure, so the failure page finds the
        // recommendation in newNetworkSettings.
        prepareRecommendation();
        m_controller.endWaiting();
        m_controller.showConnectionFailure(PageId::StaticIp, code);
        return true;
    }
    // Stream settings and features are read only after a successful configuration and handed on
    // with the page id.
    m_controller.continueAfterConfiguration(PageId::StaticIp,
                                            m_controller.readStreamSettingsAndFeatures());
    m_controller.endWaiting();
    return true;
}

// Applies three gates in order: validation messages, the address-in-use probe, then storing the
// validated settings. With no selected camera it accepts without probing and without storing
// anything.
bool StaticIpPageFlow::acceptInput(const StaticIpInput& input)
{
    const StaticIpValidation validation = validateStaticIpInput(input);
    if (!validation.accepted) {
        m_controller.endWaiting();
        for (const PopupText& message : validation.messages)
            m_controller.showMessage(message.key, message.defaultText);
        return false;
    }
    const discovery::CameraRecord* camera = m_controller.selectedCamera();
    if (!camera)
        return true;
    // The probe gets the camera's current address as well as the entered one; a refusal shows the
    // address-in-use popup.
    if (!staticAddressUsable(validation.ip, camera->ipAddress(), m_probe)) {
        m_controller.endWaiting();
        const PopupText inUse = addressInUseText();
        m_controller.showMessage(inUse.key, inUse.defaultText);
        return false;
    }
    // The proposed settings are replaced only after both checks pass.
    m_controller.newNetworkSettings() = staticSettings(validation);
    return true;
}

void StaticIpPageFlow::prepareRecommendation()
{
    // The waiting step changes while the free-address search probes hosts.
    m_controller.setWaitingStep(WaitingStep::FindingFreeAddress);
    m_controller.newNetworkSettings() = recommendedStaticSettings(
        m_controller.adapters(), m_controller.chosenAdapterAddress(),
        m_controller.chosenAdapterMask(), m_probe, [] { base::PumpMessages(kProbePauseMs); });
}

// Starts from a bare adapter holding the chosen address and mask. A listed adapter with the same
// address replaces it and supplies the gateway and DNS servers. Otherwise those stay at their
// default values.
discovery::NetworkBlock recommendedStaticSettings(const QList<platform::NetworkAdapter>& adapters,
                                                  const QString& chosenAddress,
                                                  const QString& chosenMask,
                                                  const AddressProbe& probe,
                                                  const ProbePause& pause)
{
    platform::NetworkAdapter adapter;
    adapter.ipAddress = chosenAddress;
    adapter.subnetMask = chosenMask;
    // Matches on the address alone, and the first listed adapter with that address wins.
    const auto current = std::find_if(adapters.begin(), adapters.end(), [&](const auto& entry) {
        return entry.ipAddress == chosenAddress;
    });
    if (current != adapters.end())
        adapter = *current;

    const std::optional<QString> address =
        findFreeAddress(adapter.ipAddress, adapter.subnetMask, probe, pause);
    // A failed search is only logged; the result is still static, with an empty address and the
    // adapter's other values.
    if (!address) {
        base::DebugLog(1, "No free address to recommend in the subnet of %s/%s.", adapter.ipAddress,
                       adapter.subnetMask);
    }
    discovery::NetworkBlock settings;
    settings.addressType = discovery::NetworkBlock::kAddressTypeStatic;
    setText(settings.ipAddress, address.value_or(QString()));
    setText(settings.subnetMask, adapter.subnetMask);
    setText(settings.gateway, adapter.gateway);
    setText(settings.dns1, adapter.dns1);
    setText(settings.dns2, adapter.dns2);
    return settings;
}

} // namespace app
