#include "batch/MassDeploymentJob.h"

#include "base/ResultCodes.h"
#include "discovery/CameraList.h"
#include "recorder/SiteFile.h"
#include "recorder/SiteListFile.h"

namespace batch {

MassDeploymentJob::MassDeploymentJob(BatchEngine::Environment environment, QObject* parent)
    : QObject(parent), m_cameras(environment.cameras), m_texts(environment.texts),
      m_engine(std::move(environment))
{
    m_engine.setProgressHandler([this](const QString& text) {
        Q_EMIT progress(text, m_engine.current(), m_engine.total());
    });
    m_engine.setFinishedHandler([this] { Q_EMIT finished(); });
}

MassDeploymentJob::ImportOutcome MassDeploymentJob::importFile(const QString& path)
{
    m_rows.clear();
    const CameraSettingsReadResult file = loadCameraSettingsFile(path);
    if (file.code != CameraSettingsReadCode::Ok)
        return {file.code, file.errorText};
    for (qsizetype i = 0; i < file.rows.size(); ++i)
        m_rows.append(importCameraRow(file.rows.at(i), int(i + 1), m_cameras, m_texts));
    return {file.code, {}};
}

void MassDeploymentJob::setFirmwareImages(const FirmwareImages& images)
{
    for (const ImportListRow& row : std::as_const(m_rows)) {
        if (discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress))
            camera->firmwareImagePath = images.imageFor(camera->modelName());
    }
}

bool MassDeploymentJob::start(BatchEngine::Mode mode)
{
    if (isRunning())
        return false;
    m_handOver.clear();
    return m_engine.start(mode, m_rows, m_handOver) > 0;
}

QList<BatchResultRow> MassDeploymentJob::resultRows() const
{
    return buildBatchResultRows(m_handOver, m_cameras, m_texts);
}

bool MassDeploymentJob::allSucceeded() const
{
    if (m_engine.total() == 0)
        return false;
    for (const ImportListRow& row : m_rows) {
        const discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress);
        if (row.active && (!camera || camera->result != base::result::CONNECTION_SUCCESS))
            return false;
    }
    return true;
}

QList<discovery::CameraRecord> MassDeploymentJob::succeededCameras() const
{
    QList<discovery::CameraRecord> succeeded;
    for (const BatchResultRow& row : resultRows()) {
        if (const discovery::CameraRecord* camera = m_cameras.Lookup(row.macAddress);
            camera && row.succeeded)
            succeeded.append(*camera);
    }
    return succeeded;
}

base::FileWriteOutcome MassDeploymentJob::saveSites(const QString& path) const
{
    const QList<discovery::CameraRecord> succeeded = succeededCameras();
    return path.endsWith(u".csv") ? recorder::saveSiteListFile(path, succeeded).file
                                  : recorder::saveSitesAs(path, succeeded).file;
}

} // namespace batch
