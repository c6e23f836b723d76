#pragma once

// GLib side of the UPnP device: plain C++ types only, so that Qt and GLib headers never meet
// in one translation unit.

#include <functional>
#include <memory>
#include <string>

namespace camsim {

// One M-SEARCH that reached the device's SSDP sockets.
struct SsdpSearch
{
    std::string fromIp;
    unsigned fromPort = 0;
    std::string st; // each as sent, empty when absent; MAN with its quotes
    std::string mx;
    std::string man;
};

// What the device does with a search it matches.
enum class SearchVerdict
{
    Answer, // GSSDP answers it (after its random wait of up to MX seconds)
    Drop,   // no answer at all
    Delay,  // GSSDP sees it only after `delayMs`, then answers it like any other
};

// One HTTP request to the device's description server, once the response went out.
struct DescriptionFetch
{
    std::string fromIp;
    unsigned fromPort = 0;
    std::string method;
    std::string path;
    unsigned status = 0;
};

struct UpnpRootDeviceHooks
{
    // Called for every M-SEARCH, before GSSDP sees it. Not called again for a delayed one.
    std::function<SearchVerdict(const SsdpSearch&)> onSearch;
    int delayMs = 0;
    std::function<void(const DescriptionFetch&)> onFetch;
    int fetchDelayMs = 0; // every answer of the description server leaves this much later
};

// A GUPnP root device on one IPv4 address of one interface: its own GUPnPContext (SSDP
// sockets and the HTTP server of the description), and a root device built from a description
// file, announced (ssdp:byebye, then ssdp:alive) as soon as it is made. Main thread only: the
// objects live on GLib's default main context, which the Qt event loop runs.
class UpnpRootDevice final
{
public:
    // Serves `descriptionFile`, which must lie in `descriptionDir`: GUPnP serves that whole
    // folder too. Null with `error` set when the address is not on the interface, a socket
    // cannot be opened or the document does not parse.
    static std::unique_ptr<UpnpRootDevice> create(const std::string& interfaceName,
                                                  const std::string& ip,
                                                  const std::string& descriptionDir,
                                                  const std::string& descriptionFile,
                                                  UpnpRootDeviceHooks hooks, std::string* error);
    ~UpnpRootDevice(); // sends ssdp:byebye unless withdrawn silently
    UpnpRootDevice(const UpnpRootDevice&) = delete;
    UpnpRootDevice& operator=(const UpnpRootDevice&) = delete;

    // The LOCATION it announces: http://<ip>:<server port>/<UDN without "uuid:">.xml
    std::string location() const;

    // For when the address is gone already: no byebye can leave from it.
    void withdrawSilently();

    struct Objects;

private:
    explicit UpnpRootDevice(std::unique_ptr<Objects> objects);
    std::unique_ptr<Objects> m_objects;
};

} // namespace camsim
