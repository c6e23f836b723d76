/*
 * Runs one camera search session. StartSearch stops earlier searches, starts the requested
 * multicast, UPnP and broadcast searches, and attaches them to the collector, which a timer drains
 * in time-boxed slices. StopSearches destroys the multicast and broadcast searches at once. It
 * only stops the UPnP search and queues it as retired. Retired searches are later deleted on a
 * worker thread, one finished search per second by a timer, or all at once in DestoryComponent.
 * Dropped reply counts come live from running searches and are remembered when they stop.
 */
#include "app/controller/SearchSession.h"

#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"
#include "base/StopRequest.h"
#include "base/WorkerRun.h"
#include "discovery/CBroadcastSearch.h"
#include "discovery/CMulticastSearch.h"
#include "discovery/CUPnPSearch.h"

#include <chrono>
#include <QElapsedTimer>

namespace app {

namespace {

constexpr int kRetiredCheckPeriodMs = 1000;
constexpr int kPauseBetweenDeletionsMs = 100;
// left() counts UTF-16 units, so a name is cut to at most 256 of them.
constexpr qsizetype kBrandNameLength = 256;
constexpr int kWorkerPollMs = 10;

QStringList brandNames(const QList<QByteArray>& brands)
{
    QStringList names;
    for (const QByteArray& brand : brands)
        names.append(QString::fromUtf8(brand).left(kBrandNameLength));
    return names;
}

} // namespace

SearchSession::SearchSession(discovery::CameraList& cameras, Setup setup)
    : m_setup(std::move(setup)), m_brandNames(brandNames(m_setup.brands)), m_collector(cameras)
{
    m_collectionTimer.setInterval(kCollectionPeriodMs);
    QObject::connect(&m_collectionTimer, &QTimer::timeout, [this] { collectWithinBudget(); });
    m_retiredTimer.setInterval(kRetiredCheckPeriodMs);
    QObject::connect(&m_retiredTimer, &QTimer::timeout, [this] { deleteFinishedRetiredSearch(); });
    // The retired-search check runs for the object's whole life, while the collection timer runs
    // only from StartSearch to StopSearches.
    m_retiredTimer.start();
}

SearchSession::~SearchSession()
{
    StopSearches();
}

void SearchSession::StartSearch(int which, int waitMs)
{
    base::DebugLog(1, "Lumeris::Begin search IPCam\r\n");
    StopSearches();
    // Cleared after StopSearches recorded the previous searches' drops, so those counts do not
    // carry into this session.
    m_droppedByStopped = 0;
    // which is a bit set; for example kMulticast | kUpnp starts two searches.
    if (which & kMulticast) {
        m_multicast = std::make_unique<discovery::CMulticastSearch>(m_setup.adapters);
        m_multicast->setBrands(m_brandNames);
        m_multicast->start();
        m_collector.setMulticastSearch(m_multicast.get());
    }
    if (which & kUpnp) {
        m_upnp = startUpnpSearch(0);
        m_collector.setUpnpSearch(m_upnp.get());
    }
    if (which & kBroadcast) {
        m_broadcast =
            std::make_unique<discovery::CBroadcastSearch>(m_setup.adapters, m_setup.companyName);
        m_broadcast->setBrands(m_brandNames);
        m_broadcast->start();
        m_collector.setBroadcastSearch(m_broadcast.get());
    }
    m_collectionTimer.start();
    // Returns only after pumping events for waitMs, during which the collection timer already
    // drains replies.
    base::PumpMessages(waitMs);
}

void SearchSession::StopSearches()
{
    m_collectionTimer.stop();
    if (m_multicast || m_broadcast) {
        // Read while the searches still exist, since their counters go with them; droppedReplies
        // reports this once none is running.
        m_droppedByStopped = droppedByRunningSearches();
        if (m_droppedByStopped > 0)
            base::DebugLog(1, "Lumeris::Search dropped %lld replies\r\n",
                           static_cast<long long>(m_droppedByStopped));
    }
    // The collector is detached before the searches are destroyed, so it never holds a pointer to
    // a deleted search.
    m_collector.setMulticastSearch(nullptr);
    m_collector.setUpnpSearch(nullptr);
    m_collector.setBroadcastSearch(nullptr);
    m_multicast.reset();
    m_broadcast.reset();
    // The UPnP search is stopped and kept rather than destroyed; the retired-search timer deletes
    // it once it reports finished.
    if (m_upnp)
        retire(std::move(m_upnp));
    m_collector.resetCursors();
    m_collector.abandonReads();
}

void SearchSession::DestoryComponent()
{
    const auto begin = std::chrono::steady_clock::now();
    StopSearches();
    // Deletes every retired search in turn, finished or not, with 100 ms of event pumping between
    // deletions.
    while (!m_retired.empty()) {
        std::unique_ptr<discovery::CUPnPSearch> search = std::move(m_retired.front());
        m_retired.pop_front();
        deleteOffThisThread(std::move(search));
        base::PumpMessages(kPauseBetweenDeletionsMs);
    }
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - begin)
            .count();
    // Example: 75 seconds elapsed are logged as 01:15.
    base::DebugLog(2, "Lumeris::DestoryComponent spend time %02d:%02d.\r\n", int(seconds / 60),
                   int(seconds % 60));
}

