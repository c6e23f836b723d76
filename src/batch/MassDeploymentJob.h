#pragma once

#include "base/FileReplace.h"
#include "batch/BatchEngine.h"
#include "batch/BatchResultRows.h"
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "batch/DeploymentPlan.h"
#include "batch/FirmwareImages.h"
#include "batch/ImportedRow.h"

#include <functional>
#include <optional>
#include <QList>
#include <QMap>
#include <QString>

namespace batch {

// One Mass Deployment run for a front end: imports a camera settings file into the camera
// list, plans the run, runs the batch engine over the rows the plan lets run, and
// afterwards gives the result rows, writes the recorder's site list or site file of the
// cameras that succeeded and the settings file of the rows to retry. Lives on the
// user-interface thread, which owns the camera list.
class MassDeploymentJob final
{
public:
    // What the run tells while it goes on, on the thread that owns the job.
    struct Listener
    {
        std::function<void(const QString& text, int current, int total)> progress =
            [](const QString&, int, int) {};
        // A camera's firmware upload has got that far (whole percent, rising), or has ended.
        std::function<void(const QString& mac, int percent)> uploadProgress = [](const QString&,
                                                                                 int) {};
        std::function<void(const QString& mac)> uploadEnded = [](const QString&) {};
        std::function<void()> finished = [] {};
    };

    struct ImportOutcome
    {
        CameraSettingsReadCode code = CameraSettingsReadCode::NoHeader;
        QString errorText; // for CannotOpen and TooLarge
    };

    MassDeploymentJob(BatchEngine::Environment environment, PlanNetwork network);
    MassDeploymentJob(const MassDeploymentJob&) = delete;
    MassDeploymentJob& operator=(const MassDeploymentJob&) = delete;

    void setListener(Listener listener) { m_listener = std::move(listener); }

    // Reads the camera settings file: every camera of the list named by a row takes the
    // row's settings. The rows replace those of an earlier import, and its plan is
    // dropped; no rows when the file cannot be read.
    ImportOutcome importFile(const QString& path);
    // Forgets the rows of the last import.
    void clearRows() { m_rows.clear(); }
    // The import list, as it was when the file was read.
    const QList<ImportListRow>& rows() const { return m_rows; }

    // Chooses each listed camera's firmware image by its model, for an upgrade (a plan
    // made before is dropped).
    void setFirmwareImages(const FirmwareImages& images);

    // Plans a run in that mode over the imported rows (see planDeployment); the new
    // addresses are probed while events keep flowing. The next run follows this plan.
    const DeploymentPlan& makePlan(BatchEngine::Mode mode);
    // The plan made since the import; nothing before one was made.
    const std::optional<DeploymentPlan>& plan() const { return m_plan; }
    // The import list as the import page shows it: with the plan's states and details once
    // one is made.
    QList<ImportListRow> plannedRows() const;
    // A run would take a row: one the plan lets run, or before a plan an active one.
    bool hasRowToRun() const;
    // How many cameras on the network the plan leaves out, in words; empty when none.
    QString skippedText() const;

    // Starts the run over the rows the plan for that mode lets run (the plan is made first
    // when there is none); a listed camera of a row with problems is not run and ends
    // with base::result::kPlanConflict, its problems as error detail. The hand-over list
    // starts afresh with every row. False when no row was taken or a run is going on
    // (then nothing runs and finished does not come).
    bool start(BatchEngine::Mode mode);
    bool isRunning() const { return m_engine.isRunning(); }
    // Ends the run at once (see BatchEngine::cancel); finished comes before it returns.
    void cancel() { m_engine.cancel(); }
    // The run's last progress text, with the share sent while uploads go on.
    QString progressText() const;

    // Every camera named by the last run, in import order, with its state.
    QList<BatchResultRow> resultRows() const;
    // The run took at least one camera and every active row's camera is still listed and
    // succeeded.
    bool allSucceeded() const;
    const QList<BatchHandOverEntry>& handOver() const { return m_handOver; }
    // Copies of the records of the cameras that succeeded, in import order.
    QList<discovery::CameraRecord> succeededCameras() const;

    // The two files the sites of the cameras that succeeded can be saved as.
    enum class SitesFormat
    {
        SiteList, // the recorder's site list, ".csv"
        SiteFile, // the recorder's site file, ".xml"
    };
    // Writes the cameras that succeeded in that format, its extension appended to the path
    // when missing.
    base::FileWriteOutcome saveSites(const QString& path, SitesFormat format) const;
    // The same, the format following the path: ".csv" the site list, any other the site
    // file.
    base::FileWriteOutcome saveSites(const QString& path) const;

    // The rows of the file that did not succeed in the last run (they failed, were not
    // run, or name a camera that is not listed), as the file gave them, in file order.
    QList<CameraSettingsRow> rowsToRetry() const;
    // Writes those rows as a camera settings file with the columns the imported file
    // named, so that credentials appear only as the installer gave them.
    CameraSettingsSaveResult saveRetryFile(const QString& path) const;

private:
    void refuseRow(const PlanRow& row);

    discovery::CameraList& m_cameras;
    const base::TextLookup& m_texts;
    BatchEngine m_engine;
    Listener m_listener;
    QString m_progressText;
    PlanNetwork m_network;
    QList<ImportListRow> m_rows;
    QList<CameraSettingsRow> m_fileRows;            // as read, one per import row
    QList<int> m_fileColumns;                       // the columns the file's header named
    QMap<QString, discovery::CameraRecord> m_found; // the rows' cameras before the import
    std::optional<DeploymentPlan> m_plan;
    QList<bool> m_ran; // per import row: handed to the engine in the last run
    QList<BatchHandOverEntry> m_handOver;
};

} // namespace batch
