/*
 * Assembles a firmware upload body in one buffer: fixed form text around the truncated file name
 * and the image bytes.
 */
#include "batch/FirmwareUploadBody.h"

#include "base/Utf8Text.h"

namespace batch {
namespace {

// The longest file name the cameras take in the part head.
constexpr qsizetype kMaxFileNameBytes = 259;

constexpr QByteArrayView kPreamble = "action=upgrade\r\n";
constexpr QByteArrayView kPartHeadStart = "-----------------------------7da1a92410444\r\n"
                                          "Content-Disposition: form-data; name=\"file\"; "
                                          "filename=\"";
constexpr QByteArrayView kPartHeadEnd = "\"\r\nContent-Type: text/plain\r\n\r\n";
// The trailer ends the file part, adds an empty "send" field, and closes with the boundary
// followed by two hyphens.
constexpr QByteArrayView kTrailer = "\r\n-----------------------------7da1a92410444\r\n"
                                    "Content-Disposition: form-data; name=\"send\"\r\n\r\n\r\n"
                                    "-----------------------------7da1a92410444--\r\n";

} // namespace

QByteArray firmwareUploadBody(const QString& fileName, QByteArrayView image)
{
    // The name is cut to kMaxFileNameBytes so that the part head stays within what the cameras
    // take.
    const QByteArray name = base::utf8Truncated(fileName, kMaxFileNameBytes);
    QByteArray body;
    // Reserving the exact total lets the appends below fill one allocation. A 4 MB image therefore
    // needs a single buffer of that size plus the fixed text.
    body.reserve(kPreamble.size() + kPartHeadStart.size() + name.size() + kPartHeadEnd.size() +
                 image.size() + kTrailer.size());
    body.append(kPreamble).append(kPartHeadStart).append(name).append(kPartHeadEnd);
    body.append(image).append(kTrailer);
    return body;
}

} // namespace batch
