/*
 * Builds, owns and wires everything a wizard front end drives: settings, start-up state, the
 * controller with its searches and camera list, the page flows, the Mass Deployment and export
 * jobs, and the recorder hand-over. Members are built in their declaration order, so each flow
 * receives references to members built before it. Each verb runs under the single-flow rule:
 * FlowScope or beginFlow refuses it with kBusy while another flow runs or the program is exiting,
 * and endFlow always ends the waiting window. Long jobs keep their flow past the verb's return and
 * release it from their finished listener. The camera list's change handler updates both list
 * models, then re-emits the change as signals.
 */
#include "app/session/WizardSession.h"

#include "app/flows/HostAnswers.h"
#include "app/rules/BatchFileFilters.h"
#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/ResultCodes.h"
#include "base/StopRequest.h"
#include "base/ThreadReaper.h"
#include "camera/CameraRecord.h"
#include "discovery/CUPnPSearch.h"
#include "platform/NetworkAdapters.h"
#include "platform/ProductVersion.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemLanguage.h"
#include "recorder/FindRecorder.h"

#include <QElapsedTimer>

namespace app {

namespace {

// The search verb's loop pumps events in steps of this length, so totalMs and stopWhen are checked
// about every 100 ms.
constexpr int kCollectStepMs = 100;
// The task selection page's search: the first answers, then a pause for the rest.
constexpr int kBatchSearchWaitMs = 100;
constexpr int kBatchSearchSettleMs = 500;
// The export page's search waits a full second for answers before its readers start on the cameras
// found.
constexpr int kExportSearchWaitMs = 1000;

// A probe given in the setup replaces the default for every page flow; without one, hostAnswers is
// used.
AddressProbe probeOf(const WizardSession::Setup& setup)
{
    return setup.addressProbe ? setup.addressProbe : AddressProbe(&hostAnswers);
}

// An empty adapter source from the setup falls back to the platform's enumeration.
platform::NetworkAdapterSource adaptersOf(const WizardSession::Setup& setup)
{
    return setup.adapters ? setup.adapters : &platform::enumerateNetworkAdapters;
}

// The Mass Deployment plan probes from several workers at once: the blocking probe.
batch::PlanNetwork planNetworkOf(const WizardSession::Setup& setup)
{
    // A setup probe is shared with the page flows; only the default differs.
    return {.adapters = adaptersOf(setup),
            .probe = setup.addressProbe ? setup.addressProbe : AddressProbe(&hostAnswersEcho)};
}
// Lets a page that was just asked for show before a flow starts on it.

std::unique_ptr<ApplicationState>
startApplication(platform::SettingsStore& settings,
                 const std::optional<ApplicationState::Environment>& environment)
{
    // m_settings is declared before m_application, so it is already built when passed here. The
    // platform values are used only when the setup gives no environment.
    return ApplicationState::start(settings,
                                   environment.value_or(ApplicationState::Environment{
                                       .programFolder = platform::programFolder(),
                                       .systemLanguageId = platform::systemDefaultLanguageId(),
                                       .productVersion = platform::productVersion()}));
}

// The lambdas hold the controller's SearchSession by reference. The controller is declared before
// m_massDeployment, so it outlives the engine that calls them. With no workers given, the engine's
// default workers are used.
batch::BatchEngine::Environment batchEnvironment(WizardController& controller,
                                                 const base::TextLookup& texts,
                                                 std::optional<batch::BatchEngine::Workers> workers)
{
    SearchSession& searches = controller.searches();
    return {.cameras = controller.cameras(),
            .texts = texts,
            .startUpnpSearch =
                [&searches](int timeLimitMs) { return searches.startUpnpSearch(timeLimitMs); },
            .retireUpnpSearch =
                [&searches](std::unique_ptr<discovery::CUPnPSearch> search) {
                    searches.retire(std::move(search));
                },
            .workers = workers.value_or(batch::BatchEngine::defaultWorkers())};
}

} // namespace

// Holds the session's one running flow for the length of a verb.
class FlowScope final
{
public:
    // m_started records whether this scope took the flow. A refused scope never calls endFlow, so
    // it cannot end another verb's running flow.
    explicit FlowScope(WizardSession& session) : m_session(session), m_started(session.beginFlow())
    {
    }
    ~FlowScope()
    {
        if (m_started)
            m_session.endFlow();
    }
    FlowScope(const FlowScope&) = delete;
    FlowScope& operator=(const FlowScope&) = delete;

