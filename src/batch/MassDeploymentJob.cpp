/*
 * Drives a Mass Deployment run. importFile reads the settings file, applies each row to the camera
 * list, and keeps copies of the found records as they were before the import. makePlan turns the
 * file rows into a plan, and start hands the engine only the rows the plan lets run, marking the
 * others as refused. The engine's progress, upload and finished callbacks are passed on to the
 * listener. After the run, the result rows, the sites of the cameras that succeeded and the rows
 * to retry all come from the records' results and from m_ran, which is indexed like the import
 * rows.
 */
#include "batch/MassDeploymentJob.h"

#include "base/ResultCodes.h"
#include "batch/PlannedImportRows.h"
#include "batch/PlanTexts.h"
#include "batch/UploadProgressTexts.h"
#include "camera/CameraList.h"
#include "recorder/SiteFile.h"
#include "recorder/SiteListFile.h"

#include <algorithm>

namespace batch {

MassDeploymentJob::MassDeploymentJob(BatchEngine::Environment environment, PlanNetwork network)
    : m_cameras(environment.cameras), m_texts(environment.texts), m_engine(std::move(environment)),
      m_network(std::move(network))
{
    // The last text is kept so that progressText can add the upload share to it between engine
    // callbacks.
    m_engine.setProgressHandler([this](const QString& text) {
        m_progressText = text;
        m_listener.progress(text, m_engine.current(), m_engine.total());
    });
    // A progress value means that camera's upload is still moving; an empty one marks its end.
    m_engine.setUploadHandler(
        [this](const QString& mac, const std::optional<http::TransferProgress>& progress) {
            if (progress)
                m_listener.uploadProgress(mac, progress->percent());
            else
                m_listener.uploadEnded(mac);
        });
    m_engine.setFinishedHandler([this] { m_listener.finished(); });
}

MassDeploymentJob::ImportOutcome MassDeploymentJob::importFile(const QString& path)
{
    // Everything from the earlier import is cleared before reading, including its plan and run
    // flags, so a failed read leaves no rows.
    m_rows.clear();
    m_fileRows.clear();
    m_found.clear();
    m_plan.reset();
    m_ran.clear();
    const CameraSettingsReadResult file = loadCameraSettingsFile(path);
    if (file.code != CameraSettingsReadCode::Ok)
        return {file.code, file.errorText};
    m_fileRows = file.rows;
    m_fileColumns = file.headerColumns;
    for (qsizetype i = 0; i < file.rows.size(); ++i) {
        const CameraSettingsRow& row = file.rows.at(i);
        // The record is copied before importCameraRow applies the row, and only for the first row
        // with that MAC, so m_found holds each camera as found before any row changed it.
        if (const discovery::CameraRecord* camera = m_cameras.Lookup(row[column::Mac]);
            camera && !m_found.contains(row[column::Mac]))
            m_found.insert(row[column::Mac], *camera);
        m_rows.append(importCameraRow(row, int(i + 1), m_cameras, m_texts));
    }
    return {file.code, {}};
}

void MassDeploymentJob::setFirmwareImages(const FirmwareImages& images)
{
    // Only cameras of imported rows that are still listed get a path, which is empty when neither
    // their model nor the default gives an image.
    for (const ImportListRow& row : std::as_const(m_rows)) {
        if (discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress))
            camera->firmwareImagePath = images.imageFor(camera->modelName());
    }
    // Dropping the plan makes the next makePlan or start plan afresh.
    m_plan.reset();
}

const DeploymentPlan& MassDeploymentJob::makePlan(BatchEngine::Mode mode)
{
    m_plan = planDeployment(
        {.mode = mode, .rows = m_fileRows, .found = m_found, .cameras = m_cameras}, m_network);
    return *m_plan;
}

QList<ImportListRow> MassDeploymentJob::plannedRows() const
{
    return m_plan ? withPlan(m_rows, *m_plan, m_texts) : m_rows;
}

bool MassDeploymentJob::hasRowToRun() const
{
    // Once a plan exists, its verdict replaces the active flags of the import list.
    if (m_plan)
        return std::any_of(m_plan->rows.cbegin(), m_plan->rows.cend(),
                           [](const PlanRow& row) { return row.runs(); });
    return std::any_of(m_rows.cbegin(), m_rows.cend(),
                       [](const ImportListRow& row) { return row.active; });
}

