#pragma once

#include "app/controller/Presenters.h"
#include "app/controller/WizardController.h"
#include "app/flows/CameraOptionalPageGate.h"
#include "app/flows/ConfigurationFlows.h"
#include "app/flows/FinishPagesFlow.h"
#include "app/flows/HardwareGuideFlow.h"
#include "app/flows/InternetDiscoveryPageFlow.h"
#include "app/flows/MsnSettingPageFlow.h"
#include "app/flows/NetworkPageFlow.h"
#include "app/flows/SearchPageFlow.h"
#include "app/flows/SelectBatchPageFlow.h"
#include "app/flows/SelectModePageFlow.h"
#include "app/flows/StaticIpPageFlow.h"
#include "app/flows/WelcomePageFlow.h"
#include "app/models/CameraListModel.h"
#include "app/models/FirmwareChoice.h"
#include "app/startup/ApplicationState.h"
#include "batch/ExportSettingsJob.h"
#include "batch/MassDeploymentJob.h"
#include "platform/SettingsStore.h"
#include "recorder/RecorderHandOver.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <QObject>

namespace app {

// Everything a front end needs, built and wired once: start-up state, the camera list
// and its model, the searches, the controller with its multicast requester, the page
// flows and the optional-page gate, talking to the user only through the presenters.
// The wizard's window and lumeris-cli both run on it.
//
// A page calls one verb per user action and follows the signals. One flow runs at a
// time: a verb called while another flow runs (a nested event loop keeps the window
// alive during waits) is refused with base::result::kBusy, and the camera a flow
// works on stays fixed until it ends.
class WizardSession final : public QObject
{
    Q_OBJECT

public:
    enum class Job
    {
        MassDeployment,
        ExportSettings,
    };

    struct Setup
    {
        Presenters presenters;
        // The PC's network adapters (the platform's by default; tests give their own).
        platform::NetworkAdapterSource adapters = {};
        // The batch workers (the real ones by default; tests give fakes).
        std::optional<batch::BatchEngine::Workers> batchWorkers = std::nullopt;
        // What the recorder hand-over touches (the system's by default).
        std::optional<recorder::RecorderPlatform> recorderPlatform = std::nullopt;
        // Whether a host answers at an address (an ICMP echo with up to a second's wait by
        // default; tests give their own so that no probe leaves the machine). The page
        // flows call it on the user-interface thread, one address at a time; the Mass
        // Deployment plan from several worker threads at once.
        AddressProbe addressProbe = {};
        // Program folder, system language and version (the running program's by default).
        std::optional<ApplicationState::Environment> environment = std::nullopt;
    };

    explicit WizardSession(Setup setup);
    ~WizardSession() override;
    WizardSession(const WizardSession&) = delete;
    WizardSession& operator=(const WizardSession&) = delete;

    ApplicationState& application() { return *m_application; }
    const base::TextLookup& texts() const { return m_application->texts(); }
    WizardController& controller() { return m_controller; }
    CameraListModel& cameraModel() { return m_cameraModel; }
    // The same cameras with the export page's column titles.
    CameraListModel& exportCameraModel() { return m_exportCameraModel; }
    SearchPageFlow& searchPage() { return m_searchPage; }
    NetworkPageFlow& networkPage() { return m_networkPage; }
    StaticIpPageFlow& staticIpPage() { return m_staticIpPage; }
    CameraOptionalPageGate& optionalPages() { return m_optionalPages; }
    WelcomePageFlow& welcomePage() { return m_welcomePage; }
    HardwareGuideFlow& hardwareGuide() { return m_hardwareGuide; }
    SelectModePageFlow& selectModePage() { return m_selectModePage; }
    SelectBatchPageFlow& selectBatchPage() { return m_selectBatchPage; }
    // The upgrade's images for the models of the last import.
    FirmwareChoice& firmwareChoice() { return m_firmwareChoice; }
    FinishPagesFlow& finishPages() { return m_finishPages; }
    InternetDiscoveryPageFlow& internetDiscoveryPage() { return m_internetDiscoveryPage; }
    MsnSettingPageFlow& msnSettingPage() { return m_msnSettingPage; }
    Presenters& presenters() { return m_presenters; }
    // The Mass Deployment pages read the jobs' rows and results here.
    const batch::MassDeploymentJob& massDeployment() const { return m_massDeployment; }
    const batch::ExportSettingsJob& exportSettings() const { return m_exportSettings; }

