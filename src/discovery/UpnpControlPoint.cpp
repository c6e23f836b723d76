// GUPnP lives in this file only (GLib also in GLibMessages.cpp); the build's QT_NO_KEYWORDS
// keeps Qt's "signals" macro away from GLib's headers.
#include "discovery/UpnpControlPoint.h"

#include "base/DiagnosticLog.h"
#include "discovery/GLibMessages.h"
#include "platform/NetworkAdapters.h"

#include <algorithm>
#include <condition_variable>
#include <libgupnp/gupnp.h>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace discovery {

namespace {

// A text GUPnP hands over (and that the caller frees) as a QString.
QString takeText(char* text)
{
    // Null becomes an empty QString, and g_free does nothing on null, so no check is needed before
    // it.
    QString value = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return value;
}

// For texts that GUPnP keeps owning (the UDN and device type below): they are copied and never
// freed.
QString borrowText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool isLoopback(GUPnPContext* context)
{
    GSSDPClient* client = GSSDP_CLIENT(context);
    const char* name = gssdp_client_get_interface(client);
    // A context on the interface named "lo" counts as loopback without its address being asked
    // for.
    if (name && g_strcmp0(name, "lo") == 0)
        return true;
    // The address comes back as a reference of our own, dropped below once it has been tested.
    GInetAddress* address = gssdp_client_get_address(client);
    const bool loopback = address && g_inet_address_get_is_loopback(address);
    if (address)
        g_object_unref(address);
    return loopback;
}

QString contextAddress(GUPnPContext* context)
{
    GInetAddress* address = gssdp_client_get_address(GSSDP_CLIENT(context));
    // g_inet_address_to_string returns a new string, which takeText frees.
    const QString text = address ? takeText(g_inet_address_to_string(address)) : QString();
    if (address)
        g_object_unref(address);
    return text;
}

// "interface address" of a context, for the log.
QString contextName(GUPnPContext* context)
{
    return borrowText(gssdp_client_get_interface(GSSDP_CLIENT(context))) + u' ' +
           contextAddress(context);
}

// A context of our own for an adapter: GUPnP's context manager makes one per address only
// once, and gives up when it fails (its HTTP server takes the port number of the SSDP
// search socket, which a TCP connection of this PC may hold). Null, logged, on failure.
GUPnPContext* newContext(const platform::NetworkAdapter& adapter)
{
    // Null when the adapter's address text does not parse; no context is tried then.
    GInetAddress* address = g_inet_address_new_from_string(adapter.ipAddress.toUtf8().constData());
    if (!address)
        return nullptr;
    GError* error = nullptr;
    // Port 0 leaves the choice of the context's HTTP port to GUPnP.
    GUPnPContext* context = gupnp_context_new_full(adapter.name.toUtf8().constData(), address, 0,
                                                   GSSDP_UDA_VERSION_1_0, &error);
    g_object_unref(address);
    if (!context) {
        // "Yet" because addMissingContexts retries this adapter at every adapter check until a
        // context can be made.
        base::DebugLog(1, "Lumeris::UPnP cannot search on %s %s yet: %s.\r\n", adapter.name,
                       adapter.ipAddress, error ? error->message : "");
        g_clear_error(&error);
    }
    return context;
}

} // namespace

// State of the GLib thread. The constructor fills types, handler, context and loop before the
// thread starts. The GUPnP objects are then handled inside run and the callbacks it dispatches,
// and ready and running are read under mutex.
struct UpnpControlPoint::Worker
{
    // The control points of a restarted round, released when their reading time is over.
    struct EndingRound
    {
        // Lets releaseRound reach the worker's release code and its endingRounds list.
        Worker* worker = nullptr;
        std::vector<GUPnPControlPoint*> controlPoints;
        // Kept so that releaseAll can destroy the timer early, which releases the round.
        GSource* timer = nullptr;
    };

    // The two searched types as UTF-8; each context gets one control point per type.
    QByteArray types[2];
    DeviceHandler handler;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    // Worker thread only; each holds our own reference.
    GUPnPContextManager* manager = nullptr;
    std::vector<GUPnPContext*> contexts;
    std::vector<GUPnPControlPoint*> controlPoints; // the current round's
    // Rounds whose timers have not been destroyed yet; releaseRound removes each one itself.
    std::vector<EndingRound*> endingRounds;

