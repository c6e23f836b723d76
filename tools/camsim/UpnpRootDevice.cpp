#include "UpnpRootDevice.h"

#include <algorithm>
#include <libgupnp/gupnp.h>
#include <libsoup/soup.h>
#include <vector>

namespace camsim {

namespace {

// GSSDP hands every datagram it has parsed to the handlers of its "message-received" signal,
// and the root device's resource group answers searches from one of them. A handler that is
// connected before the root device exists runs first, and can stop the emission so that the
// resource group never sees a search, or emit it again later. The signal is internal to
// GSSDP (arguments: sender address, sender port, message type, headers); when it is missing,
// the device still answers, only without the hooks.
constexpr const char* kMessageReceived = "message-received";
// The message type GSSDP gives an M-SEARCH (_GSSDP_DISCOVERY_REQUEST, the first of its
// _GSSDPMessageType); answers of other devices and NOTIFY announcements have other types.
constexpr gint kDiscoveryRequest = 0;

std::string text(const char* value)
{
    return value ? std::string(value) : std::string();
}

std::string takeError(GError* error, const std::string& what)
{
    std::string message = what + ": " + (error ? error->message : "unknown error");
    g_clear_error(&error);
    return message;
}

} // namespace

struct UpnpRootDevice::Objects
{
    struct DelayedSearch
    {
        Objects* owner = nullptr;
        guint source = 0;
        std::string fromIp;
        guint fromPort = 0;
        gint type = 0;
        SoupMessageHeaders* headers = nullptr;
    };

    UpnpRootDeviceHooks hooks;
    GUPnPContext* context = nullptr;
    GUPnPRootDevice* device = nullptr;
    gulong searchHandler = 0;
    gulong fetchHandler = 0;
    gulong fetchDelayHandler = 0;
    std::vector<guint> heldFetches;
    bool replaying = false;
    std::vector<DelayedSearch*> delayed;

    ~Objects()
    {
        for (DelayedSearch* d : std::vector<DelayedSearch*>(delayed))
            g_source_remove(d->source); // frees d
        for (guint held : std::vector<guint>(heldFetches))
            g_source_remove(held); // lets the answer go
        if (context && fetchDelayHandler)
            g_signal_handler_disconnect(gupnp_context_get_server(context), fetchDelayHandler);
        if (context && searchHandler)
            g_signal_handler_disconnect(context, searchHandler);
        if (context && fetchHandler)
            g_signal_handler_disconnect(gupnp_context_get_server(context), fetchHandler);
        // The root device's resource group says ssdp:byebye as it goes (unless the client
        // was made passive), then the context closes its sockets and HTTP server.
        g_clear_object(&device);
        g_clear_object(&context);
    }

    static void onMessage(GSSDPClient* client, const char* fromIp, guint fromPort, gint type,
                          SoupMessageHeaders* headers, gpointer self)
    {
        auto* o = static_cast<Objects*>(self);
        if (o->replaying || !headers || type != kDiscoveryRequest || !o->hooks.onSearch)
            return;
        const SsdpSearch search{text(fromIp), fromPort,
                                text(soup_message_headers_get_one(headers, "ST")),
                                text(soup_message_headers_get_one(headers, "MX")),
                                text(soup_message_headers_get_one(headers, "MAN"))};
        switch (o->hooks.onSearch(search)) {
        case SearchVerdict::Answer:
            return;
        case SearchVerdict::Drop:
            g_signal_stop_emission_by_name(client, kMessageReceived);
            return;
        case SearchVerdict::Delay:
            g_signal_stop_emission_by_name(client, kMessageReceived);
            o->replayLater(fromIp, fromPort, type, headers);
            return;
        }
    }

    void replayLater(const char* fromIp, guint fromPort, gint type, SoupMessageHeaders* headers)
    {
        auto* d = new DelayedSearch{this,     0,    text(fromIp),
                                    fromPort, type, soup_message_headers_ref(headers)};
        d->source = g_timeout_add_full(G_PRIORITY_DEFAULT, guint(std::max(hooks.delayMs, 0)),
                                       &Objects::replay, d, &Objects::freeDelayed);
        delayed.push_back(d);
    }

    static gboolean replay(gpointer data)
    {
        auto* d = static_cast<DelayedSearch*>(data);
        Objects* o = d->owner;
        o->replaying = true;
        g_signal_emit_by_name(o->context, kMessageReceived, d->fromIp.c_str(), d->fromPort, d->type,
                              d->headers);
        o->replaying = false;
        return G_SOURCE_REMOVE;
    }

    static void freeDelayed(gpointer data)
    {
        auto* d = static_cast<DelayedSearch*>(data);
        auto& list = d->owner->delayed;
        list.erase(std::remove(list.begin(), list.end(), d), list.end());
        soup_message_headers_unref(d->headers);
        delete d;
    }

