#include "discovery/CameraCollector.h"

#include "base/DiagnosticLog.h"
#include "camera/DefaultLogin.h"

namespace discovery {

namespace {

// The PC video recorder answers the searches too; it is not a camera.
bool isVideoRecorder(const CameraRecord& record)
{
    return record.modelName().contains(u"Vidarium", Qt::CaseInsensitive);
}

} // namespace

void CameraCollector::resetCursors()
{
    for (Source& source : m_sources)
        source.cursor = 0;
}

bool CameraCollector::collectOne()
{
    listFinishedReads();
    std::optional<CameraRecord> record = takeNext();
    if (!record)
        return false;
    admit(std::move(*record));
    return true;
}

// The cameras of one call are told to the list's followers together, when it ends.
int CameraCollector::collectWhile(const std::function<bool()>& withinBudget)
{
    const CameraList::Batch batch(m_list);
    int taken = 0;
    while (collectOne()) {
        ++taken;
        if (!withinBudget())
            break;
    }
    return taken;
}

// The first search, in priority order, with cameras beyond its cursor decides; when
// copying its camera fails, nothing is taken this time.
std::optional<CameraRecord> CameraCollector::takeNext()
{
    for (Source& source : m_sources) {
        if (!source.search || source.cursor >= source.search->count())
            continue;
        CameraRecord record;
        if (source.search->getCamera(source.cursor, record) != 0)
            return std::nullopt;
        ++source.cursor;
        return record;
    }
    return std::nullopt;
}

void CameraCollector::admit(CameraRecord record)
{
    base::DebugLog(1, "Lumeris::Find IPCam (%s)\r\n", record.macAddress());
    if (isVideoRecorder(record))
        return;
    if (!IsParamCgiDevice(record.modelName()) || !m_paramReader) {
        list(record);
        return;
    }
    m_paramReads.add(std::move(record), [reader = m_paramReader](CameraRecord& server) {
        reader(server, kDefaultUserName, kDefaultPassword);
    });
}

void CameraCollector::listFinishedReads()
{
    for (const CameraRecord& server : m_paramReads.takeFinished())
        list(server);
}

void CameraCollector::list(const CameraRecord& record)
{
    const QString mac = record.macAddress();
    const bool wasPresent = m_list.Contains(mac);
    m_list.insertOrUpdate(record);
    if (wasPresent)
        return;
    base::DebugLog(1, "Lumeris::Insert IPCam to list (%s)\r\n", mac);
    if (m_newCameraHandler)
        m_newCameraHandler(mac);
}

} // namespace discovery