    std::mutex mutex;
    std::condition_variable readyChanged;
    // Set once run has tried to make the manager; the constructor waits for it.
    bool ready = false;
    bool running = false;
    std::thread thread;

    void run();
    void releaseAll();
    void addContext(GUPnPContext* upnpContext);
    void addMissingContexts();
    void dropContext(GUPnPContext* upnpContext);
    void addControlPoints(GUPnPContext* upnpContext);
    void releaseControlPoint(GUPnPControlPoint* controlPoint);
    void endRoundLater(std::vector<GUPnPControlPoint*> round);
    void restart();

    static void onContextAvailable(GUPnPContextManager*, GUPnPContext* upnpContext, gpointer self)
    {
        static_cast<Worker*>(self)->addContext(upnpContext);
    }
    static void onContextUnavailable(GUPnPContextManager*, GUPnPContext* upnpContext, gpointer self)
    {
        static_cast<Worker*>(self)->dropContext(upnpContext);
    }
    static void onDeviceProxyAvailable(GUPnPControlPoint*, GUPnPDeviceProxy* proxy, gpointer self);
    static gboolean quitLoop(gpointer loop)
    {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }
    static gboolean restartSearch(gpointer self)
    {
        static_cast<Worker*>(self)->restart();
        return G_SOURCE_REMOVE;
    }
    static gboolean checkAdapters(gpointer self)
    {
        static_cast<Worker*>(self)->addMissingContexts();
        return G_SOURCE_CONTINUE;
    }
    static gboolean endRound(gpointer)
    {
        // Removing the source makes GLib call releaseRound, its destroy notify.
        return G_SOURCE_REMOVE; // the timer's destroy notify releases the round
    }
    // Destroy notify of a round's timer. It runs when the timer fires or when releaseAll destroys
    // the timer, and in both cases releases the round's control points and deletes the round.
    static void releaseRound(gpointer data)
    {
        auto* round = static_cast<EndingRound*>(data);
        for (GUPnPControlPoint* controlPoint : round->controlPoints)
            round->worker->releaseControlPoint(controlPoint);
        std::erase(round->worker->endingRounds, round);
        delete round;
    }
};

// Thread body. The context is pushed as thread default before the manager is made, so the
// manager's sources are dispatched by this thread's loop. Readiness is reported, the loop runs
// with the adapter check until quitLoop, then everything is released.
void UpnpControlPoint::Worker::run()
{
    g_main_context_push_thread_default(context);
    // IPv4 only; the manager's contexts arrive later through context-available.
    manager = gupnp_context_manager_create_full(GSSDP_UDA_VERSION_1_0, G_SOCKET_FAMILY_IPV4, 0);
    if (manager) {
        g_signal_connect(manager, "context-available", G_CALLBACK(onContextAvailable), this);
        g_signal_connect(manager, "context-unavailable", G_CALLBACK(onContextUnavailable), this);
    }
    {
        std::lock_guard lock(mutex);
        ready = true;
        // Without a manager, running stays false, the loop never runs, and the thread goes
        // straight to cleanup and ends.
        running = manager != nullptr;
    }
    readyChanged.notify_all();
    if (manager) {
        // Every kAdapterCheckPeriod (1 s), adapters without a context get one of our own.
        GSource* adapterCheck = g_timeout_source_new(guint(kAdapterCheckPeriod.count()));
        g_source_set_callback(adapterCheck, &Worker::checkAdapters, this, nullptr);
        g_source_attach(adapterCheck, context);
        g_main_loop_run(loop);
        g_source_destroy(adapterCheck);
        g_source_unref(adapterCheck);
    }
    releaseAll();
    // Dispatches, without blocking, whatever is still ready after the releases, until nothing is
    // left ready, before the context is popped.
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
}

void UpnpControlPoint::Worker::releaseAll()
{
    // std::exchange empties the member first, so the loop works on a detached list.
    for (GUPnPControlPoint* controlPoint : std::exchange(controlPoints, {}))
        releaseControlPoint(controlPoint);
    while (!endingRounds.empty())
        g_source_destroy(endingRounds.front()->timer); // releases the round
    for (GUPnPContext* upnpContext : std::exchange(contexts, {}))
        g_object_unref(upnpContext);
    if (manager) {
        // Handlers are disconnected before the last reference goes, so no context signal can reach
        // this worker afterwards.
        g_signal_handlers_disconnect_by_data(manager, this);
        g_clear_object(&manager);
    }
}