    explicit operator bool() const { return m_started; }

private:
    WizardSession& m_session;
    bool m_started;
};

// The initializer list runs in the header's declaration order. For example, m_networkPage takes
// m_staticIpPage and m_internetDiscoveryPage takes m_finishPages, both declared earlier. The
// controller and the search page get the exit-aware popups and login, not the presenters' own, so
// nothing is asked once exit has been requested.
WizardSession::WizardSession(Setup setup)
    : m_application(startApplication(m_settings, setup.environment)),
      m_presenters(setup.presenters), m_popups(*this, m_presenters.popups),
      m_login(*this, m_presenters.login), m_controller({.application = *m_application,
                                                        .settings = m_settings,
                                                        .popups = m_popups,
                                                        .adapters = adaptersOf(setup)}),
      m_flows(m_controller, probeOf(setup)), m_staticIpPage(m_controller, m_flows, probeOf(setup)),
      m_networkPage(m_controller, m_flows, m_staticIpPage, probeOf(setup)),
      m_searchPage(m_controller, m_flows, m_networkPage, m_login), m_optionalPages(m_controller),
      m_cameraModel(m_controller.cameras(), m_application->texts()),
      m_exportCameraModel(m_controller.cameras(), m_application->texts(),
                          CameraListModel::kExportPageTitles),
      m_massDeployment(batchEnvironment(m_controller, m_application->texts(), setup.batchWorkers),
                       planNetworkOf(setup)),
      m_exportSettings(m_controller.cameras()),
      m_recorder(m_settings, m_application->texts(), m_popups,
                 setup.recorderPlatform.value_or(recorder::RecorderPlatform::system())),
      m_welcomePage(m_controller), m_hardwareGuide(m_controller),
      m_selectModePage(m_controller, m_settings),
      m_selectBatchPage(m_controller, m_presenters.files, m_application->texts(),
                        [this](const std::optional<QString>& path) { importFile(path); }),
      m_firmwareChoice(m_settings, m_application->texts()),
      m_finishPages(m_controller, m_networkPage, m_application->texts()),
      m_internetDiscoveryPage(m_controller, m_flows, m_optionalPages, m_finishPages),
      m_msnSettingPage(m_controller, m_optionalPages, m_finishPages)
{
    // The controller consults this gate through a pointer; m_optionalPages is a member, so the
    // pointer stays valid for the session's life.
    m_controller.setOptionalPageGate(&m_optionalPages);
    // Each showing of the search page may lead to another camera: the optional pages fill
    // their fields from the camera again.
    connect(&m_controller, &WizardController::pageRequested, this, [this](PageId page) {
        if (page == PageId::Search)
            m_optionalPages.loadFromCameraAgain();
    });
    m_controller.cameras().setChangeHandler(
        [this](discovery::CameraList::Change change, const QString& mac) {
            onCameraListChange(change, mac);
        });
    connect(&m_controller, &WizardController::pageRequested, this, &WizardSession::pageRequested);
    connect(&m_controller, &WizardController::waitingChanged, this, &WizardSession::waitingChanged);
    connect(&m_controller, &WizardController::waitingStepChanged, this,
            &WizardSession::waitingStepChanged);
    // Progress and upload events are only re-emitted; the job's rows and results are read through
    // massDeployment().
    m_massDeployment.setListener({
        .progress = [this](const QString& text, int current,
                           int total) { Q_EMIT progress(text, current, total); },
        .uploadProgress = [this](const QString& mac,
                                 int percent) { Q_EMIT uploadProgress(mac, percent); },
        .uploadEnded = [this](const QString& mac) { Q_EMIT uploadEnded(mac); },
        .finished =
            [this] {
                // The flow ends before the result page is requested, so that page arrives with
                // busy already false. While exiting, no page is shown at all.
                finishJob(Job::MassDeployment);
                if (!m_exiting)
                    m_controller.showNext(PageId::ImportCamera, PageOutcome::JobFinished);
            },
    });
    // The export job releases its flow the same way but asks for no page; the front end follows
    // jobFinished.
    m_exportSettings.setListener({
        .progress = [this](int done, int total) { Q_EMIT progress(QString(), done, total); },
        .finished = [this] { finishJob(Job::ExportSettings); },
    });
}

// Records given back while the members wind down must not reach a half-destroyed session.
WizardSession::~WizardSession()
{
    // The handler captures this; clearing it first means a change reported while the members are
    // destroyed calls nothing.
    m_controller.cameras().setChangeHandler({});
}

void WizardSession::ExitAwarePopups::showWarning(const QString& caption, const QString& text)
{
    // The wait ends even when the popup is then suppressed, so no waiting window stays up behind a
    // silent exit.
    m_session.m_controller.endWaiting();
    if (!m_session.isExiting())
        m_shown.showWarning(caption, text);
}

bool WizardSession::ExitAwareLogin::ask(QString& userName, QString& password)
{
    m_session.m_controller.endWaiting();
    // While exiting, this answers false without asking and leaves userName and password untouched.
    return !m_session.isExiting() && m_asked.ask(userName, password);
}

qint64 WizardSession::droppedReplies() const
{
    return m_controller.searches().droppedReplies();
}

void WizardSession::back(PageId from)
{
    m_controller.showNext(from, PageOutcome::Back);
}

void WizardSession::stopSearch()
{
    m_controller.searches().StopSearches();
}

void WizardSession::showErrorPopup(int code)
{
    m_controller.showErrorPopup(code);
}

std::optional<discovery::CameraRecord> WizardSession::camera(const QString& mac) const
{
    // std::as_const selects the const cameras() overload, so the lookup cannot change the list; a
    // MAC not listed gives nullopt.
    const discovery::CameraRecord* record = std::as_const(m_controller).cameras().Lookup(mac);
    return record ? std::optional(*record) : std::nullopt;
}

// Only checks the single-flow rule and takes no flow itself; the search the mode page then
// requests runs as its own verb.
int WizardSession::chooseMode(WizardMode mode)
{
    if (m_flowRunning || m_exiting)
        return base::result::kBusy;
    m_selectModePage.next(mode);
    return base::result::CONNECTION_SUCCESS;
}

// The loop body is empty: the condition checks the time, then stopWhen, then pumps events for up
// to 100 ms. It stops when any of them says so. Example: totalMs 5000 with no stopWhen gives about
// 50 pumps. With the default totalMs of 0, the loop never runs and nothing is collected.
int WizardSession::search(int waitMs, int totalMs, const std::function<bool()>& stopWhen)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    QElapsedTimer elapsed;
    elapsed.start();
    m_searchPage.runSearch(waitMs);
    while (elapsed.elapsed() < totalMs && !(stopWhen && stopWhen()) &&
           base::PumpMessages(kCollectStepMs)) {
    }
    if (totalMs > 0)
        m_controller.searches().collectAll();
    return base::result::CONNECTION_SUCCESS;
}

