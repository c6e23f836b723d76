#pragma once

#include "app/rules/StaticIpValidation.h"
#include "platform/NetworkAdapters.h"

#include <QList>

namespace app {

class ConfigurationFlows;
class WizardController;

// What the static IP page does without drawing: fills its fields from the proposed
// settings, validates what the user entered, makes sure nobody else uses the address,
// configures the camera, and after a failure prepares the settings the failure page
// recommends.
class StaticIpPageFlow final
{
public:
    // probe: whether a host answers at an address (the address-in-use check and the
    // recommendation).
    StaticIpPageFlow(WizardController& controller, ConfigurationFlows& flows, AddressProbe probe);

    // Runs each time the network page hands over.
    void load();
    // The fields as the page shows them after load.
    const StaticIpInput& fields() const { return m_fields; }

    // Next with the entered fields; false when the input was refused (messages shown).
    bool next(const StaticIpInput& input);

private:
    bool acceptInput(const StaticIpInput& input);
    void prepareRecommendation();

    WizardController& m_controller;
    ConfigurationFlows& m_flows;
    const AddressProbe m_probe;
    StaticIpInput m_fields;
};

// The settings the connection-failure page recommends after a static configuration failed:
// the first host after the PC's address in the subnet of the adapter the camera answered
// through (chosenAddress with chosenMask) that nobody answers at (findFreeAddress), with
// that adapter's mask, gateway and DNS servers as `adapters` (read now) give them; only the
// chosen address and mask when the adapter is no longer listed. The address stays empty
// when no probed host is free.
discovery::NetworkBlock recommendedStaticSettings(const QList<platform::NetworkAdapter>& adapters,
                                                  const QString& chosenAddress,
                                                  const QString& chosenMask,
                                                  const AddressProbe& probe,
                                                  const ProbePause& pause);

} // namespace app
