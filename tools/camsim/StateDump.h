#pragma once

#include <QObject>
#include <QString>

namespace camsim {

class CameraState;

// OUTDIR/state/<camera>.json: the whole camera in fleet-file form plus a "runtime" part,
// rewritten (a file in OUTDIR/state.writing/ renamed into place) on start and after every
// change, so that readers never see half a file. Lives on the main thread.
class StateDump final : public QObject
{
    Q_OBJECT

public:
    StateDump(CameraState& state, QString directory, QString interfaceName);

    // Writes the dump now; `status` is "running" or "stopped".
    bool write(const QString& status, QString* error = nullptr);

private:
    CameraState& m_state;
    QString m_directory;
    QString m_interfaceName;
    QString m_writingDirectory;
    QString m_startedAt;
};

} // namespace camsim
