// Fuzz entry point of the camera settings file reader: any bytes as an imported file.
// Every row read is also applied to a camera, written out again and read back, which
// must give exactly the values written; and the rows, written as a retry file with the
// file's own columns, must read back as they were (a value the format cannot carry
// empty).
#include "batch/CameraSettingsExport.h"
#include "batch/CameraSettingsReader.h"
#include "batch/CameraSettingsWriter.h"
#include "batch/ImportedRow.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView file(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const batch::CameraSettingsReadResult read = batch::readCameraSettingsBytes(file);
    if (read.code != batch::CameraSettingsReadCode::Ok && !read.rows.isEmpty())
        __builtin_trap();

    for (const batch::CameraSettingsRow& row : read.rows) {
        discovery::CameraRecord camera;
        camera.header.macAddress.assignTerminated("00:11:22:33:44:55");
        batch::applyCameraSettings(row, camera);

        batch::CameraSettingsRow expected = batch::cameraSettingsValues(camera);
        const base::TabSeparatedBytes written = batch::encodeCameraSettingsFile({camera});
        for (const base::RefusedValue& refused : written.refused)
            expected[static_cast<std::size_t>(refused.column)].clear();

        const batch::CameraSettingsReadResult again = batch::readCameraSettingsBytes(written.bytes);
        if (again.code != batch::CameraSettingsReadCode::Ok || again.rows.size() != 1 ||
            again.rows.front() != expected)
            __builtin_trap();
    }

    if (read.code != batch::CameraSettingsReadCode::Ok)
        return 0;
    const base::TabSeparatedBytes retry =
        batch::encodeCameraSettingsRows(read.headerColumns, read.rows);
    const batch::CameraSettingsReadResult retried = batch::readCameraSettingsBytes(retry.bytes);
    if (retried.code != batch::CameraSettingsReadCode::Ok ||
        retried.rows.size() != read.rows.size() || retried.headerColumns != read.headerColumns)
        __builtin_trap();
    for (qsizetype i = 0; i < read.rows.size(); ++i) {
        batch::CameraSettingsRow expected = read.rows[i];
        for (QString& value : expected) {
            if (value.contains(u'\t') || value.contains(u'\r') || value.contains(u'\n') ||
                value.contains(u','))
                value.clear();
        }
        if (retried.rows[i] != expected)
            __builtin_trap();
    }
    return 0;
}