    bool isBusy() const { return m_flowRunning; }
    // Whether the page in front shows its waiting window, and the line naming the step.
    bool isWaiting() const { return m_controller.isWaiting(); }
    const QString& waitingStepText() const { return m_controller.waitingStepText(); }
    // A copy of a listed camera's record.
    std::optional<discovery::CameraRecord> camera(const QString& mac) const;
    // Every listed camera, and the one the flows work on.
    const discovery::CameraList& cameras() const { return m_controller.cameras(); }
    const QString& selectedMac() const { return m_controller.selectedMac(); }
    // Answers the searches could not read in time.
    qint64 droppedReplies() const;
    // What the last failed configuration ended with (the failure page's cause).
    int connectionFailureCode() const { return m_controller.connectionFailureCode(); }

    // Verbs; each returns base::result::kBusy when refused.
    // Back on the page from: the page the transition table leads back to.
    void back(PageId from);
    // Stops the searches; the cameras found stay listed.
    void stopSearch();
    // Tells the user what a result code means, as the pages' popups do.
    void showErrorPopup(int code);
    // The mode page's Next: keeps the mode and shows the page that follows; for Simple and
    // Professional the mode page's flow then asks the search page to search
    // (selectModePage().searchRequested).
    int chooseMode(WizardMode mode);
    // The search page's search run (the three searches, the first waitMs of answers);
    // keeps collecting up to totalMs in all, or until stopWhen holds.
    int search(int waitMs, int totalMs = 0, const std::function<bool()>& stopWhen = {});
    // A row click: the camera the next flow works on.
    int selectCamera(const QString& mac);
    // The search page's Next for that camera: searchPage().lastOutcome() tells how it
    // ended; else the flow's result code.
    int searchNext(const QString& mac);
    // The network page's Next with the checked choice.
    int networkNext(NetworkPageFlow::Choice choice);
    // The static IP page's Next; base::result::kInputRefused when the input was refused.
    int staticIpNext(const StaticIpInput& input);
    // The optional pages (their flows tell the results). Back is no flow: the page calls
    // the page flow's back directly, which may start the search page's search.
    int internetDiscoveryCheck(const QString& name);
    int internetDiscoveryNext(const DiscoveryPageInput& input);
    int internetDiscoverySkip();
    int msnSettingNext(const MsnPageInput& input);
    int msnSettingSkip();

    // Mass Deployment. Import: the searches stop and the camera settings file becomes the
    // import rows (a popup and outcome tell why a file was refused), planned for the task
    // chosen on the task selection page. Plan: what a run would change and which rows it
    // would not run (massDeployment().plan()); probing the new addresses keeps events
    // flowing; a run follows the plan (made first when there is none for the mode). A run
    // is a flow until it finishes (jobFinished, then the result page unless the program is
    // ending) and stops the searches; upgrade images are chosen per model. kPending when no
    // row could be taken.
    int importSettingsFile(const QString& path,
                           batch::MassDeploymentJob::ImportOutcome* outcome = nullptr);
    int planMassDeployment(batch::BatchEngine::Mode mode, const batch::FirmwareImages& images = {});
    // The task selection page: its search on coming to the front (the camera list starts
    // afresh), and Next with the checked task (the file chosen for Configure and Upgrade
    // is imported and planned as above, once the import page is in front; lastImport tells
    // how, nothing when the dialog was cancelled).
    int searchForBatch();
    int selectBatchNext(BatchTask task);
    // The file the import rows came from; empty when none.
    const QString& importedFile() const { return m_importedFile; }
    const std::optional<batch::MassDeploymentJob::ImportOutcome>& lastImport() const
    {
        return m_lastImport;
    }
    int startMassDeployment(batch::BatchEngine::Mode mode,
                            const batch::FirmwareImages& images = {});
    // The recorder's site list (.csv) or site file of the cameras that succeeded.
    base::FileWriteOutcome saveSites(const QString& path) const;
    // The result page's Save as: the same, where the user names it, as the file type he
    // picked in the dialog (a popup tells when it could not be written).
    void saveSitesAs();
    // The camera settings file of the rows of the last run that did not succeed.
    batch::CameraSettingsSaveResult saveRetryFile(const QString& path) const;
    // The result page's button for it: writes that file where the user names it (a popup
    // tells when it could not be written). kPending when nothing was written.
    int saveRetryFileAs();

    // The export page: reads the current settings of every listed camera (a flow until it
    // finishes), then writes them as a camera settings file. kPending with no camera.
    int startExportSettings();
    // The export page's search (the camera list starts afresh), then the readers of the
    // cameras found.
    int searchForExport();
    // The export page's Next: writes the settings file the user names, opens it, and shows
    // the task selection page with Configure checked. kPending when nothing was written.
    int exportNext();
    batch::CameraSettingsSaveResult saveExportedSettings(const QString& path) const;

