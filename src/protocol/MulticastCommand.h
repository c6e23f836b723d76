/*
 * Lists the command numbers of the multicast configuration protocol, maps a request to its
 * acknowledgement by adding one, and gives each listed number its name for log lines.
 */
#pragma once

#include <QLatin1StringView>
#include <QtGlobal>

namespace discovery {

// Command numbers of the multicast configuration protocol (FrameHeader::command). Every
// acknowledgement is its request's number plus one.
enum MulticastCommand : quint16
{
    BD_SEARCH_REQ = 110,
    BD_SEARCH_ACK = 111,
    BD_AUTH_TIMEOUT = 112,
    // BD_AUTH_TIMEOUT is no request's acknowledgement: acknowledgementOf gives 111 for the search
    // and 114 for authentication, stepping over 112.
    BD_AUTH_REQ = 113,
    BD_AUTH_ACK = 114,
    BD_NETWORK_QUERY_REQ = 115,
    BD_NETWORK_QUERY_ACK = 116,
    BD_NETWORK_CONF_REQ = 117,
    BD_NETWORK_CONF_ACK = 118,
    BD_NETTYPE_DETECT_REQ = 119,
    BD_NETTYPE_DETECT_ACK = 120,
    BD_NETCONN_DETECT_REQ = 121,
    BD_NETCONN_DETECT_ACK = 122,
    BD_HTTPINFORM_QUERY_REQ = 123,
    BD_HTTPINFORM_QUERY_ACK = 124,
    // BD_UNKNOWN_CMD_ACK does not follow the plus-one rule, and acknowledgementOf never produces
    // it from any listed value.
    BD_UNKNOWN_CMD_ACK = 216,
};

constexpr quint16 acknowledgementOf(MulticastCommand request)
{
    // The sum is cast back to quint16 so it compares directly with FrameHeader::command; e.g.
    // BD_NETWORK_CONF_REQ 117 gives 118. Passing an acknowledgement gives a number with no name,
    // such as 125 from BD_HTTPINFORM_QUERY_ACK.
    return static_cast<quint16>(request + 1);
}

// The command's name for the log ("BD_NETWORK_CONF_ACK"), empty for other numbers.
constexpr QLatin1StringView multicastCommandName(quint16 command)
{
    switch (command) {
    case BD_SEARCH_REQ:
        return QLatin1StringView("BD_SEARCH_REQ");
    case BD_SEARCH_ACK:
        return QLatin1StringView("BD_SEARCH_ACK");
    case BD_AUTH_TIMEOUT:
        return QLatin1StringView("BD_AUTH_TIMEOUT");
    case BD_AUTH_REQ:
        return QLatin1StringView("BD_AUTH_REQ");
    case BD_AUTH_ACK:
        return QLatin1StringView("BD_AUTH_ACK");
    case BD_NETWORK_QUERY_REQ:
        return QLatin1StringView("BD_NETWORK_QUERY_REQ");
    case BD_NETWORK_QUERY_ACK:
        return QLatin1StringView("BD_NETWORK_QUERY_ACK");
    case BD_NETWORK_CONF_REQ:
        return QLatin1StringView("BD_NETWORK_CONF_REQ");
    case BD_NETWORK_CONF_ACK:
        return QLatin1StringView("BD_NETWORK_CONF_ACK");
    case BD_NETTYPE_DETECT_REQ:
        return QLatin1StringView("BD_NETTYPE_DETECT_REQ");
    case BD_NETTYPE_DETECT_ACK:
        return QLatin1StringView("BD_NETTYPE_DETECT_ACK");
    case BD_NETCONN_DETECT_REQ:
        return QLatin1StringView("BD_NETCONN_DETECT_REQ");
    case BD_NETCONN_DETECT_ACK:
        return QLatin1StringView("BD_NETCONN_DETECT_ACK");
    case BD_HTTPINFORM_QUERY_REQ:
        return QLatin1StringView("BD_HTTPINFORM_QUERY_REQ");
    case BD_HTTPINFORM_QUERY_ACK:
        return QLatin1StringView("BD_HTTPINFORM_QUERY_ACK");
    case BD_UNKNOWN_CMD_ACK:
        return QLatin1StringView("BD_UNKNOWN_CMD_ACK");
    // Unlisted numbers give an empty view, so a log line shows an empty name rather than the
    // number.
    default:
        return {};
    }
}

} // namespace discovery
