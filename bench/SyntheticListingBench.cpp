// Times the listing of a large synthetic fleet without any network: replies are handed to
// a search store as the multicast search keeps them (two rounds of replies from every
// camera, 1 s each), the camera collector moves them into the session's camera list on
// the search's own period and budget, and from there they reach what the front end shows.
//
//   lumeris_synthetic_listing cli COUNT
//     lumeris-cli's path: --json-lines prints each camera as it is listed; then the table
//     and the --json object of the whole list are printed (to memory).
//   lumeris_synthetic_listing window COUNT
//     the window's path: the search page shows the list; when all rows are there, every
//     cell is read through the accessibility interface as a screen reader does, and the
//     list is cleared as a new search clears it (the user-interface thread's largest gap).
//
// Prints one JSON object (times in milliseconds, with the program's processor time while it
// listed); run-synthetic-listing runs it and tells medians.
#include "app/controller/PageId.h"
#include "app/controller/SearchSession.h"
#include "base/PumpMessages.h"
#include "base/WorkerRun.h"
#include "cli/CameraJsonLines.h"
#include "cli/CameraListReport.h"
#include "cli/CliFrontEnd.h"
#include "discovery/CameraCollector.h"
#include "GapMeter.h"
#include "pages/SearchPage.h"
#include "SyntheticSearch.h"
#include "ui/CMyListCtrl.h"
#include "wizard/WindowFrontEnd.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

namespace {

constexpr int kReplyTickMs = 10;
constexpr int kRoundMs = 1000;
constexpr int kRounds = 2;
constexpr int kPollMs = 10;
constexpr qint64 kListingLimitMs = 300000;
constexpr int kSettleMs = 300;
constexpr auto kShutdownWait = std::chrono::seconds(5);

// Hands every camera's reply to the search, kRounds times, spread evenly over kRoundMs
// each; the collector takes them into the list on the search session's period and budget.
class SyntheticFleet final
{
public:
    SyntheticFleet(discovery::CameraList& list, int count) : m_collector(list), m_count(count)
    {
        m_collector.setMulticastSearch(&m_search);
        QObject::connect(&m_replies, &QTimer::timeout, [this] { reply(); });
        QObject::connect(&m_collection, &QTimer::timeout, [this] { collect(); });
    }

    void start()
    {
        m_replies.start(kReplyTickMs);
        m_collection.start(app::SearchSession::kCollectionPeriodMs);
    }

private:
    void reply()
    {
        const int perTick = std::max(1, m_count * kReplyTickMs / kRoundMs);
        for (int i = 0; i < perTick && m_sent < kRounds * m_count; ++i, ++m_sent)
            m_search.receive(bench::syntheticCamera(m_sent % m_count));
        if (m_sent == kRounds * m_count)
            m_replies.stop();
    }

    void collect()
    {
        QElapsedTimer tick;
        tick.start();
        m_collector.collectWhile(
            [&tick] { return !tick.hasExpired(app::SearchSession::kCollectionBudgetMs); });
    }

    bench::SyntheticSearch m_search;
    discovery::CameraCollector m_collector;
    QTimer m_replies;
    QTimer m_collection;
    int m_count;
    int m_sent = 0;
};

// Processor time of the whole program so far (all its threads), in milliseconds.
qint64 processorMs()
{
    return qint64(std::clock()) * 1000 / CLOCKS_PER_SEC;
}

struct Listing
{
    qint64 ms;          // until the last row
    qint64 processorMs; // the program's processor time meanwhile
};

// Waits, with events flowing, until rows() reaches count (or the limit).
Listing listingTime(const std::function<int()>& rows, int count)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const qint64 processorAtStart = processorMs();
    base::waitWhilePumping(
        [&] { return rows() >= count || sinceStart.elapsed() > kListingLimitMs; }, kPollMs);
    return {sinceStart.elapsed(), processorMs() - processorAtStart};
}

template <typename Function> qint64 elapsedMs(Function&& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.elapsed();
}

QJsonObject gapJson(const bench::GapMeter::Gaps& gaps)
{
    return {{QStringLiteral("ms"), gaps.largestMs}, {QStringLiteral("busyMs"), gaps.largestBusyMs}};
}