QString MassDeploymentJob::skippedText() const
{
    return m_plan ? planSkippedText(*m_plan, m_texts) : QString();
}

bool MassDeploymentJob::start(BatchEngine::Mode mode)
{
    if (isRunning())
        return false;
    // A plan made for another mode is replaced; one made for the same mode is reused as it stands.
    if (!m_plan || m_plan->mode != mode)
        makePlan(mode);
    m_handOver.clear();
    m_ran.clear();
    QList<ImportListRow> runnable;
    // m_plan->rows is read at the same index as m_rows, so the plan must hold one row per import
    // row. Every row enters m_handOver and m_ran, whether it runs or not.
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const ImportListRow& row = m_rows.at(i);
        m_handOver.append({row.macAddress, row.upnpName, row.ipAddress});
        const PlanRow& planned = m_plan->rows.at(i);
        m_ran.append(planned.runs());
        if (planned.runs())
            runnable.append(row);
        else
            refuseRow(planned);
    }
    // The count of rows the engine took decides the result, so a run in which every row was
    // refused returns false.
    return m_engine.start(mode, runnable) > 0;
}

QString MassDeploymentJob::progressText() const
{
    const std::optional<int> uploaded = m_engine.uploadPercent();
    // While an upload is under way the engine gives a percent, which is worked into the saved
    // text; otherwise the text is returned as the engine last gave it.
    return uploaded ? uploadProgressText(m_texts, m_progressText, *uploaded) : m_progressText;
}

void MassDeploymentJob::refuseRow(const PlanRow& row)
{
    if (discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress)) {
        // The refused camera gets a result other than success, so allSucceeded fails when its row
        // is active.
        camera->result = base::result::kPlanConflict;
        camera->errorDetail = planProblemsText(row, m_texts);
    }
}

QList<BatchResultRow> MassDeploymentJob::resultRows() const
{
    return buildBatchResultRows(m_handOver, m_cameras, m_texts);
}

bool MassDeploymentJob::allSucceeded() const
{
    // A run in which the engine took no camera does not count as succeeded, even though no row
    // failed.
    if (m_engine.total() == 0)
        return false;
    for (const ImportListRow& row : m_rows) {
        const discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress);
        // An active row whose camera has left the list counts as failed; inactive rows are not
        // checked.
        if (row.active && (!camera || camera->result != base::result::CONNECTION_SUCCESS))
            return false;
    }
    return true;
}

QList<discovery::CameraRecord> MassDeploymentJob::succeededCameras() const
{
    QList<discovery::CameraRecord> succeeded;
    for (const BatchResultRow& row : resultRows()) {
        // A succeeded result row whose camera has since left the list is skipped.
        if (const discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress);
            camera && row.succeeded)
            succeeded.append(*camera);
    }
    return succeeded;
}

base::FileWriteOutcome MassDeploymentJob::saveSites(const QString& path, SitesFormat format) const
{
    const QList<discovery::CameraRecord> succeeded = succeededCameras();
    return format == SitesFormat::SiteList ? recorder::saveSiteListFile(path, succeeded).file
                                           : recorder::saveSitesAs(path, succeeded).file;
}

base::FileWriteOutcome MassDeploymentJob::saveSites(const QString& path) const
{
    // The match is case-sensitive, so "sites.csv" picks the site list while "sites.CSV" is saved
    // as a site file.
    return saveSites(path, path.endsWith(u".csv") ? SitesFormat::SiteList : SitesFormat::SiteFile);
}

QList<CameraSettingsRow> MassDeploymentJob::rowsToRetry() const
{
    QList<CameraSettingsRow> failed;
    for (qsizetype i = 0; i < m_fileRows.size(); ++i) {
        const discovery::CameraRecord* camera = m_cameras.Lookup(m_fileRows.at(i)[column::Mac]);
        // QList::value gives false past the end of m_ran, and importFile clears m_ran, so every
        // row of an import that has not run yet is retried.
        const bool succeeded =
            m_ran.value(i) && camera && camera->result == base::result::CONNECTION_SUCCESS;
        if (!succeeded)
            failed.append(m_fileRows.at(i));
    }
    return failed;
}

CameraSettingsSaveResult MassDeploymentJob::saveRetryFile(const QString& path) const
{
    // The header columns kept by the last import are reused, so the retry file has the same
    // columns as the file its rows came from.
    return saveCameraSettingsRows(path, m_fileColumns, rowsToRetry());
}

} // namespace batch