int WizardSession::selectCamera(const QString& mac)
{
    if (m_flowRunning || m_exiting)
        return base::result::kBusy;
    m_controller.selectCamera(mac);
    return base::result::CONNECTION_SUCCESS;
}

int WizardSession::searchNext(const QString& mac)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    m_searchPage.next(mac);
    // The flow's result code, as the search page's flow recorded it.
    return m_searchPage.lastResult();
}

int WizardSession::networkNext(NetworkPageFlow::Choice choice)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    m_networkPage.next(choice);
    return base::result::CONNECTION_SUCCESS;
}

int WizardSession::staticIpNext(const StaticIpInput& input)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    // A refused input maps to kInputRefused; the static IP page's flow decides which popups were
    // shown.
    return m_staticIpPage.next(input) ? base::result::CONNECTION_SUCCESS
                                      : base::result::kInputRefused;
}

int WizardSession::internetDiscoveryCheck(const QString& name)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    return m_internetDiscoveryPage.check(name);
}

int WizardSession::internetDiscoveryNext(const DiscoveryPageInput& input)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    return m_internetDiscoveryPage.next(input);
}

int WizardSession::internetDiscoverySkip()
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    m_internetDiscoveryPage.skip();
    return base::result::CONNECTION_SUCCESS;
}

int WizardSession::msnSettingNext(const MsnPageInput& input)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    return m_msnSettingPage.next(input);
}

