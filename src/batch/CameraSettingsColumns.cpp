/*
 * Holds the column headers of the camera settings import file in column order and returns the
 * header for a column index. The fixed array's size is kCameraSettingsColumnCount, so the compiler
 * rejects a list with more headers than that count, while a shorter list would leave empty views
 * at the end.
 */
#include "batch/CameraSettingsColumns.h"

namespace batch {

namespace {

// Spelt as the files in circulation spell them ("Aduio" included).
constexpr std::array<QStringView, kCameraSettingsColumnCount> kHeaders = {
    u"MAC",
    u"Camera Name",
    u"Username",
    u"Password",
    u"Network Type (DHCP:1. Static IP:0)",
    u"IP",
    u"Subnet Mask",
    u"Gateway",
    u"DNS1",
    u"DNS2",
    u"Stream1 Video Codec (H264 MPEG4 MJPEG)",
    u"Stream1 Resolution",
    u"Stream1 Frame Rate",
    u"Stream1 Bitrate(Kbps)",
    u"Stream1 Quality",
    u"Stream1 Transport",
    u"Stream1 Aduio Enable (0 1)",
    u"Stream1 Audio Codec (G711 AMR)",
    u"Stream2 Video Codec (H264 MPEG4 MJPEG)",
    u"Stream2 Resolution",
    u"Stream2 Frame Rate",
    u"Stream2 Bitrate(Kbps)",
    u"Stream2 Quality",
    u"Stream2 Transport",
    u"Stream2 Aduio Enable (0 1)",
    u"Stream2 Audio Codec (G711 AMR)",
    u"Display Timestamp (0 1)",
    u"Display Timestamp Position (Left-Top Left-Bottom)",
    u"Display Text",
    u"Display Text Position (Left-Top Left-Bottom)",
    u"New Password",
    u"Site Name",
    u"Port",
    u"Stream",
};

} // namespace

QStringView cameraSettingsHeader(int column)
{
    // Out-of-range columns give an empty view rather than reading outside the array, so callers
    // can treat an empty result as "no such column".
    if (column < 0 || column >= kCameraSettingsColumnCount)
        return {};
    // The cast is sound because the range check above rules out negative columns.
    return kHeaders[static_cast<std::size_t>(column)];
}

} // namespace batch
