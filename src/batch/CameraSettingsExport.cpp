/*
 * Turns one camera record into the 34 values of a camera settings row. Identity, login and
 * addressing come from the record, and the two stream blocks and the overlay fields come from its
 * batch settings. Every value is placed by its column index, so the row lines up with the header.
 * putStream fills one stream's eight columns starting at a given column, and any column left unset
 * stays an empty string.
 */
#include "batch/CameraSettingsExport.h"

namespace batch {

namespace {

void putStream(CameraSettingsRow& row, int first, const discovery::BatchSettings::Stream& stream)
{
    // Maps an offset inside the stream block to its row slot; for Stream2 (18) the Bitrate offset
    // 3 lands at column 21.
    const auto at = [&row, first](int offset) -> QString& {
        return row[static_cast<std::size_t>(first + offset)];
    };
    at(column::VideoCodec) = stream.videoCodec;
    // A zero width or height leaves Resolution empty; 1920 and 1080 give "1920x1080".
    if (stream.width != 0 && stream.height != 0)
        at(column::Resolution) = QString::asprintf("%dx%d", stream.width, stream.height);
    at(column::FrameRate) = stream.frameRate;
    // Rate mode "1" fills only Bitrate and "0" fills only Quality; any other mode leaves both
    // empty.
    if (stream.rateMode == u"1")
        at(column::Bitrate) = stream.bitRate;
    if (stream.rateMode == u"0")
        at(column::Quality) = stream.quality;
    at(column::Transport) = stream.transport;
    at(column::AudioEnable) = stream.audioEnable;
    at(column::AudioCodec) = stream.audioCodec;
}

} // namespace

CameraSettingsRow cameraSettingsValues(const discovery::CameraRecord& camera)
{
    CameraSettingsRow row;
    row[column::Mac] = camera.macAddress();
    row[column::CameraName] = camera.cameraName();
    row[column::Username] = camera.credentials.userName.text();
    row[column::Password] = camera.credentials.password.text();
    row[column::NetworkType] = QString::number(camera.network.addressType);
    row[column::Ip] = camera.ipAddress();
    row[column::SubnetMask] = camera.network.subnetMask.text();
    row[column::Gateway] = camera.network.gateway.text();
    row[column::Dns1] = camera.network.dns1.text();
    row[column::Dns2] = camera.network.dns2.text();
    putStream(row, column::Stream1, camera.batch.stream1);
    putStream(row, column::Stream2, camera.batch.stream2);
    row[column::DisplayTimestamp] = camera.batch.displayTimestamp;
    row[column::TimestampPosition] = camera.batch.timestampPosition;
    row[column::DisplayText] = camera.batch.displayText;
    row[column::TextPosition] = camera.batch.textPosition;
    // column::NewPassword stays empty: a password is never written out.
    row[column::SiteName] = camera.cameraName();
    // Port is written only for the http scheme; for any other scheme the column stays empty.
    if (camera.cgiScheme() == u"http")
        row[column::Port] = QString::number(camera.cgiPort());
    row[column::Stream] = QStringLiteral("1");
    return row;
}

} // namespace batch
