// GUPnP lives in this file only (GLib also in GLibMessages.cpp); the build's QT_NO_KEYWORDS
// keeps Qt's "signals" macro away from GLib's headers.
#include "discovery/UpnpControlPoint.h"

#include "discovery/GLibMessages.h"

#include <condition_variable>
#include <libgupnp/gupnp.h>
#include <mutex>
#include <thread>
#include <vector>

namespace discovery {

namespace {

// A text GUPnP hands over (and that the caller frees) as a QString.
QString takeText(char* text)
{
    QString value = text ? QString::fromUtf8(text) : QString();
    g_free(text);
    return value;
}

QString borrowText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

bool isLoopback(GUPnPContext* context)
{
    GSSDPClient* client = GSSDP_CLIENT(context);
    const char* name = gssdp_client_get_interface(client);
    if (name && g_strcmp0(name, "lo") == 0)
        return true;
    GInetAddress* address = gssdp_client_get_address(client);
    const bool loopback = address && g_inet_address_get_is_loopback(address);
    if (address)
        g_object_unref(address);
    return loopback;
}

} // namespace

struct UpnpControlPoint::Worker
{
    QByteArray types[2];
    DeviceHandler handler;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    // Worker thread only.
    GUPnPContextManager* manager = nullptr;
    std::vector<GUPnPControlPoint*> controlPoints;

    std::mutex mutex;
    std::condition_variable readyChanged;
    bool ready = false;
    bool running = false;
    std::thread thread;

    void run();
    void addControlPoints(GUPnPContext* upnpContext);
    void dropControlPoints(GUPnPContext* upnpContext);
    void restart();

    static void onContextAvailable(GUPnPContextManager*, GUPnPContext* upnpContext, gpointer self)
    {
        static_cast<Worker*>(self)->addControlPoints(upnpContext);
    }
    static void onContextUnavailable(GUPnPContextManager*, GUPnPContext* upnpContext, gpointer self)
    {
        static_cast<Worker*>(self)->dropControlPoints(upnpContext);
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
};

void UpnpControlPoint::Worker::run()
{
    g_main_context_push_thread_default(context);
    manager = gupnp_context_manager_create_full(GSSDP_UDA_VERSION_1_0, G_SOCKET_FAMILY_IPV4, 0);
    if (manager) {
        g_signal_connect(manager, "context-available", G_CALLBACK(onContextAvailable), this);
        g_signal_connect(manager, "context-unavailable", G_CALLBACK(onContextUnavailable), this);
    }
    {
        std::lock_guard lock(mutex);
        ready = true;
        running = manager != nullptr;
    }
    readyChanged.notify_all();
    if (manager)
        g_main_loop_run(loop);

    for (GUPnPControlPoint* controlPoint : controlPoints) {
        g_signal_handlers_disconnect_by_data(controlPoint, this);
        gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(controlPoint), FALSE);
        g_object_unref(controlPoint);
    }
    controlPoints.clear();
    if (manager) {
        g_signal_handlers_disconnect_by_data(manager, this);
        g_object_unref(manager);
        manager = nullptr;
    }
    while (g_main_context_iteration(context, FALSE)) {
    }
    g_main_context_pop_thread_default(context);
}

void UpnpControlPoint::Worker::addControlPoints(GUPnPContext* upnpContext)
{
    if (isLoopback(upnpContext))
        return;
    for (const QByteArray& type : types) {
        GUPnPControlPoint* controlPoint = gupnp_control_point_new(upnpContext, type.constData());
        if (!controlPoint)
            continue;
        g_signal_connect(controlPoint, "device-proxy-available", G_CALLBACK(onDeviceProxyAvailable),
                         this);
        gssdp_resource_browser_set_mx(GSSDP_RESOURCE_BROWSER(controlPoint), kMx);
        gupnp_context_manager_manage_control_point(manager, controlPoint);
        gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(controlPoint), TRUE);
        controlPoints.push_back(controlPoint); // our own reference
    }
}

void UpnpControlPoint::Worker::dropControlPoints(GUPnPContext* upnpContext)
{
    std::erase_if(controlPoints, [&](GUPnPControlPoint* controlPoint) {
        if (gupnp_control_point_get_context(controlPoint) != upnpContext)
            return false;
        g_signal_handlers_disconnect_by_data(controlPoint, this);
        g_object_unref(controlPoint);
        return true;
    });
}

void UpnpControlPoint::Worker::restart()
{
    for (GUPnPControlPoint* controlPoint : controlPoints)
        gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(controlPoint), FALSE);
    for (GUPnPControlPoint* controlPoint : controlPoints)
        gssdp_resource_browser_set_active(GSSDP_RESOURCE_BROWSER(controlPoint), TRUE);
}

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
    worker.thread = std::thread([&worker] { worker.run(); });
    std::unique_lock lock(worker.mutex);
    worker.readyChanged.wait(lock, [&worker] { return worker.ready; });
}

UpnpControlPoint::~UpnpControlPoint()
{
    Worker& worker = *m_worker;
    g_main_context_invoke(worker.context, &Worker::quitLoop, worker.loop);
    worker.thread.join();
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
    g_main_context_invoke(m_worker->context, &Worker::restartSearch, m_worker.get());
}

} // namespace discovery
