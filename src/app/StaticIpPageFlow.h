#pragma once

#include "app/StaticIpValidation.h"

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
    StaticIpPageFlow(WizardController& controller, ConfigurationFlows& flows);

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
    StaticIpInput m_fields;
};

} // namespace app
