#include "batch/CameraSettingsWriter.h"

#include "batch/CameraSettingsExport.h"

namespace batch {

namespace {

// Readers turn TABs into commas before they split a line, so commas are refused too.
const QString kCommaRefused = QStringLiteral(",");

} // namespace

base::TabSeparatedBytes encodeCameraSettingsFile(const QList<discovery::CameraRecord>& cameras)
{
    base::TabSeparatedText text(kCommaRefused);
    CameraSettingsRow header;
    for (int i = 0; i < kCameraSettingsColumnCount; ++i)
        header[static_cast<std::size_t>(i)] = cameraSettingsHeader(i).toString();
    text.appendHeader(header);
    for (const discovery::CameraRecord& camera : cameras) {
        CameraSettingsRow row = cameraSettingsValues(camera);
        text.appendRow(camera.macAddress(), row);
    }
    return text.bytes();
}

CameraSettingsSaveResult saveCameraSettingsFile(const QString& path,
                                                const QList<discovery::CameraRecord>& cameras)
{
    base::TabSeparatedBytes encoded = encodeCameraSettingsFile(cameras);
    return {.file = base::replaceFileContents(path, encoded.bytes),
            .refused = std::move(encoded.refused)};
}

} // namespace batch
