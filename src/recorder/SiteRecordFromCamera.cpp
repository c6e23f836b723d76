/*
 * Builds site records from cameras for the two export paths. Both share fromCamera and differ only
 * in where the stream values come from, the match key and the three flag values. Password
 * encryption runs first, so a failure returns before any record is built.
 */
#include "recorder/SiteRecordFromCamera.h"

#include "recorder/CredentialEncryption.h"
#include "recorder/SiteIpNumber.h"

namespace recorder {

namespace {

std::optional<SiteRecord> fromCamera(const discovery::CameraRecord& camera,
                                     const discovery::StreamDescription& stream,
                                     const QString& matchKey, const QString& flags)
{
    const auto password = encryptPassword(camera.credentials.password.bytes());
    if (!password)
        return std::nullopt;
    // An invalid IPv4 text leaves Ip empty rather than failing the build. Since records match by
    // ip, two such cameras compare equal, and merging the later one replaces the earlier.
    const auto ip = SiteIpNumber(camera.ipAddress());

    SiteRecord record;
    record[SiteRecord::MatchKey] = matchKey;
    record[SiteRecord::UsingIp] = QStringLiteral("1");
    record[SiteRecord::Ip] = ip ? QString::number(*ip) : QString();
    // The port is written even when HTTP is disabled, unlike in the site list.
    record[SiteRecord::Port] = QString::number(camera.http.port);
    record[SiteRecord::UserName] = camera.credentials.userName.text();
    record[SiteRecord::Password] = QString::fromLatin1(*password);
    record[SiteRecord::Channel] = QStringLiteral("1");
    record[SiteRecord::Model] = QStringLiteral("TALVENOR IP Camera");
    record[SiteRecord::StreamType] = stream.streamName;
    record[SiteRecord::CameraName] = camera.cameraName();
    record[SiteRecord::FirmwareVersion] = camera.firmwareVersion();
    record[SiteRecord::Mac] = camera.macAddress();
    record[SiteRecord::ModelName] = camera.modelName();
    record[SiteRecord::Protocol] = QStringLiteral("http");
    record[SiteRecord::AudioCodec] = stream.audioCodec;
    record[SiteRecord::VideoCodec] = stream.videoCodec;
    record[SiteRecord::VideoWidth] = stream.videoWidth;
    record[SiteRecord::VideoHeight] = stream.videoHeight;
    record[SiteRecord::OsdSiteName] = flags;
    record[SiteRecord::OsdTime] = flags;
    record[SiteRecord::SyncUpnp] = flags;
    record.matchMode = SiteRecord::kMatchByIp;
    return record;
}

} // namespace

std::optional<SiteRecord> siteRecordForCamera(const discovery::CameraRecord& camera)
{
    return fromCamera(camera, camera.streamDescription, camera.cameraName(), QStringLiteral("1"));
}

std::optional<SiteRecord> singleCameraSiteRecord(const discovery::CameraRecord& camera,
                                                 const discovery::StreamDescription& stream)
{
    // The flags are empty here, so OSDSiteName, OSDTime and SyncUPnP are written as empty
    // attributes.
    return fromCamera(camera, stream, QStringLiteral("NEW SITE"), QString());
}

} // namespace recorder
