#pragma once

#include "discovery/CameraCollector.h"
#include "platform/NetworkAdapters.h"

#include <list>
#include <memory>
#include <QByteArray>
#include <QStringList>
#include <QTimer>

namespace discovery {
class CameraList;
class CUPnPSearch;
class IIPCamSearch;
} // namespace discovery

namespace app {

// The life cycle of the three searches and the collection of what they find: starts
// them, moves their cameras into the camera list (every 100 ms, all that wait, within a
// budget of a few milliseconds so that the thread stays free for its other events; what
// is left waits for the next tick), stops them, and keeps stopped UPnP searches until
// their discovery thread has wound down (checked every second). Video servers are read on
// workers and listed on the first tick after their read ends. User-interface thread only.
class SearchSession final
{
public:
    // Bits of StartSearch's selection.
    static constexpr int kMulticast = 1;
    static constexpr int kUpnp = 2;
    static constexpr int kBroadcast = 4;
    static constexpr int kAllSearches = kMulticast | kUpnp | kBroadcast;
    // Cameras are collected every kCollectionPeriodMs, for at most kCollectionBudgetMs.
    static constexpr int kCollectionPeriodMs = 100;
    static constexpr qint64 kCollectionBudgetMs = 5;

    struct Setup
    {
        QList<QByteArray> brands; // accepted manufacturer names, UTF-8
        QByteArray companyName;   // UTF-8, for the broadcast request
        platform::NetworkAdapterSource adapters;
    };

    SearchSession(discovery::CameraList& cameras, Setup setup);
    ~SearchSession();
    SearchSession(const SearchSession&) = delete;
    SearchSession& operator=(const SearchSession&) = delete;

    // Starts the selected searches (bits above) and keeps events flowing for waitMs.
    void StartSearch(int which, int waitMs);
    // Stops collecting, closes the multicast and broadcast searches and retires the UPnP one.
    // Video servers whose reads have not ended are not listed.
    void StopSearches();
    // StopSearches, then deletes every retired UPnP search (100 ms apart).
    void DestoryComponent();

    // Moves every camera the running searches hold into the camera list now; video servers
    // as soon as their reads have ended, while events keep flowing.
    void collectAll();

    // A UPnP search of its own (for finding cameras again), with the brand list and the
    // camera device type set, started. A time limit of 0 leaves the search without one.
    // Setting up its discovery thread runs off this thread while events keep flowing.
    std::unique_ptr<discovery::CUPnPSearch> startUpnpSearch(int timeLimitMs) const;
    // Keeps a UPnP search until it reports finished, then deletes it.
    void retire(std::unique_ptr<discovery::CUPnPSearch> search);

    void setNewCameraHandler(discovery::CameraCollector::NewCameraHandler handler);
    void setParamReader(discovery::CameraCollector::ParamReader reader);

    // Replies the PC dropped before the searches could read them: those of the running
    // multicast and broadcast searches, or of the last ones once they stopped.
    qint64 droppedReplies() const;

    int retiredUpnpSearchCount() const { return int(m_retired.size()); }
    bool isCollecting() const { return m_collectionTimer.isActive(); }

private:
    void collectWithinBudget();
    qint64 droppedByRunningSearches() const;
    void deleteFinishedRetiredSearch();
    // Winding down a search's discovery thread can take a while: it runs off this thread.
    static void deleteOffThisThread(std::unique_ptr<discovery::CUPnPSearch> search);

    Setup m_setup;
    QStringList m_brandNames; // the brand list as text, for the searches
    discovery::CameraCollector m_collector;
    std::unique_ptr<discovery::IIPCamSearch> m_multicast;
    std::unique_ptr<discovery::CUPnPSearch> m_upnp;
    std::unique_ptr<discovery::IIPCamSearch> m_broadcast;
    std::list<std::unique_ptr<discovery::CUPnPSearch>> m_retired;
    QTimer m_collectionTimer;
    QTimer m_retiredTimer;
    qint64 m_droppedByStopped = 0;
};

} // namespace app
