/*
 * Drives a Mass Deployment job as a chain of timer-driven phases: set IP (1), find the camera
 * again (2), configure (3), upload firmware (4), and find it again after the upgrade (5). start()
 * takes the cameras and launches the first wave of workers. Each tick() then collects the MACs
 * whose workers have finished, hands them to the next step, and updates the progress text. Once a
 * phase's worker table is empty, the next waiting wave starts or the next phase begins. Results
 * live in each camera's record in the shared camera list. m_phase, m_current and m_total carry the
 * job's state between ticks, and finish() resets m_phase to 0.
 */
#include "batch/BatchEngine.h"

#include "base/DiagnosticLog.h"
#include "base/ResultCodes.h"
#include "base/TextLookup.h"
#include "batch/ConfigureWorker.h"
#include "batch/FirmwareWorker.h"
#include "batch/ParamConfigureWorker.h"
#include "batch/SetIpWorker.h"
#include "batch/UpgradeOutcome.h"
#include "batch/WaitForCameraWorker.h"
#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "discovery/CUPnPSearch.h"
#include "http/ParamCgi.h"

namespace batch {

namespace {

using discovery::CameraRecord;

// At most this many workers of one kind are started at once. Cameras beyond it wait with a waiting
// result until refill() picks them up.
constexpr int kWaveSize = 5;
using base::result::kUpgradeNotPossible;
using base::result::kWaitingForSetIp;
using base::result::kWaitingForUpgrade;
// Timer periods: the slow one for the phases where workers talk to cameras, the fast one for the
// phases that only poll a search or wait workers.
constexpr int kSlowPhaseMs = 1000;
constexpr int kFastPhaseMs = 100;
// Time limits passed to the UPnP search of phase 2 and phase 5.
constexpr int kResearchAfterSetIpMs = 60000;
constexpr int kResearchAfterUpgradeMs = 300000;
// Given to a multicast camera's record before its wait worker starts.
constexpr qint32 kWaitForCameraLimitMs = 60000;

// "ProgressText1" ... "ProgressText5" of the import page with their built-in texts.
QString progressTemplate(const base::TextLookup& texts, int number)
{
    // Indexed by number - 1, so number must be 1 to 5. The phase numbers are used directly as text
    // numbers.
    static const char16_t* const kDefaults[] = {
        u"Set camera IP - %d/%d", u"Research camera - %d/%d", u"Configurate camera - %d/%d",
        u"Upgrade firmware - %d/%d", u"Research camera - %d/%d"};
    // The language file's text wins; the built-in one is used only when the key is absent.
    return texts.LookupText(u"ImportCameraPage", QStringLiteral("ProgressText%1").arg(number),
                            QString::fromUtf16(kDefaults[number - 1]));
}

// Fills the two "%d" of a progress text.
QString withCounts(QString text, int current, int total)
{
    // Replaces the first "%d" with current, then the next with total. For example, "Set camera IP
    // - %d/%d" with 2 and 7 gives "Set camera IP - 2/7". A text with fewer "%d" simply drops the
    // remaining values.
    for (const int value : {current, total}) {
        const qsizetype at = text.indexOf(u"%d");
        if (at < 0)
            break;
        // The inserted digits cannot form "%d", so the next search finds the template's own second
        // placeholder.
        text.replace(at, 2, QString::number(value));
    }
    return text;
}

} // namespace

BatchEngine::Workers BatchEngine::defaultWorkers()
{
    // The production workers. Tests can replace these through Environment::workers.
    return {.setIp = &SetIpWorker,
            .waitForCamera = &WaitForCameraWorker,
            .configure = &ConfigureWorker,
            .paramConfigure = &ParamConfigureWorker,
            .firmware = &FirmwareWorker};
}

BatchEngine::BatchEngine(Environment environment) : m_environment(std::move(environment))
{
    // Every timeout goes to tick(), which dispatches on m_phase.
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
}

BatchEngine::~BatchEngine()
{
    // Stopping first keeps a late timeout from calling tick() on a half-destroyed engine.
    m_timer.stop();
    destroySearch();
}

int BatchEngine::start(Mode mode, const QList<ImportListRow>& rows)
{
    m_mode = mode;
    // A new job forgets the previous job's cameras and counts.
    m_job.clear();
    m_total = 0;
    int started = 0;
    for (const ImportListRow& row : rows) {
        CameraRecord* camera = m_environment.cameras.Lookup(row.macAddress);
        // A camera listed twice in the file is configured once.
        if (!camera || m_job.contains(row.macAddress))
            continue;
        // Every taken camera starts as failed with no detail, so a camera that never completes a
        // step ends as a failure.
        camera->result = base::result::CONFIG_ERROR;
        camera->errorDetail.clear();
        ++m_total;
        m_job.append(row.macAddress);
        // In upgrade mode, a camera not found by UPnP is counted in the total but never uploaded,
        // since phase 5 can only find cameras again by UPnP.
        if (mode == Mode::Upgrade && camera->foundBy != CameraRecord::kByUpnp) {
            camera->result = kUpgradeNotPossible;
        } else if (started == kWaveSize) {
            camera->result = mode == Mode::Configure ? kWaitingForSetIp : kWaitingForUpgrade;
        } else if (mode == Mode::Configure
                       ? startWorker(m_setIp, row.macAddress, m_environment.workers.setIp)
                       : startUpload(row.macAddress)) {
            ++started;
        }
    }
    // Nothing taken: the timer is not started and m_phase stays as it was.
    if (m_total == 0)
        return 0;
    m_current = 1;
    // Configure mode begins at phase 1 and upgrade mode at phase 4. The same number selects the
    // progress text.
    const int firstPhase = mode == Mode::Configure ? 1 : 4;
    showProgress(firstPhase);
    runPhase(firstPhase, kSlowPhaseMs);
    return m_total;
}

// A camera whose record is lent elsewhere cannot be worked on: it ends as started and not
// finished.
bool BatchEngine::startWorker(WorkerTable& table, const QString& mac, WorkerTable::Worker worker)
{
    // The return value lets callers count only cameras that really started toward a wave.
    if (table.start(mac, worker))
        return true;
    if (CameraRecord* camera = m_environment.cameras.Lookup(mac))
        camera->result = base::result::CONFIG_ERROR;
    return false;
}

// The upload's worker reports into a cell of its own, which the ticks of the upgrade phase
// read.
bool BatchEngine::startUpload(const QString& mac)
{
    // The cell is shared by the worker's progress callback and m_uploads, so either side may
    // outlive the other.
    auto cell = std::make_shared<UploadProgressCell>();
    const UploadWorker upload = m_environment.workers.firmware;
    // Adapts the upload worker to the plain worker signature by binding its progress callback to
    // this camera's cell.
    const auto worker = [upload, cell](CameraRecord* camera) {
        return upload(camera,
                      [cell](const http::TransferProgress& progress) { cell->store(progress); });
    };
    if (!startWorker(m_firmware, mac, worker))
        return false;
    // The entry is made only once the worker runs, so reportUploads() and endUpload() see only
    // real uploads.
    m_uploads[mac] = {.cell = std::move(cell), .reported = std::nullopt};
    return true;
}

// Starts the next wave: up to five cameras of the job still waiting with that result.
bool BatchEngine::refill(int waitingResult, const std::function<bool(const QString& mac)>& startOne)
{
    // Counts only cameras whose worker started. For example, 12 waiting cameras start as waves of
    // 5, 5 and 2.
    int started = 0;
    // Walks m_job, so waiting cameras start in import order.
    for (const QString& mac : std::as_const(m_job)) {
        CameraRecord* camera = m_environment.cameras.Lookup(mac);
        if (!camera || camera->result != waitingResult)
            continue;
        camera->result = base::result::CONFIG_ERROR;
        camera->errorDetail.clear();
        // A camera that fails to start keeps its failure result and does not end the loop, so the
        // next waiting camera is tried.
        if (startOne(mac) && ++started == kWaveSize)
            break;
    }
    return started > 0;
}

void BatchEngine::runPhase(int phase, int periodMs)
{
    m_phase = phase;
    m_timer.start(periodMs);
}

void BatchEngine::tick()
{
    // The phase numbers here match those given to runPhase() and used for progress texts.
    switch (m_phase) {
    case 1:
        setCameraIp();
        break;
    case 2:
        researchAfterSetIp();
        break;
    case 3:
        configureCameras();
        break;
    case 4:
        upgradeFirmware();
        break;
    case 5:
        researchAfterUpgrade();
        break;
    // Phase 0 means finished. A timeout still queued after finish() just stops the timer.
    default:
        m_timer.stop();
        break;
    }
}

void BatchEngine::setCameraIp()
{
    // Called every tick. Only workers that have finished since the previous tick are handed on.
    for (const QString& mac : m_setIp.takeFinished()) {
        // nullptr: the camera was cleared from the list meanwhile and drops out of the job.
        CameraRecord* camera = m_environment.cameras.Lookup(mac);
        // Only a camera whose IP step succeeded goes on. Every finished camera still advances the
        // progress count.
        if (camera && camera->result == base::result::CONNECTION_SUCCESS) {
            // A multicast camera is waited for by a worker with a 60 s limit. Any other camera is
            // found again by the UPnP search of phase 2.
            if (camera->foundBy == CameraRecord::kByMulticast) {
                camera->timeLimitMs = kWaitForCameraLimitMs;
                startWorker(m_wait, mac, m_environment.workers.waitForCamera);
            } else {
                m_research.append(mac);
            }
        }
        advance(1);
    }
    // Later waves and phase 2 begin only after the whole current wave has finished.
    if (!m_setIp.isEmpty())
        return;
    m_timer.stop();
    // The timer was stopped above, so a new wave restarts phase 1 from a clean period.
    if (refill(kWaitingForSetIp, [this](const QString& mac) {
            return startWorker(m_setIp, mac, m_environment.workers.setIp);
        })) {
        runPhase(1, kSlowPhaseMs);
        return;
    }
    // Nobody left to wait for or find means the job is done, for example when every IP step
    // failed.
    if (m_wait.isEmpty() && m_research.isEmpty()) {
        finish();
        return;
    }
    m_current = 1;
    showProgress(2);
    // A search that is still open is reused rather than started again.
    if (!m_research.isEmpty() && !m_search)
        createSearch(kResearchAfterSetIpMs);
    runPhase(2, kFastPhaseMs);
}

void BatchEngine::researchAfterSetIp()
{
    // Configuration for multicast cameras starts here as soon as their wait succeeds. Phase 3 only
    // waits for these workers.
    for (const QString& mac : m_wait.takeFinished()) {
        const CameraRecord* camera = m_environment.cameras.Lookup(mac);
        if (camera && camera->result == base::result::CONNECTION_SUCCESS)
            startWorker(m_configure, mac, m_environment.workers.configure);
        advance(2);
    }
    research(
        m_research,
        [this](const QString& mac, CameraRecord& camera, const CameraRecord& found) {
            // The search's address replaces the stored one, since the camera may have taken a new
            // address in phase 1.
            camera.setIpAddress(found.ipAddress());
            camera.result = base::result::CONNECTION_SUCCESS;
            // The configure worker is chosen from the model the search reports.
            startWorker(m_configure, mac,
                        discovery::IsParamCgiDevice(found.modelName())
                            ? m_environment.workers.paramConfigure
                            : m_environment.workers.configure);
        },
        [](const QString&, CameraRecord& camera) { camera.result = base::result::CONFIG_ERROR; });
    if (!m_wait.isEmpty() || !m_research.isEmpty())
        return;
    m_timer.stop();
    // Clearing the timestamps keeps phase 5 from comparing against stamps seen in this phase.
    m_lastSeen.clear();
    destroySearch();
    if (m_configure.isEmpty()) {
        finish();
        return;
    }
    m_current = 1;
    showProgress(3);
    runPhase(3, kFastPhaseMs);
}

void BatchEngine::configureCameras()
{
    // Only the count matters here. Each configure worker stores its own result.
    for (int finished = int(m_configure.takeFinished().size()); finished > 0; --finished)
        advance(3);
    if (!m_configure.isEmpty())
        return;
    m_timer.stop();
    finish();
}

void BatchEngine::upgradeFirmware()
{
    // A finished worker's last progress is in its cell before it counts as finished.
    const QStringList finished = m_firmware.takeFinished();
    // Reporting after taking the finished list lets the final progress of those uploads still be
    // reported before their entries go.
    reportUploads();
    for (const QString& mac : finished) {
        endUpload(mac);
        const CameraRecord* camera = m_environment.cameras.Lookup(mac);
        // A camera the worker found impossible to upgrade is not searched for. Other results,
        // failures included, are settled after the search.
        if (camera && camera->result != kUpgradeNotPossible) {
            m_research.append(mac);
            // The record is the copy the worker was lent: its version is the one before.
            m_firmwareBefore.insert(mac, camera->firmwareVersion());
        }
        advance(4);
    }
    if (!m_firmware.isEmpty())
        return;
    m_timer.stop();
    // The next wave of uploads starts only once every running upload has ended.
    if (refill(kWaitingForUpgrade, [this](const QString& mac) { return startUpload(mac); })) {
        runPhase(4, kSlowPhaseMs);
        return;
    }
    if (m_research.isEmpty()) {
        finish();
        return;
    }
    if (!m_search)
        createSearch(kResearchAfterUpgradeMs);
    m_current = 1;
    showProgress(5);
    runPhase(5, kFastPhaseMs);
}

void BatchEngine::reportUploads()
{
    // An upload whose progress has no total yet is never reported.
    for (auto& [mac, upload] : m_uploads) {
        const http::TransferProgress progress = upload.cell->load();
        // Reports only when the percent has grown, so repeated ticks at the same value stay quiet.
        // The first report with a positive total always passes.
        if (progress.total <= 0 ||
            (upload.reported && upload.reported->percent() >= progress.percent()))
            continue;
        upload.reported = progress;
        if (m_uploadHandler)
            m_uploadHandler(mac, progress);
    }
}

void BatchEngine::endUpload(const QString& mac)
{
    // The handler gets nullopt only if an entry was really removed, so no upload is reported as
    // ended twice.
    if (m_uploads.erase(mac) > 0 && m_uploadHandler)
        m_uploadHandler(mac, std::nullopt);
}

std::optional<int> BatchEngine::uploadPercent() const
{
    // Sums the last reported bytes of every upload. For example, 50 of 100 and 30 of 300 give 80
    // of 400, which is 20 per cent.
    http::TransferProgress all;
    for (const auto& [mac, upload] : m_uploads) {
        if (upload.reported) {
            all.sent += upload.reported->sent;
            all.total += upload.reported->total;
        }
    }
    // No upload has reported a total yet.
    if (all.total <= 0)
        return std::nullopt;
    return all.percent();
}

void BatchEngine::researchAfterUpgrade()
{
    research(
        m_research,
        [this](const QString& mac, CameraRecord& camera, const CameraRecord& found) {
            // Settling first uses the upload result still held in the record. The found firmware
            // is copied in only afterwards.
            settleUpgrade(mac, camera, found.firmwareVersion());
            camera.setIpAddress(found.ipAddress());
            camera.deviceInfo.firmwareVersion = found.deviceInfo.firmwareVersion;
        },
        [this](const QString& mac, CameraRecord& camera) {
            settleUpgrade(mac, camera, std::nullopt);
        });
    if (!m_research.isEmpty())
        return;
    m_timer.stop();
    // Both maps are needed only for this job's phase 5.
    m_lastSeen.clear();
    m_firmwareBefore.clear();
    destroySearch();
    finish();
}

// The camera's result still holds its upload's; the search adds whether it came back and
// with which firmware.
void BatchEngine::settleUpgrade(const QString& mac, CameraRecord& camera,
                                const std::optional<QString>& firmwareFound)
{
    camera.result = upgradeResult({.uploadResult = camera.result,
                                   .firmwareBefore = m_firmwareBefore.value(mac),
                                   .firmwareFound = firmwareFound});
}

// A camera counts as back once the search has heard from it again after the previous
// check: the first answer seen may predate the change.
void BatchEngine::research(QStringList& table, const Confirmed& confirmed, const Lost& lost)
{
    // Progress of phase 2 or 5 uses that phase's text.
    const int progressText = m_phase;
    // Walks a copy, since cameras are removed from the table during the loop.
    for (const QString& mac : QStringList(table)) {
        // Without a search, every remaining camera leaves the table without being confirmed, lost
        // or counted.
        if (!m_search) {
            table.removeAll(mac);
            continue;
        }
        CameraRecord* camera = m_environment.cameras.Lookup(mac);
        if (!camera) { // cleared from the list: nothing left to look for
            table.removeAll(mac);
            advance(progressText);
            continue;
        }
        CameraRecord found;
        const int answer = m_search->QueryDeviceInfoByValue(mac, found);
        // A timeout means the search has given up on this camera. It is handled as lost.
        if (answer == base::result::CONNECTION_TIMEOUT) {
            table.removeAll(mac);
            lost(mac, *camera);
            advance(progressText);
            continue;
        }
        // Any other answer leaves the camera in the table to be asked again on the next tick.
        if (answer != base::result::CONNECTION_SUCCESS)
            continue;
        // For example, a first answer stamped T1 is only recorded, a later T1 changes nothing, and
        // a stamp T2 confirms the camera.
        const bool seenBefore = m_lastSeen.contains(mac);
        const QDateTime previous = m_lastSeen.value(mac);
        m_lastSeen.insert(mac, found.lastSeen);
        // Only a changed stamp after an earlier sighting counts as back.
        if (seenBefore && previous != found.lastSeen) {
            table.removeAll(mac);
            confirmed(mac, *camera, found);
            advance(progressText);
        }
    }
}

void BatchEngine::cancel()
{
    if (!isRunning())
        return;
    m_timer.stop();
    // A success of an earlier step is not the job's success; a configure worker that has
    // finished has done the last step, so its result stands.
    QStringList unfinished = m_research;
    // Cameras still waiting to be found, plus those whose set-IP, wait or upload worker finished
    // since the last tick, have not done their last step.
    for (WorkerTable* table : {&m_setIp, &m_wait, &m_firmware})
        unfinished += table->takeFinished();
    // Finished configure workers are taken only to empty the table before abandoning it. Their
    // results stand.
    m_configure.takeFinished();
    for (WorkerTable* table : {&m_setIp, &m_wait, &m_configure, &m_firmware})
        table->abandon();
    // Every still-running upload is reported as ended.
    while (!m_uploads.empty()) {
        const QString mac = m_uploads.begin()->first; // a copy: the entry goes
        endUpload(mac);
    }
    for (const QString& mac : std::as_const(unfinished)) {
        CameraRecord* camera = m_environment.cameras.Lookup(mac);
        // Only a success from an earlier step is turned into a failure. A failure keeps its own
        // code.
        if (camera && camera->result == base::result::CONNECTION_SUCCESS)
            camera->result = base::result::CONFIG_ERROR;
    }
    m_research.clear();
    m_lastSeen.clear();
    m_firmwareBefore.clear();
    destroySearch();
    base::DebugLog(2, "Lumeris::Batch job cancelled.\r\n");
    finish();
}

void BatchEngine::createSearch(int timeLimitMs)
{
    // The search is created only when a phase needs one. Callers check m_search first, so an open
    // one is reused.
    m_search = m_environment.startUpnpSearch(timeLimitMs);
}

void BatchEngine::destroySearch()
{
    // Moving it out leaves m_search null, which the checks in the phases rely on.
    if (m_search)
        m_environment.retireUpnpSearch(std::move(m_search));
}

void BatchEngine::advance(int progressText)
{
    // m_current starts at 1 and stops at m_total. For example, with 3 cameras, three advances give
    // 2, 3, 3.
    m_current = std::min(m_current + 1, m_total);
    showProgress(progressText);
}

void BatchEngine::showProgress(int progressText)
{
    if (m_progress)
        m_progress(
            withCounts(progressTemplate(m_environment.texts, progressText), m_current, m_total));
}

void BatchEngine::finish()
{
    // Resetting the phase makes isRunning() false before the handler runs.
    m_phase = 0;
    base::DebugLog(2, "Lumeris::Batch job finished (%d cameras).\r\n", m_total);
    // The handler is called both after a normal end and after cancel().
    if (m_finished)
        m_finished();
}

} // namespace batch
