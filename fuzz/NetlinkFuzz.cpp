// Fuzz entry point of the routing-socket dump decoders: any bytes as a kernel answer.
#include "platform/NetlinkDump.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace netlink = platform::netlink;
    const QByteArrayView dump(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto adapters =
        netlink::assembleAdapters(netlink::decodeLinks(dump), netlink::decodeAddresses(dump),
                                  netlink::decodeRoutes(dump), [](int) { return QStringList(); });
    for (const auto& adapter : adapters) {
        if (adapter.ipAddress.isEmpty() || adapter.gateway.isEmpty())
            __builtin_trap();
    }
    return 0;
}
