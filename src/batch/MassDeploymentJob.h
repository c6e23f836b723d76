#pragma once

#include "base/FileReplace.h"
#include "batch/BatchEngine.h"
#include "batch/BatchResultRows.h"
#include "batch/CameraSettingsReader.h"
#include "batch/FirmwareImages.h"
#include "batch/ImportedRow.h"

#include <QList>
#include <QObject>
#include <QString>

namespace batch {

// One Mass Deployment run for a front end: imports a camera settings file into the camera
// list, runs the batch engine over the active rows, and afterwards gives the result rows
// and writes the recorder's site list or site file of the cameras that succeeded. Lives
// on the user-interface thread, which owns the camera list.
class MassDeploymentJob final : public QObject
{
    Q_OBJECT

public:
    struct ImportOutcome
    {
        CameraSettingsReadCode code = CameraSettingsReadCode::NoHeader;
        QString errorText; // for CannotOpen and TooLarge
    };

    explicit MassDeploymentJob(BatchEngine::Environment environment, QObject* parent = nullptr);

    // Reads the camera settings file: every camera of the list named by a row takes the
    // row's settings. The rows replace those of an earlier import; none when the file
    // cannot be read.
    ImportOutcome importFile(const QString& path);
    // Forgets the rows of the last import.
    void clearRows() { m_rows.clear(); }
    // The import list, as it was when the file was read.
    const QList<ImportListRow>& rows() const { return m_rows; }

    // Chooses each listed camera's firmware image by its model, for an upgrade.
    void setFirmwareImages(const FirmwareImages& images);

    // Starts the run over the active rows; the hand-over list starts afresh. False when no
    // row was taken or a run is going on (then nothing runs and finished does not come).
    bool start(BatchEngine::Mode mode);
    bool isRunning() const { return m_engine.isRunning(); }
    // Ends the run at once (see BatchEngine::cancel); finished comes before it returns.
    void cancel() { m_engine.cancel(); }

    // Every camera named by the last run, in import order, with its state.
    QList<BatchResultRow> resultRows() const;
    // The run took at least one camera and every active row's camera is still listed and
    // succeeded.
    bool allSucceeded() const;
    const QList<BatchHandOverEntry>& handOver() const { return m_handOver; }
    // Copies of the records of the cameras that succeeded, in import order.
    QList<discovery::CameraRecord> succeededCameras() const;

    // Writes the cameras that succeeded: a path ending in ".csv" gets the recorder's site
    // list file, any other the site file (".xml" appended when missing).
    base::FileWriteOutcome saveSites(const QString& path) const;

Q_SIGNALS:
    void progress(const QString& text, int current, int total);
    void finished();

private:
    discovery::CameraList& m_cameras;
    const base::TextLookup& m_texts;
    BatchEngine m_engine;
    QList<ImportListRow> m_rows;
    QList<BatchHandOverEntry> m_handOver;
};

} // namespace batch