int WizardSession::msnSettingSkip()
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    m_msnSettingPage.skip();
    return base::result::CONNECTION_SUCCESS;
}

// importFile with a path always sets m_lastImport, so the dereferences below have a value.
// planImport does nothing unless the read was Ok, and any other read code gives kPending.
int WizardSession::importSettingsFile(const QString& path,
                                      batch::MassDeploymentJob::ImportOutcome* outcome)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    importFile(path);
    planImport();
    if (outcome)
        *outcome = *m_lastImport;
    return m_lastImport->code == batch::CameraSettingsReadCode::Ok
               ? base::result::CONNECTION_SUCCESS
               : base::result::kPending;
}

void WizardSession::importFile(const std::optional<QString>& path)
{
    // Reset first, so a cancelled dialog (nullopt) leaves no outcome of an earlier import behind.
    m_lastImport.reset();
    m_importedFile = path.value_or(QString());
    if (path) {
        // Searches stop before the rows are read so that replies cannot change the camera records
        // while the import is built.
        m_controller.searches().StopSearches();
        m_lastImport = m_massDeployment.importFile(*path);
        if (const QString refused = fileNotReadText(texts(), *path, *m_lastImport);
            !refused.isEmpty())
            m_popups.showWarning(base::kApplicationName, refused);
    } else {
        m_massDeployment.clearRows();
    }
    // Runs on both branches, so the firmware choice always follows the current rows, including
    // empty ones.
    m_firmwareChoice.loadModels(m_massDeployment.rows(), m_controller.cameras());
}

// The plan of the imported rows for the task chosen; probing the new addresses takes up to
// a second, while the page in front shows it is waiting.
void WizardSession::planImport()
{
    // Nothing to plan without an import or after a refused file.
    if (!m_lastImport || m_lastImport->code != batch::CameraSettingsReadCode::Ok)
        return;
    m_controller.setWaiting(WaitingStep::CheckingNewAddresses);
    // Any task other than Upgrade plans a configure run.
    m_massDeployment.makePlan(m_selectBatchPage.importTask() == BatchTask::Upgrade
                                  ? batch::BatchEngine::Mode::Upgrade
                                  : batch::BatchEngine::Mode::Configure);
    m_controller.endWaiting();
}

int WizardSession::searchForBatch()
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    // Clearing the list emits Cleared, so both models and the front end start afresh before the
    // new answers arrive.
    m_controller.cameras().clear();
    m_controller.searches().StartSearch(SearchSession::kAllSearches, kBatchSearchWaitMs);
    // Events are pumped here so that answers collected during the half second are listed before
    // the verb returns.
    base::PumpMessages(kBatchSearchSettleMs);
    return base::result::CONNECTION_SUCCESS;
}

int WizardSession::selectBatchNext(BatchTask task)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    // The page's next may call importFile through the callback given in the constructor.
    // planImport then plans that import for the task just checked, or returns when there is none.
    m_selectBatchPage.next(task);
    planImport();
    return base::result::CONNECTION_SUCCESS;
}

int WizardSession::planMassDeployment(batch::BatchEngine::Mode mode,
                                      const batch::FirmwareImages& images)
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    if (mode == batch::BatchEngine::Mode::Upgrade)
        m_massDeployment.setFirmwareImages(images);
    m_massDeployment.makePlan(mode);
    return base::result::CONNECTION_SUCCESS;
}