void UpnpControlPoint::Worker::addContext(GUPnPContext* upnpContext)
{
    // Contexts are matched by address text, not by pointer. The manager and newContext can each
    // yield a context for one address, and only the first one held is used.
    const QString address = contextAddress(upnpContext);
    const bool known = std::any_of(contexts.begin(), contexts.end(), [&](GUPnPContext* other) {
        return contextAddress(other) == address;
    });
    // Duplicates and loopback contexts are neither referenced nor searched.
    if (known || isLoopback(upnpContext))
        return;
    base::DebugLog(1, "Lumeris::UPnP search on %s.\r\n", contextName(upnpContext));
    // The worker holds a reference of its own, released in dropContext or releaseAll.
    contexts.push_back(GUPNP_CONTEXT(g_object_ref(upnpContext)));
    addControlPoints(upnpContext);
}

void UpnpControlPoint::Worker::dropContext(GUPnPContext* upnpContext)
{
    // Only a context held by pointer is dropped. One ignored earlier as a duplicate or loopback is
    // not in the list and changes nothing.
    const auto known = std::find(contexts.begin(), contexts.end(), upnpContext);
    if (known == contexts.end())
        return;
    base::DebugLog(1, "Lumeris::UPnP search leaves %s.\r\n", contextName(upnpContext));
    contexts.erase(known);
    // Only the current round's control points on this context are released; those in ending rounds
    // are left to their timers.
    std::erase_if(controlPoints, [&](GUPnPControlPoint* controlPoint) {
        if (gupnp_control_point_get_context(controlPoint) != upnpContext)
            return false;
        releaseControlPoint(controlPoint);
        return true;
    });
    // The context reference goes last, after its control points have been released.
    g_object_unref(upnpContext);
}

void UpnpControlPoint::Worker::addMissingContexts()
{
    for (const platform::NetworkAdapter& adapter : platform::enumerateNetworkAdapters()) {
        const bool searched = std::any_of(contexts.begin(), contexts.end(), [&](GUPnPContext* c) {
            return contextAddress(c) == adapter.ipAddress;
        });
        if (searched || adapter.ipAddress == u"0.0.0.0")
            continue;
        if (GUPnPContext* own = newContext(adapter)) {
            addContext(own);
            // addContext took its own reference, or ignored the context, in which case this unref
            // frees it.
            g_object_unref(own); // addContext holds its reference
        }
    }
}

// Active at once: each sends its first M-SEARCH now.
void UpnpControlPoint::Worker::addControlPoints(GUPnPContext* upnpContext)
{
    for (const QByteArray& type : types) {
        // A control point that cannot be made is skipped; that type stays unsearched on this
        // context until the next restart.
        GUPnPControlPoint* controlPoint = gupnp_control_point_new(upnpContext, type.constData());
        if (!controlPoint)
            continue;
        g_signal_connect(controlPoint, "device-proxy-available", G_CALLBACK(onDeviceProxyAvailable),
                         this);
        // Devices may spread their answers over kMx (3) seconds.
        gssdp_resource_browser_set_mx(GSSDP_RESOURCE_BROWSER(controlPoint), kMx);
        gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(controlPoint), TRUE);
        controlPoints.push_back(controlPoint);
    }
}

// Inactive first: GUPnP cancels the description reads the control point has begun.
void UpnpControlPoint::Worker::releaseControlPoint(GUPnPControlPoint* controlPoint)
{
    // Disconnected first, so a released control point reports no more devices.
    g_signal_handlers_disconnect_by_data(controlPoint, this);
    gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(controlPoint), FALSE);
    g_object_unref(controlPoint);
}

void UpnpControlPoint::Worker::endRoundLater(std::vector<GUPnPControlPoint*> round)
{
    // The timer is made afterwards, because its callback data is this round.
    auto* ending = new EndingRound{this, std::move(round), nullptr};
    ending->timer = g_timeout_source_new(guint(kEndingRoundReads.count()));
    // When endRound fires it removes the source, and releaseRound then runs as the destroy notify
    // with the round as data.
    g_source_set_callback(ending->timer, &Worker::endRound, ending, &Worker::releaseRound);
    endingRounds.push_back(ending);
    g_source_attach(ending->timer, context);
    g_source_unref(ending->timer); // the context holds it until it is destroyed
}

