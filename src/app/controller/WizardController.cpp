/*
 * Wires the camera list to the searches and the multicast requester, switches pages by emitting
 * pageRequested, and decides which optional pages follow a configuration. It also keeps the
 * waiting window's state and line, emitting signals only when they change. Optional page bits are
 * filled by Cgi_FeatureListGet and used up one by one by NextOptionalPage.
 */
#include "app/controller/WizardController.h"

#include "app/controller/OptionalPageGate.h"
#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/Popup.h"
#include "base/PopupPresenter.h"
#include "camera/CameraRecord.h"
#include "http/NativeCgi.h"
#include "http/ParamCgi.h"

namespace app {

// m_cameras is declared before m_searches and m_multicast, so the list already exists when both
// take a reference to it.
WizardController::WizardController(Setup setup)
    : m_application(setup.application), m_popups(setup.popups),
      m_searches(m_cameras, {.brands = setup.application.brandList(),
                             .companyName = base::kCompanyName.toUtf8(),
                             .adapters = setup.adapters}),
      m_logLevelRefresh(setup.settings), m_multicast(m_cameras, setup.adapters),
      m_adapters(setup.adapters)
{
    // Video servers found by the searches have their properties read through param.cgi, with the
    // login handed to the reader.
    m_searches.setParamReader(
        [](discovery::CameraRecord& record, const QString& user, const QString& password) {
            http::ReadParamProperties(record, user, password);
        });
    m_logLevelRefresh.start();
}

WizardController::~WizardController() = default;

void WizardController::ShowPage(PageId page)
{
    m_currentPage = page;
    Q_EMIT pageRequested(page);
}

// An outcome the table does not map trips the assertion in debug builds. Otherwise the wizard
// stays on the same page and returns from.
PageId WizardController::showNext(PageId from, PageOutcome outcome)
{
    const std::optional<PageId> to = nextPage(from, outcome);
    Q_ASSERT(to);
    if (!to)
        return from;
    ShowPage(*to);
    return *to;
}

void WizardController::selectCamera(const QString& mac)
{
    m_selectedMac = mac;
    m_multicast.setSelectedCamera(mac);
}

void WizardController::setChosenAdapter(const QString& ipAddress, const QString& subnetMask)
{
    m_adapterAddress = ipAddress;
    m_adapterMask = subnetMask;
    m_multicast.setChosenAdapter(ipAddress);
}

// The bits are cleared first, so a failed or skipped read leaves no optional page to offer. Simple
// mode reports success with none offered.
int WizardController::Cgi_FeatureListGet()
{
    m_optionalPages = 0;
    if (isSimpleMode())
        return base::result::CONNECTION_SUCCESS;
    const discovery::CameraRecord* camera = selectedCamera();
    if (!camera)
        return base::result::kPending;
    quint32 offered = 0;
    const int code = http::FeatureListGet(*camera, offered);
    // Only the bits the camera reports are added. A failed read may still leave some set when
    // FeatureListGet filled offered before failing.
    m_optionalPages |= offered;
    return code;
}

int WizardController::Cgi_ChannelsGet()
{
    const discovery::CameraRecord* camera = selectedCamera();
    if (!camera)
        return base::result::kPending;
    return m_channels.Query(camera->cgiScheme(), camera->ipAddress(), camera->cgiPort(),
                            camera->credentials.userName.text(),
                            camera->credentials.password.text());
}

// Offers are checked in order: internet discovery (returns 1), then MSN (returns 2). Each bit is
// cleared before the gate is asked, so a refused page is not offered again unless
// offerOptionalPageAgain restores it. A refusal returns 0 without trying the later offer, whose
// bit stays set. Example: with both bits set and discovery accepted, InternetDiscovery shows, 1 is
// returned, and the MSN bit waits for the next call.
int WizardController::NextOptionalPage(PageId from, PageId backTarget)
{
    struct Offer
    {
        quint32 bit;
        PageId page;
        PageOutcome outcome;
        int shown;
    };
    for (const Offer offer :
         {Offer{http::kOptionalPageDiscovery, PageId::InternetDiscovery,
                PageOutcome::DiscoveryOffered, 1},
          Offer{http::kOptionalPageMsn, PageId::MsnSetting, PageOutcome::MsnOffered, 2}}) {
        if (!(m_optionalPages & offer.bit))
            continue;
        m_optionalPages &= ~offer.bit;
        if (!m_optionalPageGate || !m_optionalPageGate->isAvailable(offer.page))
            return 0;
        m_optionalPageGate->setBackPage(offer.page, backTarget);
        showNext(from, offer.outcome);
        return offer.shown;
    }
    return 0;
}

int WizardController::readStreamSettingsAndFeatures()
{
    setWaitingStep(WaitingStep::ReadingSettings);
    const int channels = Cgi_ChannelsGet();
    // A failed channel read is only logged. The caller sees the feature list result alone.
    if (channels != base::result::CONNECTION_SUCCESS)
        base::DebugLog(2, "Cgi_ChannelsGet() error - %d", channels);
    return Cgi_FeatureListGet();
}

void WizardController::continueAfterConfiguration(PageId from, int featureListResult)
{
    // Any non-negative result, even one that offered nothing, goes through the optional pages,
    // then the congratulation page.
    if (featureListResult >= 0) {
        if (NextOptionalPage(from, PageId::Search) == 0)
            showNext(from, PageOutcome::Configured);
        return;
    }
    // After a failed feature read, internet discovery is offered when the gate allows it. Asking
    // the gate may read the camera. Back leads to the search page.
    if (m_optionalPageGate && m_optionalPageGate->isAvailable(PageId::InternetDiscovery)) {
        m_optionalPageGate->setBackPage(PageId::InternetDiscovery, PageId::Search);
        showNext(from, PageOutcome::DiscoveryOffered);
        return;
    }
    showNext(from, PageOutcome::Configured);
}

void WizardController::showConnectionFailure(PageId from, int code)
{
    m_connectionFailureCode = code;
    showNext(from, PageOutcome::ConnectionFailed);
}

void WizardController::setWaiting(WaitingStep step, const QString& detail)
{
    setWaitingStep(step, detail);
    // waitingChanged fires only when a wait begins. Further calls during the wait just replace the
    // line.
    if (!m_waiting) {
        m_waiting = true;
        Q_EMIT waitingChanged(true);
    }
}

void WizardController::setWaitingStep(WaitingStep step, const QString& detail)
{
    const QString text = app::waitingStepText(m_application.texts(), step, detail);
    // Asking for the same step with the same detail twice emits nothing the second time.
    if (text == m_waitingStepText)
        return;
    m_waitingStepText = text;
    Q_EMIT waitingStepChanged(text);
}

void WizardController::endWaiting()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    Q_EMIT waitingChanged(false);
}

void WizardController::showErrorPopup(int code)
{
    base::Popup(code, m_application.texts(), m_popups);
}

void WizardController::showMessage(const QString& key, const QString& defaultText)
{
    m_popups.showWarning(base::kApplicationName,
                         m_application.texts().LookupText(u"UI_PopupMessage", key, defaultText));
}

} // namespace app