// A job's flow lasts until the job reports finished.
int WizardSession::startMassDeployment(batch::BatchEngine::Mode mode,
                                       const batch::FirmwareImages& images)
{
    // A plain beginFlow instead of FlowScope: the flow must outlive this call and ends in the
    // finished listener, or right here when the run does not start.
    if (!beginFlow())
        return base::result::kBusy;
    // Replies must not rewrite the records the workers are about to configure.
    m_controller.searches().StopSearches();
    if (mode == batch::BatchEngine::Mode::Upgrade)
        m_massDeployment.setFirmwareImages(images);
    if (m_massDeployment.start(mode))
        return base::result::CONNECTION_SUCCESS;
    endFlow();
    return base::result::kPending;
}

base::FileWriteOutcome WizardSession::saveSites(const QString& path) const
{
    return m_massDeployment.saveSites(path);
}

// The filter chosen in the dialog decides the file, whatever the name ends with; only a
// dialog that tells no filter leaves it to the name.
void WizardSession::saveSitesAs()
{
    // Not a flow: the dialog and the write happen within this call, and failure is reported by
    // popup only.
    const std::optional<ChosenFile> chosen =
        m_presenters.files.saveFile(siteFileFilters(texts()), QString());
    if (!chosen)
        return;
    const auto format = sitesFormatOfFilter(texts(), chosen->filter);
    const base::FileWriteOutcome saved = format ? m_massDeployment.saveSites(chosen->path, *format)
                                                : m_massDeployment.saveSites(chosen->path);
    if (!saved.written)
        m_popups.showWarning(base::kApplicationName, fileNotSavedText(texts(), saved.errorText));
}

batch::CameraSettingsSaveResult WizardSession::saveRetryFile(const QString& path) const
{
    return m_massDeployment.saveRetryFile(path);
}

int WizardSession::saveRetryFileAs()
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    return saveSettingsFileAs(
               [this](const QString& path) { return m_massDeployment.saveRetryFile(path); })
               ? base::result::CONNECTION_SUCCESS
               : base::result::kPending;
}

int WizardSession::startExportSettings()
{
    if (!beginFlow())
        return base::result::kBusy;
    // A positive count keeps the flow until the job's finished listener ends it. With nothing to
    // read, the flow ends at once and kPending is returned.
    if (m_exportSettings.start() > 0)
        return base::result::CONNECTION_SUCCESS;
    endFlow();
    return base::result::kPending;
}

int WizardSession::searchForExport()
{
    {
        const FlowScope flow(*this);
        if (!flow)
            return base::result::kBusy;
        base::DebugLog(2, "Lumeris::Click search button on search page.\r\n");
        m_controller.cameras().clear();
        m_controller.searches().StartSearch(SearchSession::kAllSearches, kExportSearchWaitMs);
    }
    return startExportSettings();
}

int WizardSession::exportNext()
{
    const FlowScope flow(*this);
    if (!flow)
        return base::result::kBusy;
    const std::optional<QString> written =
        saveSettingsFileAs([this](const QString& path) { return m_exportSettings.save(path); });
    if (!written)
        return base::result::kPending;
    m_presenters.urls.openUrl(QUrl::fromLocalFile(*written));
    m_selectBatchPage.showAfterExport();
    return base::result::CONNECTION_SUCCESS;
}

std::optional<QString> WizardSession::saveSettingsFileAs(
    const std::function<batch::CameraSettingsSaveResult(const QString&)>& save)
{
    // The dialog is given the camera settings filter and "csv" as its default suffix; a cancel
    // returns nullopt without a popup.
    const std::optional<ChosenFile> chosen =
        m_presenters.files.saveFile(cameraSettingsFileFilter(texts()), QStringLiteral("csv"));
    if (!chosen)
        return std::nullopt;
    const batch::CameraSettingsSaveResult saved = save(chosen->path);
    if (!saved.file.written) {
        m_popups.showWarning(base::kApplicationName,
                             fileNotSavedText(texts(), saved.file.errorText));
        return std::nullopt;
    }
    return chosen->path;
}

batch::CameraSettingsSaveResult WizardSession::saveExportedSettings(const QString& path) const
{
    return m_exportSettings.save(path);
}