// Video servers are listed once their reads end: waits for those reads too, unless the
// program is ending.
void SearchSession::collectAll()
{
    base::waitWhilePumping(
        [this] {
            m_collector.collectWhile([] { return true; });
            // Each poll drains every queued reply. The wait ends once pendingReads() is 0 or a
            // stop has been requested.
            return m_collector.pendingReads() == 0 || base::stopRequested();
        },
        kWorkerPollMs);
}

void SearchSession::collectWithinBudget()
{
    QElapsedTimer tick;
    tick.start();
    // The predicate turns false once kCollectionBudgetMs have passed since this tick began;
    // whatever remains waits for the next tick.
    m_collector.collectWhile([&tick] { return !tick.hasExpired(kCollectionBudgetMs); });
}

qint64 SearchSession::droppedReplies() const
{
    // While either search runs, the count is live. After StopSearches it is the value recorded
    // there. It is 0 after a StartSearch that started neither multicast nor broadcast.
    return m_multicast || m_broadcast ? droppedByRunningSearches() : m_droppedByStopped;
}

qint64 SearchSession::droppedByRunningSearches() const
{
    return (m_multicast ? m_multicast->droppedReplies() : 0) +
           (m_broadcast ? m_broadcast->droppedReplies() : 0);
}

std::unique_ptr<discovery::CUPnPSearch> SearchSession::startUpnpSearch(int timeLimitMs) const
{
    auto search = std::make_unique<discovery::CUPnPSearch>();
    search->setDeviceType(discovery::CUPnPSearch::kCameraType);
    search->setBrands(m_brandNames);
    // A limit of 0 or less sets no limit here; StartSearch passes 0.
    if (timeLimitMs > 0)
        search->setTimeLimit(timeLimitMs);
    discovery::CUPnPSearch& starting = *search;
    // start() runs on a worker thread while this thread keeps pumping events.
    base::runWhilePumping([&starting] { starting.start(); }, kWorkerPollMs);
    return search;
}

void SearchSession::retire(std::unique_ptr<discovery::CUPnPSearch> search)
{
    search->stop();
    m_retired.push_back(std::move(search));
}

void SearchSession::setNewCameraHandler(discovery::CameraCollector::NewCameraHandler handler)
{
    m_collector.setNewCameraHandler(std::move(handler));
}

void SearchSession::setParamReader(discovery::CameraCollector::ParamReader reader)
{
    m_collector.setParamReader(std::move(reader));
}

// Only the oldest retired search is looked at, one per check.
void SearchSession::deleteFinishedRetiredSearch()
{
    // Finished searches further back wait until every older one in the queue has finished.
    if (m_retired.empty() || !m_retired.front()->isFinished())
        return;
    std::unique_ptr<discovery::CUPnPSearch> search = std::move(m_retired.front());
    m_retired.pop_front();
    deleteOffThisThread(std::move(search));
}

void SearchSession::deleteOffThisThread(std::unique_ptr<discovery::CUPnPSearch> search)
{
    // The pointer is reset inside the worker, so the search's destructor runs off the calling
    // thread while events keep flowing here.
    base::runWhilePumping([&search] { search.reset(); }, kWorkerPollMs);
}

} // namespace app
