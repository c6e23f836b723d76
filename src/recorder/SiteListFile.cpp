/*
 * Builds the tab-separated site list from camera records and saves it under the ".csv" save-as
 * path. Each camera becomes one row of 18 texts, and their order must match header(). The text
 * builder collects any values it refuses, and the save passes them back together with the write
 * outcome.
 */
#include "recorder/SiteListFile.h"

#include "recorder/PluginName.h"
#include "recorder/SaveAsPath.h"

#include <array>

namespace recorder {

namespace {

using SiteListRow = std::array<QString, kSiteListColumnCount>;

const SiteListRow& header()
{
    static const SiteListRow kHeader{
        QStringLiteral("Site Name"),    QStringLiteral("Using IP"),
        QStringLiteral("IP"),           QStringLiteral("Domain Name"),
        QStringLiteral("Port"),         QStringLiteral("Username"),
        QStringLiteral("Password"),     QStringLiteral("Plugin Name"),
        QStringLiteral("Stream Type"),  QStringLiteral("Channel No (Video Server)"),
        QStringLiteral("Camera Name"),  QStringLiteral("Video Codec"),
        QStringLiteral("Audio Codec"),  QStringLiteral("Video Width"),
        QStringLiteral("Video Height"), QStringLiteral("OSD Site Name"),
        QStringLiteral("OSD Time"),     QStringLiteral("Sync Camera Name"),
    };
    return kHeader;
}

QString streamType(const QString& streamName)
{
    // Only these two exact spellings give stream type 1. Anything else, including an empty name or
    // "STREAM 1", gives 2.
    const bool first =
        streamName == QStringLiteral("Stream 1") || streamName == QStringLiteral("stream 1");
    return first ? QStringLiteral("1") : QStringLiteral("2");
}

SiteListRow siteListValues(const discovery::CameraRecord& camera)
{
    const discovery::StreamDescription& stream = camera.streamDescription;
    const QString one = QStringLiteral("1");
    // Port is empty when the camera's HTTP is disabled. IP is the dotted text, not the number the
    // site file uses. The last three flags are always "1".
    return {
        camera.cameraName(),
        one,
        camera.ipAddress(),
        QString(),
        camera.http.isEnabled() ? QString::number(camera.http.port) : QString(),
        camera.credentials.userName.text(),
        camera.credentials.password.text(),
        PluginName(camera.manufacturer()),
        streamType(stream.streamName),
        one,
        camera.cameraName(),
        stream.videoCodec,
        stream.audioCodec,
        stream.videoWidth,
        stream.videoHeight,
        one,
        one,
        one,
    };
}

} // namespace

base::TabSeparatedBytes encodeSiteListFile(const QList<discovery::CameraRecord>& cameras)
{
    base::TabSeparatedText text;
    text.appendHeader(header());
    for (const discovery::CameraRecord& camera : cameras) {
        SiteListRow row = siteListValues(camera);
        // The camera's MAC is passed to the text builder along with each row.
        text.appendRow(camera.macAddress(), row);
    }
    return text.bytes();
}

SiteListSaveResult saveSiteListFile(const QString& chosenPath,
                                    const QList<discovery::CameraRecord>& cameras)
{
    base::TabSeparatedBytes encoded = encodeSiteListFile(cameras);
    const QString path = siteListSaveAsPath(chosenPath);
    // The file is written even when some values were refused. The refused values are moved into
    // the result.
    return {.path = path,
            .file = base::replaceFileContents(path, encoded.bytes),
            .refused = std::move(encoded.refused)};
}

} // namespace recorder
