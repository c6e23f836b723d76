/*
 * Applies one row of a camera settings file to the camera list and builds the line the import list
 * shows for it. importCameraRow finds the camera by the row's MAC. For a listed camera it shows
 * the camera's current address and firmware, and applyCameraSettings writes the row's login,
 * addressing, both streams and overlay settings into the record. An unlisted camera is only shown
 * as inactive. readStream reads each stream's columns as offsets from that stream's first column,
 * so both streams share one column layout.
 */
#include "batch/ImportedRow.h"

#include "base/TextLookup.h"
#include "http/CgiAnswer.h"

namespace batch {

namespace {

void readStream(const CameraSettingsRow& row, int first, discovery::BatchSettings::Stream& stream)
{
    // Offsets in column are relative to the stream's first column, so Stream2 plus Resolution
    // picks the second stream's resolution cell.
    const auto at = [&row, first](int offset) -> const QString& {
        return row[static_cast<std::size_t>(first + offset)];
    };
    stream.videoCodec = at(column::VideoCodec);

    const QString& resolution = at(column::Resolution);
    // The text is split at the first 'x': "1920x1080" gives "1920" and "1080", which DecimalValue
    // turns into the width and height. Text with no 'x' sets both to kResolutionNotGiven.
    const qsizetype x = resolution.indexOf(u'x');
    if (x >= 0) {
        stream.width = http::DecimalValue(resolution.first(x).toUtf8());
        stream.height = http::DecimalValue(resolution.sliced(x + 1).toUtf8());
    } else {
        stream.width = kResolutionNotGiven;
        stream.height = kResolutionNotGiven;
    }

    stream.frameRate = at(column::FrameRate);
    // The three rate fields are cleared first, so a row that gives neither bitrate nor quality
    // keeps no earlier values. A bitrate wins when both are given and sets rateMode "1"; a quality
    // alone sets "0".
    stream.bitRate.clear();
    stream.quality.clear();
    stream.rateMode.clear();
    if (!at(column::Bitrate).isEmpty()) {
        stream.bitRate = at(column::Bitrate);
        stream.rateMode = QStringLiteral("1");
    } else if (!at(column::Quality).isEmpty()) {
        stream.quality = at(column::Quality);
        stream.rateMode = QStringLiteral("0");
    }
    stream.transport = at(column::Transport);
    stream.audioEnable = at(column::AudioEnable);
    stream.audioCodec = at(column::AudioCodec);
}

} // namespace

void applyCameraSettings(const CameraSettingsRow& row, discovery::CameraRecord& camera)
{
    camera.credentials.setUserName(row[column::Username]);
    camera.credentials.setPassword(row[column::Password]);

    const QString& networkType = row[column::NetworkType];
    // Any other network type, an empty cell included, leaves the record's addressing untouched.
    if (networkType == u"0" || networkType == u"1") {
        discovery::NetworkBlock& network = camera.network;
        network.addressType = networkType == u"1" ? discovery::NetworkBlock::kAddressTypeDhcp
                                                  : discovery::NetworkBlock::kAddressTypeStatic;
        network.ipAddress.assignTerminated(row[column::Ip].toUtf8());
        network.subnetMask.assignTerminated(row[column::SubnetMask].toUtf8());
        network.gateway.assignTerminated(row[column::Gateway].toUtf8());
        network.dns1.assignTerminated(row[column::Dns1].toUtf8());
        network.dns2.assignTerminated(row[column::Dns2].toUtf8());
    }

    discovery::BatchSettings& batch = camera.batch;
    readStream(row, column::Stream1, batch.stream1);
    readStream(row, column::Stream2, batch.stream2);
    batch.displayTimestamp = row[column::DisplayTimestamp];
    batch.timestampPosition = row[column::TimestampPosition];
    batch.displayText = row[column::DisplayText];
    batch.textPosition = row[column::TextPosition];
    batch.newCameraName = row[column::CameraName];
    // An empty cell keeps the newPassword the record already holds, whereas the other batch fields
    // above are overwritten even by empty cells.
    if (!row[column::NewPassword].isEmpty())
        batch.newPassword = row[column::NewPassword];
}

ImportListRow importCameraRow(const CameraSettingsRow& row, int rowNumber,
                              discovery::CameraList& cameras, const base::TextLookup& texts)
{
    // The row starts out showing the file's own IP; firmware stays empty unless the camera is
    // found.
    ImportListRow listed{.number = QString::number(rowNumber),
                         .upnpName = row[column::CameraName],
                         .macAddress = row[column::Mac],
                         .ipAddress = row[column::Ip],
                         .firmware = {},
                         .state = {},
                         .active = false,
                         .detail = {}};

    discovery::CameraRecord* camera = cameras.Lookup(row[column::Mac]);
    if (camera == nullptr) {
        listed.state = texts.LookupText(u"ImportCameraPage", u"State2", QStringLiteral("Inactive"));
        return listed;
    }

    listed.active = true;
    // The address is read before applyCameraSettings changes the record, so the list shows the
    // address the camera was found with.
    listed.ipAddress = camera->ipAddress();
    applyCameraSettings(row, *camera);
    listed.firmware = camera->firmwareVersion();
    listed.state = texts.LookupText(u"ImportCameraPage", u"State1", QStringLiteral("Active"));
    return listed;
}

} // namespace batch
