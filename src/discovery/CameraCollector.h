#pragma once

#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "discovery/IIPCamSearch.h"
#include "discovery/RecordWorkQueue.h"

#include <array>
#include <functional>
#include <optional>
#include <QString>
#include <utility>

namespace discovery {

// Moves cameras from the running searches into the camera list: all multicast cameras
// first, then UPnP, then broadcast. Each search has a delivery cursor, so a camera a search
// holds is handed over once. The owner calls collectWhile() periodically while a search
// runs, with a budget that keeps its thread free for other work.
//
// A video server's properties are read over HTTP before it is listed. Such a read may
// wait for a time-out, so it runs on a worker with a copy of the record (at most
// kMaxParamReads at once) while the other cameras keep being listed; the server is listed
// on the first call after its read has ended.
class CameraCollector final
{
public:
    static constexpr int kMaxParamReads = 5;

    // Reads a video server's properties into the record through its param.cgi interface.
    // Runs on worker threads, for several records at once; blocks until the read ends.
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

    // Lists the video servers whose reads have ended, then takes the next camera from the
    // searches: into the list, or to a read first when it is a video server. Returns
    // whether a camera was taken (a dropped one counts); false when no search had one to
    // deliver.
    bool collectOne();
    // Takes cameras one at a time until no search has one waiting or withinBudget() says
    // the caller's time is up (asked after each camera, so every call takes at least one
    // when one waits). Returns how many were taken.
    int collectWhile(const std::function<bool()>& withinBudget);
    // Video servers taken whose reads have not been listed yet.
    int pendingReads() const { return m_paramReads.pending(); }
    // Forgets the video servers not listed yet (the searches stopped).
    void abandonReads() { m_paramReads.abandon(); }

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
    void listFinishedReads();
    void list(const CameraRecord& record);

    CameraList& m_list;
    std::array<Source, kSourceCount> m_sources{};
    ParamReader m_paramReader;
    NewCameraHandler m_newCameraHandler;
    RecordWorkQueue m_paramReads{kMaxParamReads};
};

} // namespace discovery
