#pragma once

#include "batch/ImportedRow.h"
#include "batch/UploadProgressCell.h"
#include "batch/WorkerTable.h"
#include "http/TransferProgress.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <QDateTime>
#include <QMap>
#include <QStringList>
#include <QTimer>

namespace base {
class TextLookup;
}
namespace discovery {
class CameraList;
class CUPnPSearch;
} // namespace discovery

namespace batch {

// Runs a Mass Deployment job over the active rows of an import: in configure mode it sets
// every camera's addressing, waits until the camera answers again (multicast) or is
// found again by UPnP, then pushes its settings; in upgrade mode it uploads the firmware
// and waits until the camera is found again, which counts as upgraded when it took the
// image or now reports another firmware version. Workers run in waves of at most five per
// phase, each on a copy of its camera's record that is stored back in the camera list
// when it has finished; a timer on the user-interface thread drives the phases and
// reports progress, in the upgrade phase also how far each camera's upload has got. A
// camera cleared from the list during a job drops out of it.
class BatchEngine final
{
public:
    enum class Mode
    {
        Configure = 1,
        Upgrade = 2,
    };

    // A worker that uploads, telling how far it has got (see FirmwareWorker).
    using UploadWorker =
        std::function<int(discovery::CameraRecord*, const http::TransferProgressHandler&)>;
    // The worker of each step (replaceable so that the phases can be tested alone).
    struct Workers
    {
        WorkerTable::Worker setIp;
        WorkerTable::Worker waitForCamera;
        WorkerTable::Worker configure;
        WorkerTable::Worker paramConfigure;
        UploadWorker firmware;
    };
    static Workers defaultWorkers();

    struct Environment
    {
        discovery::CameraList& cameras;
        const base::TextLookup& texts;
        // A started UPnP search for cameras of the brand list, with that time limit.
        std::function<std::unique_ptr<discovery::CUPnPSearch>(int timeLimitMs)> startUpnpSearch;
        // Takes a search that is no longer needed (it may still be winding down).
        std::function<void(std::unique_ptr<discovery::CUPnPSearch>)> retireUpnpSearch;
        Workers workers = defaultWorkers();
    };

    using ProgressHandler = std::function<void(const QString& text)>;
    using FinishedHandler = std::function<void()>;
    // One camera's upload: how far it has got, or nullopt once it has ended.
    using UploadHandler = std::function<void(
        const QString& mac, const std::optional<http::TransferProgress>& progress)>;

    explicit BatchEngine(Environment environment);
    // Abandons the workers of a running job without waiting for them.
    ~BatchEngine();
    BatchEngine(const BatchEngine&) = delete;
    BatchEngine& operator=(const BatchEngine&) = delete;

    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    void setFinishedHandler(FinishedHandler handler) { m_finished = std::move(handler); }
    // Told on every tick of the upgrade phase about each upload whose whole percent has
    // grown, and once about each upload that has ended.
    void setUploadHandler(UploadHandler handler) { m_uploadHandler = std::move(handler); }

    // Starts the job over the rows to run (those of listed cameras are taken). Returns the
    // number of cameras taken (0: nothing runs).
    int start(Mode mode, const QList<ImportListRow>& rows);
    // Ends a running job at once: no further step starts, workers still running are
    // abandoned, and every camera that has not finished its last step ends as started and
    // not finished (a failure keeps its result). Reports the finish.
    void cancel();
    bool isRunning() const { return m_phase != 0; }
    int total() const { return m_total; }
    int current() const { return m_current; }
    // Whole percent of the bytes of the uploads going on that have gone out (as last
    // reported); nullopt while none is going on.
    std::optional<int> uploadPercent() const;

private:
    bool startWorker(WorkerTable& table, const QString& mac, WorkerTable::Worker worker);
    bool startUpload(const QString& mac);
    bool refill(int waitingResult, const std::function<bool(const QString& mac)>& startOne);
    void reportUploads();
    void endUpload(const QString& mac);
    void runPhase(int phase, int periodMs);
    void tick();
    void setCameraIp();
    void researchAfterSetIp();
    void configureCameras();
    void upgradeFirmware();
    void researchAfterUpgrade();
    using Confirmed = std::function<void(const QString& mac, discovery::CameraRecord& camera,
                                         const discovery::CameraRecord& found)>;
    using Lost = std::function<void(const QString& mac, discovery::CameraRecord& camera)>;
    // Looks for the cameras of the table with the phase's search: confirmed is called for
    // every camera that answered again since the previous check, with its stored record
    // and the search's, lost for every camera the search gave up on.
    void research(QStringList& table, const Confirmed& confirmed, const Lost& lost);
    void settleUpgrade(const QString& mac, discovery::CameraRecord& camera,
                       const std::optional<QString>& firmwareFound);
    void createSearch(int timeLimitMs);
    void destroySearch();
    void advance(int progressText);
    void showProgress(int progressText);
    void finish();

    Environment m_environment; // before the worker tables, which lend from its list
    ProgressHandler m_progress;
    FinishedHandler m_finished;
    UploadHandler m_uploadHandler;
    Mode m_mode = Mode::Configure;
    QStringList m_job; // MACs of the cameras taken, in list order
    int m_total = 0;
    int m_current = 0;
    int m_phase = 0; // 1-5 while running
    WorkerTable m_setIp{m_environment.cameras};
    WorkerTable m_wait{m_environment.cameras};
    WorkerTable m_configure{m_environment.cameras};
    WorkerTable m_firmware{m_environment.cameras};
    struct Upload
    {
        std::shared_ptr<UploadProgressCell> cell; // shared with the uploading worker
        std::optional<http::TransferProgress> reported;
    };
    std::map<QString, Upload> m_uploads; // by MAC, while the worker runs
    QStringList m_research;              // cameras to find again by UPnP (phase 2 or 5)
    QMap<QString, QDateTime> m_lastSeen;
    QMap<QString, QString> m_firmwareBefore; // phase 5: each camera's version before upload
    std::unique_ptr<discovery::CUPnPSearch> m_search;
    QTimer m_timer;
};

} // namespace batch
