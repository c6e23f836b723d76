#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace batch {

// The request header of a firmware upload, naming the multipart boundary of the body.
inline constexpr char kFirmwareUploadContentType[] =
    "Content-Type: multipart/form-data; boundary=---------------------------7da1a92410444";

// The form a camera's upgradeFirmware.cgi takes: the "action=upgrade" preamble, the file
// part named "file" with fileName (UTF-8, at most 259 bytes) and the image bytes, and
// the closing "send" part.
QByteArray firmwareUploadBody(const QString& fileName, QByteArrayView image);

} // namespace batch