    struct HeldFetch
    {
        Objects* owner = nullptr;
        guint source = 0;
        SoupServerMessage* message = nullptr;
    };

    // The request is read; its answer, made by GUPnP's handler, leaves once unpaused.
    static void onRequestRead(SoupServer*, SoupServerMessage* message, gpointer self)
    {
        auto* o = static_cast<Objects*>(self);
        soup_server_message_pause(message);
        auto* held = new HeldFetch{o, 0, SOUP_SERVER_MESSAGE(g_object_ref(message))};
        held->source = g_timeout_add_full(G_PRIORITY_DEFAULT, guint(o->hooks.fetchDelayMs),
                                          &Objects::releaseFetch, held, &Objects::freeHeldFetch);
        o->heldFetches.push_back(held->source);
    }

    static gboolean releaseFetch(gpointer)
    {
        return G_SOURCE_REMOVE; // freeHeldFetch lets the answer go
    }

    static void freeHeldFetch(gpointer data)
    {
        auto* held = static_cast<HeldFetch*>(data);
        std::erase(held->owner->heldFetches, held->source);
        soup_server_message_unpause(held->message);
        g_object_unref(held->message);
        delete held;
    }

    static void onRequestFinished(SoupServer*, SoupServerMessage* message, gpointer self)
    {
        auto* o = static_cast<Objects*>(self);
        if (!o->hooks.onFetch)
            return;
        GUri* uri = soup_server_message_get_uri(message);
        GSocketAddress* remote = soup_server_message_get_remote_address(message);
        const unsigned port = G_IS_INET_SOCKET_ADDRESS(remote)
                                  ? g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(remote))
                                  : 0;
        o->hooks.onFetch({text(soup_server_message_get_remote_host(message)), port,
                          text(soup_server_message_get_method(message)),
                          uri ? text(g_uri_get_path(uri)) : std::string(),
                          soup_server_message_get_status(message)});
    }
};

UpnpRootDevice::UpnpRootDevice(std::unique_ptr<Objects> objects) : m_objects(std::move(objects)) {}

UpnpRootDevice::~UpnpRootDevice() = default;

std::unique_ptr<UpnpRootDevice>
UpnpRootDevice::create(const std::string& interfaceName, const std::string& ip,
                       const std::string& descriptionDir, const std::string& descriptionFile,
                       UpnpRootDeviceHooks hooks, std::string* error)
{
    GInetAddress* address = g_inet_address_new_from_string(ip.c_str());
    if (!address || g_inet_address_get_family(address) != G_SOCKET_FAMILY_IPV4) {
        g_clear_object(&address);
        *error = "not an IPv4 address: " + ip;
        return nullptr;
    }
    auto objects = std::make_unique<Objects>();
    objects->hooks = std::move(hooks);
    GError* gerror = nullptr;
    // Interface and address both given: GSSDP binds its sockets to this address and joins
    // 239.255.255.250 on this interface only; the description server listens on the same
    // address at a port of its choosing.
    objects->context =
        gupnp_context_new_full(interfaceName.c_str(), address, 0, GSSDP_UDA_VERSION_1_0, &gerror);
    g_object_unref(address);
    if (!objects->context) {
        *error = takeError(gerror, "GUPnP context on " + interfaceName + " " + ip);
        return nullptr;
    }
    if (g_signal_lookup(kMessageReceived, GSSDP_TYPE_CLIENT) != 0)
        objects->searchHandler = g_signal_connect(objects->context, kMessageReceived,
                                                  G_CALLBACK(&Objects::onMessage), objects.get());
    objects->fetchHandler =
        g_signal_connect(gupnp_context_get_server(objects->context), "request-finished",
                         G_CALLBACK(&Objects::onRequestFinished), objects.get());
    if (objects->hooks.fetchDelayMs > 0)
        objects->fetchDelayHandler =
            g_signal_connect(gupnp_context_get_server(objects->context), "request-read",
                             G_CALLBACK(&Objects::onRequestRead), objects.get());

    objects->device = gupnp_root_device_new(objects->context, descriptionFile.c_str(),
                                            descriptionDir.c_str(), &gerror);
    if (!objects->device) {
        *error =
            takeError(gerror, "GUPnP root device from " + descriptionDir + "/" + descriptionFile);
        return nullptr;
    }
    gupnp_root_device_set_available(objects->device, TRUE);
    return std::unique_ptr<UpnpRootDevice>(new UpnpRootDevice(std::move(objects)));
}

std::string UpnpRootDevice::location() const
{
    return text(gupnp_device_info_get_location(GUPNP_DEVICE_INFO(m_objects->device)));
}

void UpnpRootDevice::withdrawSilently()
{
    // A passive client sends nothing, so the byebye of the resource group stays home.
    g_object_set(m_objects->context, "active", FALSE, nullptr);
}

} // namespace camsim
