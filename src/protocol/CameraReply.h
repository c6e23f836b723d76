#pragma once

#include "camera/DeviceInfoBlock.h"
#include "camera/FrameHeader.h"
#include "camera/HttpInfoBlock.h"
#include "camera/NameBlock.h"
#include "camera/NetworkBlock.h"
#include "camera/StatusBlock.h"

namespace discovery {

// A datagram received on the multicast group, read according to its header's command.
// Only the blocks that the command carries are filled; the others keep their defaults.
struct CameraReply
{
    FrameHeader header;
    StatusBlock status;         // BD_SEARCH_ACK and the status acknowledgements
    DeviceInfoBlock deviceInfo; // BD_SEARCH_ACK
    NameBlock name;             // BD_SEARCH_ACK
    NetworkBlock network;       // BD_NETWORK_QUERY_ACK
    HttpInfoBlock http;         // BD_HTTPINFORM_QUERY_ACK
    HttpInfoBlock https;        // BD_HTTPINFORM_QUERY_ACK

    friend bool operator==(const CameraReply&, const CameraReply&) = default;
};

} // namespace discovery
