#pragma once

#include "app/controller/PageId.h"
#include "app/controller/PageTransitions.h"
#include "app/controller/SearchSession.h"
#include "app/controller/WaitingStep.h"
#include "app/rules/PopupText.h"
#include "app/startup/ApplicationState.h"
#include "app/startup/LogLevelRefresh.h"
#include "camera/CameraList.h"
#include "camera/NetworkBlock.h"
#include "http/CChannelsSetting.h"
#include "protocol/MulticastRequester.h"

#include <QObject>

namespace base {
class PopupPresenter;
}

namespace app {

class OptionalPageGate;

// The wizard's frame without windows: owns the camera list and the searches, holds the
// selected camera, the PC adapter it answered through, the new network settings and the
// optional pages still to offer, and switches pages by announcing the page to show. The
// wizard's pages and the command line both follow pageRequested.
class WizardController final : public QObject
{
    Q_OBJECT

public:
    struct Setup
    {
        ApplicationState& application;
        const platform::SettingsStore& settings; // for the periodic log level refresh
        base::PopupPresenter& popups;
        platform::NetworkAdapterSource adapters;
    };

    explicit WizardController(Setup setup);
    ~WizardController() override;

    ApplicationState& application() { return m_application; }
    WizardMode mode() const { return m_application.wizardMode(); }
    bool isSimpleMode() const { return mode() == WizardMode::Simple; }

    discovery::CameraList& cameras() { return m_cameras; }
    const discovery::CameraList& cameras() const { return m_cameras; }
    SearchSession& searches() { return m_searches; }
    const SearchSession& searches() const { return m_searches; }
    discovery::MulticastRequester& multicast() { return m_multicast; }

    // Announces the page to show; every other page hides.
    void ShowPage(PageId page);
    // Shows the page the transition table names for leaving from on outcome, and returns
    // it (from when the table names none).
    PageId showNext(PageId from, PageOutcome outcome);
    PageId currentPage() const { return m_currentPage; }

    void selectCamera(const QString& mac);
    const QString& selectedMac() const { return m_selectedMac; }
    // The selected camera's record, or nullptr when it is not in the list.
    discovery::CameraRecord* selectedCamera() { return m_cameras.Lookup(m_selectedMac); }

    // The PC adapter (address and mask) through which the selected camera answered.
    void setChosenAdapter(const QString& ipAddress, const QString& subnetMask);
    const QString& chosenAdapterAddress() const { return m_adapterAddress; }
    const QString& chosenAdapterMask() const { return m_adapterMask; }

    // The addressing the network pages prepare and the configuration flows send.
    discovery::NetworkBlock& newNetworkSettings() { return m_newSettings; }
    http::CChannelsSetting& channelSettings() { return m_channels; }

    // Bits of the optional pages still to offer (http::kOptionalPageDiscovery, ...Msn).
    quint32 OptionalPages() const { return m_optionalPages; }
    // Back from an optional page: the page is offered again after the next configuration
    // step that asks for the optional pages.
    void offerOptionalPageAgain(quint32 bit) { m_optionalPages |= bit; }
    void setOptionalPageGate(OptionalPageGate* gate) { m_optionalPageGate = gate; }
    OptionalPageGate* optionalPageGate() const { return m_optionalPageGate; }

    // Reads which optional pages the selected camera offers (none in Simple mode).
    int Cgi_FeatureListGet();
    // Reads the selected camera's two video channels.
    int Cgi_ChannelsGet();
    // Leaving from, shows the next optional page the camera offers and that agrees to be
    // shown, with Back leading to backTarget: 1 internet discovery, 2 MSN, 0 none shown.
    int NextOptionalPage(PageId from, PageId backTarget);

    // Reads the camera's video channels and which optional pages it offers; the result of
    // the feature list read.
    int readStreamSettingsAndFeatures();
    // After a successful configuration: the optional pages the camera offers, else the
    // congratulation page (leaving from, the page that configured). A failed feature list
    // read offers internet discovery when that page can be used.
    void continueAfterConfiguration(PageId from, int featureListResult);

    // Shows the connection-failure page for a failed configuration sent from that page.
    void showConnectionFailure(PageId from, int code);
    int connectionFailureCode() const { return m_connectionFailureCode; }

    // The PC's network adapters, read now.
    QList<platform::NetworkAdapter> adapters() const { return m_adapters(); }

    // Shows the message for a failed result code.
    void showErrorPopup(int code);
    // Shows a message of the language file's "UI_PopupMessage" section.
    void showMessage(const QString& key, const QString& defaultText);
    void showMessage(const PopupText& text) { showMessage(text.key, text.defaultText); }
    // The waiting window of the page in front, with its line naming the step (shown while a
    // search or check runs); a step during a wait replaces the line.
    void setWaiting(WaitingStep step, const QString& detail = {});
    // Names the step a wait has come to, without starting one.
    void setWaitingStep(WaitingStep step, const QString& detail = {});
    // The wait is over; nothing happens when none runs.
    void endWaiting();
    bool isWaiting() const { return m_waiting; }
    // The current step's line in the user's language; empty before the first wait.
    const QString& waitingStepText() const { return m_waitingStepText; }

Q_SIGNALS:
    void pageRequested(app::PageId page);
    void waitingChanged(bool waiting);
    void waitingStepChanged(const QString& text);

private:
    ApplicationState& m_application;
    base::PopupPresenter& m_popups;
    discovery::CameraList m_cameras;
    SearchSession m_searches;
    LogLevelRefresh m_logLevelRefresh;
    discovery::MulticastRequester m_multicast;
    PageId m_currentPage = PageId::Welcome;
    QString m_selectedMac;
    QString m_adapterAddress;
    QString m_adapterMask;
    discovery::NetworkBlock m_newSettings;
    http::CChannelsSetting m_channels;
    quint32 m_optionalPages = 0;
    int m_connectionFailureCode = 0;
    platform::NetworkAdapterSource m_adapters;
    OptionalPageGate* m_optionalPageGate = nullptr;
    bool m_waiting = false;
    QString m_waitingStepText;
};

} // namespace app