bool WizardSession::openWebPage(const QString& mac)
{
    const std::optional<discovery::CameraRecord> record = camera(mac);
    // False both when the MAC is not listed and when the opener refuses the camera's web address.
    return record && m_presenters.urls.openUrl(QUrl(record->webAddress()));
}

bool WizardSession::recorderInstalled() const
{
    const std::optional<recorder::RecorderProgram> program = recorder::FindRecorder(m_settings);
    return program && program->isInstalled();
}

bool WizardSession::singleCameraRecorderInstalled() const
{
    const std::optional<recorder::RecorderProgram> program =
        recorder::findSingleCameraRecorder(m_settings);
    return program && program->isInstalled();
}

std::optional<recorder::RecorderExportResult>
WizardSession::handOverCamera(const QString& mac, const discovery::StreamDescription& stream)
{
    const FlowScope flow(*this);
    if (!flow)
        return std::nullopt;
    // A refused call returns nullopt, which callers can tell apart from a hand-over that ran and
    // failed.
    return m_recorder.exportOne(m_controller.cameras(), mac, stream);
}

std::optional<recorder::RecorderExportResult> WizardSession::handOverSucceededCameras()
{
    const FlowScope flow(*this);
    if (!flow)
        return std::nullopt;
    // Hands over the cameras the last Mass Deployment run configured, taken from the job at the
    // time of the call.
    return m_recorder.exportAll(m_massDeployment.succeededCameras());
}

void WizardSession::finishJob(Job job)
{
    // The flow ends before jobFinished is emitted, so a listener reacting to the signal can start
    // a new verb at once.
    endFlow();
    Q_EMIT jobFinished(job);
}

void WizardSession::requestExit()
{
    // A second request does nothing; stop, signal and cancel each happen once.
    if (m_exiting)
        return;
    m_exiting = true;
    // The stop request comes before exitRequested, so anything the signal's handlers wait on is
    // already told to stop.
    base::requestStop();
    Q_EMIT exitRequested();
    // A running job ends now; its workers end on the stop request and the reaper joins them.
    m_massDeployment.cancel();
    m_exportSettings.cancel();
}

bool WizardSession::shutdown(std::chrono::milliseconds timeout)
{
    // The searches go first so that no new search component starts while the reaper joins the
    // worker threads.
    m_controller.searches().DestoryComponent();
    return base::ThreadReaper::instance().joinAll(timeout);
}

bool WizardSession::beginFlow()
{
    // Refused both while a flow runs and once exit has been requested, which is how exit keeps new
    // flows from starting.
    if (m_flowRunning || m_exiting)
        return false;
    m_flowRunning = true;
    Q_EMIT busyChanged(true);
    return true;
}

// A camera that joins the export page's list after its readers finished is read as
// well (a flow until then), so that the file holds every camera the page lists.
void WizardSession::readNewExportCameras()
{
    // Only on the export page. While the export job's own flow still runs, beginFlow refuses, so
    // new cameras are read only once that flow has ended.
    if (m_controller.currentPage() != PageId::ExportCamera || !beginFlow())
        return;
    // With no new camera to read, the flow ends at once; otherwise the export job's finished
    // listener ends it.
    if (m_exportSettings.readNewCameras() == 0)
        endFlow();
}

void WizardSession::endFlow()
{
    // Every flow's end also ends the waiting window, so no wait outlives the flow that started it.
    m_controller.endWaiting();
    m_flowRunning = false;
    Q_EMIT busyChanged(false);
}

void WizardSession::onCameraListChange(discovery::CameraList::Change change, const QString& mac)
{
    // Both models are updated before any signal, so a listener already sees the change in the
    // models.
    m_cameraModel.apply(change, mac);
    m_exportCameraModel.apply(change, mac);
    switch (change) {
    case discovery::CameraList::Change::Added:
        Q_EMIT cameraAdded(mac);
        // A camera added on the export page after its readers finished is read in its own flow, so
        // the saved file covers every listed camera.
        readNewExportCameras();
        break;
    case discovery::CameraList::Change::Updated:
        Q_EMIT cameraUpdated(mac);
        break;
    case discovery::CameraList::Change::Cleared:
        Q_EMIT camerasCleared();
        break;
    }
}

} // namespace app
