#pragma once

#include "discovery/CameraList.h"
#include "discovery/CameraRecord.h"
#include "discovery/IIPCamSearch.h"

#include <array>
#include <functional>
#include <optional>
#include <QString>
#include <utility>

namespace discovery {

// Moves cameras from the running searches into the camera list, at most one per call:
// all multicast cameras first, then UPnP, then broadcast. Each search has a delivery
// cursor, so a camera a search holds is handed over once. The owner calls collectOne()
// periodically while a search runs.
class CameraCollector final
{
public:
    // Reads a video server's properties into the record through its param.cgi interface.
    using ParamReader =
        std::function<void(CameraRecord& record, const QString& user, const QString& password)>;
    // Told the MAC of every camera that was not in the list before.
    using NewCameraHandler = std::function<void(const QString& mac)>;

    explicit CameraCollector(CameraList& list) : m_list(list) {}
    CameraCollector(const CameraCollector&) = delete;
    CameraCollector& operator=(const CameraCollector&) = delete;

    // The searches are not owned; null means that search is not running.
    void setMulticastSearch(IIPCamSearch* search) { m_sources[kMulticast].search = search; }
    void setUpnpSearch(IIPCamSearch* search) { m_sources[kUpnp].search = search; }
    void setBroadcastSearch(IIPCamSearch* search) { m_sources[kBroadcast].search = search; }
    void resetCursors();

    void setParamReader(ParamReader reader) { m_paramReader = std::move(reader); }
    void setNewCameraHandler(NewCameraHandler handler) { m_newCameraHandler = std::move(handler); }

    // Takes the next camera from the searches into the list. Returns whether a camera was
    // taken (a dropped one counts); false when no search had one to deliver.
    bool collectOne();

private:
    enum SourceIndex
    {
        kMulticast,
        kUpnp,
        kBroadcast,
        kSourceCount
    };

    struct Source
    {
        IIPCamSearch* search = nullptr;
        int cursor = 0;
    };

    std::optional<CameraRecord> takeNext();
    void admit(CameraRecord record);

    CameraList& m_list;
    std::array<Source, kSourceCount> m_sources{};
    ParamReader m_paramReader;
    NewCameraHandler m_newCameraHandler;
};

} // namespace discovery
