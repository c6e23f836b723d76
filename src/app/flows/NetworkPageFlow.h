#pragma once

#include "app/rules/AddressingChoice.h"
#include "app/rules/FreeAddressSearch.h"
#include "camera/NetworkBlock.h"

namespace app {

class ConfigurationFlows;
class StaticIpPageFlow;
class WizardController;

// What the network page does without drawing: decides whether the camera's current
// addressing can be kept and which choice starts checked, proposes a free static address
// in the camera's subnet, and carries out the chosen addressing.
class NetworkPageFlow final
{
public:
    using Choice = AddressingChoice;

    // probe: whether a host answers at an address (for the proposed static address).
    NetworkPageFlow(WizardController& controller, ConfigurationFlows& flows,
                    StaticIpPageFlow& staticPage, AddressProbe probe);

    // Runs each time the search page hands over a camera.
    void load();
    // How many times load ran: the page shows the flow's choices again only for a new
    // hand-over, and keeps the user's choice when he comes back from the static IP page.
    int loadCount() const { return m_loadCount; }
    bool canKeepCurrent() const { return m_canKeepCurrent; }
    Choice checkedChoice() const { return m_checkedChoice; }
    // The last load searched the camera's subnet for an address to propose and found none
    // free: the proposed address is empty.
    bool noFreeAddress() const { return m_noFreeAddress; }

    // Next with the checked choice.
    void next(Choice choice);
    // The choice of the last Next (the connection-failure page advises on it).
    Choice chosenChoice() const { return m_chosenChoice; }

private:
    void proposeStaticAddress();

    WizardController& m_controller;
    ConfigurationFlows& m_flows;
    StaticIpPageFlow& m_staticPage;
    const AddressProbe m_probe;
    bool m_canKeepCurrent = false;
    Choice m_checkedChoice = Choice::Dhcp;
    Choice m_chosenChoice = Choice::Dhcp;
    int m_featureListResult = 0;
    int m_loadCount = 0;
    bool m_noFreeAddress = false;
};

// The static settings the network page proposes for a camera it cannot keep as it is: the
// first host after the camera's address in its current subnet (the camera's current mask)
// that nobody answers at (findFreeAddress), with the current mask, gateway and DNS servers.
// The address stays empty when no probed host is free: the user then has to enter one.
discovery::NetworkBlock proposedStaticSettings(const QString& cameraAddress,
                                               const discovery::NetworkBlock& current,
                                               const AddressProbe& probe, const ProbePause& pause);

} // namespace app