void UpnpControlPoint::Worker::restart()
{
    // The current control points move into an ending round and keep reading for kEndingRoundReads
    // (5 s). Fresh ones, with empty caches, search every held context at once.
    endRoundLater(std::exchange(controlPoints, {}));
    for (GUPnPContext* upnpContext : contexts)
        addControlPoints(upnpContext);
    base::DebugLog(1,
                   "Lumeris::UPnP search restarted: %d control points search, %d earlier "
                   "rounds still read.\r\n",
                   int(controlPoints.size()), int(endingRounds.size()));
}

// Runs on the worker thread. It copies the description into plain values: takeText for getters
// whose result the caller frees, borrowText for the UDN and device type. searchedType is not
// filled here.
void UpnpControlPoint::Worker::onDeviceProxyAvailable(GUPnPControlPoint*, GUPnPDeviceProxy* proxy,
                                                      gpointer self)
{
    GUPnPDeviceInfo* info = GUPNP_DEVICE_INFO(proxy);
    UpnpDeviceInfo device;
    device.manufacturer = takeText(gupnp_device_info_get_manufacturer(info));
    device.udn = borrowText(gupnp_device_info_get_udn(info));
    device.friendlyName = takeText(gupnp_device_info_get_friendly_name(info));
    device.presentationUrl = takeText(gupnp_device_info_get_presentation_url(info));
    device.description = takeText(gupnp_device_info_get_model_description(info));
    device.manufacturerUrl = takeText(gupnp_device_info_get_manufacturer_url(info));
    device.modelName = takeText(gupnp_device_info_get_model_name(info));
    device.modelNumber = takeText(gupnp_device_info_get_model_number(info));
    device.modelUrl = takeText(gupnp_device_info_get_model_url(info));
    device.serialNumber = takeText(gupnp_device_info_get_serial_number(info));
    device.deviceType = borrowText(gupnp_device_info_get_device_type(info));
    device.upc = takeText(gupnp_device_info_get_upc(info));
    device.reportedAt = QDateTime::currentDateTime();
    // The handler runs synchronously inside GLib's dispatch on the worker thread.
    static_cast<Worker*>(self)->handler(std::move(device));
}

UpnpControlPoint::UpnpControlPoint(const QString& firstType, const QString& secondType,
                                   DeviceHandler handler)
    : m_worker(std::make_unique<Worker>())
{
    // GUPnP warns on standard error about every device it cannot read; the log takes them.
    routeGLibMessagesToDiagnosticLog();
    Worker& worker = *m_worker;
    worker.types[0] = firstType.toUtf8();
    worker.types[1] = secondType.toUtf8();
    worker.handler = std::move(handler);
    worker.context = g_main_context_new();
    worker.loop = g_main_loop_new(worker.context, FALSE);
    // Every field is set before the thread starts. The worker lives on the heap, so the captured
    // reference stays valid until the destructor's join.
    worker.thread = std::thread([&worker] { worker.run(); });
    std::unique_lock lock(worker.mutex);
    // Blocks until run has tried to make the manager, so running() answers correctly as soon as
    // construction returns.
    worker.readyChanged.wait(lock, [&worker] { return worker.ready; });
}

UpnpControlPoint::~UpnpControlPoint()
{
    Worker& worker = *m_worker;
    // quitLoop is handed to the worker's context. join then waits for run to release everything
    // and drain its context.
    g_main_context_invoke(worker.context, &Worker::quitLoop, worker.loop);
    worker.thread.join();
    // The loop and context are unreferenced only after the join, because the thread used both up
    // to its end.
    g_main_loop_unref(worker.loop);
    g_main_context_unref(worker.context);
}

bool UpnpControlPoint::running() const
{
    std::lock_guard lock(m_worker->mutex);
    return m_worker->running;
}

void UpnpControlPoint::restart()
{
    // Handed to the worker's context to run on its thread; this call returns without waiting for
    // the restart.
    g_main_context_invoke(m_worker->context, &Worker::restartSearch, m_worker.get());
}

} // namespace discovery