    // The camera's web page in the browser (through the URL opener).
    bool openWebPage(const QString& mac);
    // Whether the recorder program that the result page's hand-over would start is
    // installed (the page polls it), and the one the congratulation page's would start.
    bool recorderInstalled() const;
    bool singleCameraRecorderInstalled() const;
    // Hands cameras to the video recorder: the camera of the congratulation page with its
    // chosen stream, or every camera the last Mass Deployment run configured.
    // nullopt when refused (another flow runs).
    std::optional<recorder::RecorderExportResult>
    handOverCamera(const QString& mac, const discovery::StreamDescription& stream);
    std::optional<recorder::RecorderExportResult> handOverSucceededCameras();

    // Exit from any page, also while a flow waits: every wait returns, workers are told
    // to stop, and no new flow starts. The front end then calls shutdown.
    void requestExit();
    bool isExiting() const { return m_exiting; }
    // Stops the searches, deletes the retired UPnP searches and waits (at most timeout)
    // until every worker thread has been joined off this thread. True when all were.
    bool shutdown(std::chrono::milliseconds timeout);

Q_SIGNALS:
    void pageRequested(app::PageId page);
    // A flow started (true) or ended (false); pages disable their actions meanwhile.
    void busyChanged(bool busy);
    // The waiting window of the page in front: shown until the wait ends, which it does
    // on every exit of a flow and before any popup or login prompt.
    void waitingChanged(bool waiting);
    // The line naming the step waited for (see waitingStepText).
    void waitingStepChanged(const QString& text);
    // Progress of a long job: its text (may be empty), current and total counts.
    void progress(const QString& text, int current, int total);
    // A camera's firmware upload in a Mass Deployment run has got that far (whole percent),
    // or has ended (massDeployment().progressText() then tells the run's progress).
    void uploadProgress(const QString& mac, int percent);
    void uploadEnded(const QString& mac);
    void jobFinished(app::WizardSession::Job job);
    void cameraAdded(const QString& mac);
    void cameraUpdated(const QString& mac);
    // Every listed camera left the list (a new search began).
    void camerasCleared();
    void exitRequested();

private:
    // Popups and the login prompt go quiet once the program is ending: a flow unwinding
    // after an exit must not ask the user anything. A wait ends before either shows.
    class ExitAwarePopups final : public base::PopupPresenter
    {
    public:
        ExitAwarePopups(WizardSession& session, base::PopupPresenter& shown)
            : m_session(session), m_shown(shown)
        {
        }
        void showWarning(const QString& caption, const QString& text) override;

    private:
        WizardSession& m_session;
        base::PopupPresenter& m_shown;
    };
    class ExitAwareLogin final : public LoginPrompt
    {
    public:
        ExitAwareLogin(WizardSession& session, LoginPrompt& asked)
            : m_session(session), m_asked(asked)
        {
        }
        bool ask(QString& userName, QString& password) override;

    private:
        WizardSession& m_session;
        LoginPrompt& m_asked;
    };

    friend class FlowScope;
    bool beginFlow();
    void endFlow();
    void finishJob(Job job);
    void readNewExportCameras();
    // Stops the searches and reads the file into the import rows (a file that cannot be
    // read is reported); nullopt empties them.
    void importFile(const std::optional<QString>& path);
    void planImport();
    // Asks where to write a camera settings file and writes it with save; a file that could
    // not be written is reported. The path written; nothing when nothing was.
    std::optional<QString>
    saveSettingsFileAs(const std::function<batch::CameraSettingsSaveResult(const QString&)>& save);
    void onCameraListChange(discovery::CameraList::Change change, const QString& mac);

    platform::SettingsStore m_settings;
    std::unique_ptr<ApplicationState> m_application;
    Presenters m_presenters;
    ExitAwarePopups m_popups;
    ExitAwareLogin m_login;
    WizardController m_controller;
    ConfigurationFlows m_flows;
    StaticIpPageFlow m_staticIpPage;
    NetworkPageFlow m_networkPage;
    SearchPageFlow m_searchPage;
    CameraOptionalPageGate m_optionalPages;
    CameraListModel m_cameraModel;
    CameraListModel m_exportCameraModel;
    batch::MassDeploymentJob m_massDeployment;
    batch::ExportSettingsJob m_exportSettings;
    recorder::RecorderHandOver m_recorder;
    WelcomePageFlow m_welcomePage;
    HardwareGuideFlow m_hardwareGuide;
    SelectModePageFlow m_selectModePage;
    SelectBatchPageFlow m_selectBatchPage;
    FirmwareChoice m_firmwareChoice;
    std::optional<batch::MassDeploymentJob::ImportOutcome> m_lastImport;
    QString m_importedFile;
    FinishPagesFlow m_finishPages;
    InternetDiscoveryPageFlow m_internetDiscoveryPage;
    MsnSettingPageFlow m_msnSettingPage;
    bool m_flowRunning = false;
    bool m_exiting = false;
};

} // namespace app