QJsonObject runCli(int count)
{
    QByteArray printed;
    QBuffer buffer(&printed);
    buffer.open(QIODevice::WriteOnly);
    QTextStream out(&buffer);
    QTextStream err(stderr);
    cli::CliFrontEnd frontEnd(out, err);
    discovery::CameraList& cameras = frontEnd.session().controller().cameras();
    cli::CameraJsonLines lines(frontEnd.session(), out);
    SyntheticFleet fleet(cameras, count);
    fleet.start();
    const Listing listing = listingTime([&] { return cameras.count(); }, count);
    const qint64 tableMs = elapsedMs([&] { cli::printCameraList(cameras, false, 0, out); });
    const qint64 jsonMs = elapsedMs([&] { cli::printCameraList(cameras, true, 0, out); });
    out.flush();
    return {{QStringLiteral("path"), QStringLiteral("cli")},
            {QStringLiteral("count"), count},
            {QStringLiteral("listed"), cameras.count()},
            {QStringLiteral("listedMs"), listing.ms},
            {QStringLiteral("listingProcessorMs"), listing.processorMs},
            {QStringLiteral("tableMs"), tableMs},
            {QStringLiteral("jsonMs"), jsonMs},
            {QStringLiteral("printedBytes"), printed.size()}};
}

template <typename Window> Window& pageOf()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<Window*>(window))
            return *found;
    std::fprintf(stderr, "lumeris_synthetic_listing: a page is missing\n");
    std::exit(1);
}

// Reads every cell of the list through its accessibility interface, as a screen reader
// walking the table does; returns how many it read.
int readAsScreenReader(QWidget& list)
{
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&list);
    int read = 0;
    for (int i = 0; table != nullptr && i < table->childCount(); ++i) {
        if (QAccessibleInterface* cell = table->child(i)) {
            cell->text(QAccessible::Name);
            ++read;
        }
    }
    return read;
}

QJsonObject runWindow(int count)
{
    // The bridge connects to the AT-SPI bus while events flow. Without it, the views still
    // tell their accessibility interfaces of every change, as they do for a bridge.
    base::PumpMessages(kSettleMs);
    const bool bridge = QAccessible::isActive();
    if (!bridge)
        QAccessible::setActive(true);
    QTextStream log(stderr);
    wizard::WindowFrontEnd frontEnd;
    frontEnd.start();
    frontEnd.session().controller().ShowPage(app::PageId::Search);
    ui::CMyListCtrl& list = pageOf<pages::SearchPage>().cameraList();
    const QAbstractItemModel& rows = *list.model();
    base::PumpMessages(kSettleMs);
    bench::GapMeter gaps(log);
    SyntheticFleet fleet(frontEnd.session().controller().cameras(), count);
    fleet.start();
    const Listing listing = listingTime([&] { return rows.rowCount(); }, count);
    const bench::GapMeter::Gaps listingGaps = gaps.take();
    const int listed = rows.rowCount();

    const int read = readAsScreenReader(list);
    base::PumpMessages(kSettleMs);
    gaps.take();
    // What a new search does first: the list is emptied, then events flow.
    const qint64 clearMs = elapsedMs([&] {
        frontEnd.session().controller().cameras().clear();
        base::PumpMessages(kPollMs);
    });
    base::PumpMessages(kSettleMs);
    const bench::GapMeter::Gaps clearGaps = gaps.take();
    frontEnd.session().shutdown(kShutdownWait);
    return {{QStringLiteral("path"), QStringLiteral("window")},
            {QStringLiteral("count"), count},
            {QStringLiteral("bridge"), bridge},
            {QStringLiteral("listed"), listed},
            {QStringLiteral("listedMs"), listing.ms},
            {QStringLiteral("listingProcessorMs"), listing.processorMs},
            {QStringLiteral("listingGap"), gapJson(listingGaps)},
            {QStringLiteral("cellsRead"), read},
            {QStringLiteral("clearMs"), clearMs},
            {QStringLiteral("clearGap"), gapJson(clearGaps)},
            {QStringLiteral("rowsAfterClear"), rows.rowCount()}};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList arguments = application.arguments();
    const int count = arguments.value(2).toInt();
    if (arguments.size() != 3 || count <= 0 ||
        (arguments.at(1) != u"cli" && arguments.at(1) != u"window")) {
        std::fprintf(stderr, "usage: lumeris_synthetic_listing cli|window COUNT\n");
        return 2;
    }
    const QJsonObject figures = arguments.at(1) == u"cli" ? runCli(count) : runWindow(count);
    std::printf("%s\n", QJsonDocument(figures).toJson(QJsonDocument::Compact).constData());
    return 0;
}
