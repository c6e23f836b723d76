/*
 * Encodes camera settings rows as tab-separated text through base::TabSeparatedText, and can
 * replace a file with the result. encodeCameraSettingsFile turns each camera into a full row and
 * passes every column index. encodeCameraSettingsRows writes the header for the chosen columns,
 * then each row keyed by its MAC. The save functions hand the bytes to base::replaceFileContents
 * and return that outcome together with the refused values.
 */
#include "batch/CameraSettingsWriter.h"

#include "batch/CameraSettingsExport.h"

namespace batch {

namespace {

// Readers turn TABs into commas before they split a line, so commas are refused too.
const QString kCommaRefused = QStringLiteral(",");

// The indices 0 to 33 in order, so a full export follows the column order of the header file.
QList<int> allColumns()
{
    QList<int> columns;
    for (int i = 0; i < kCameraSettingsColumnCount; ++i)
        columns.append(i);
    return columns;
}

// The bytes are written even when values were refused; the refused list travels back to the caller
// unchanged.
CameraSettingsSaveResult replaceWith(const QString& path, base::TabSeparatedBytes encoded)
{
    return {.file = base::replaceFileContents(path, encoded.bytes),
            .refused = std::move(encoded.refused)};
}

} // namespace

base::TabSeparatedBytes encodeCameraSettingsRows(const QList<int>& columns,
                                                 const QList<CameraSettingsRow>& rows)
{
    base::TabSeparatedText text(kCommaRefused);
    QList<QString> line;
    for (const int column : columns)
        line.append(cameraSettingsHeader(column).toString());
    text.appendHeader(line);
    for (const CameraSettingsRow& row : rows) {
        line.clear();
        for (const int column : columns)
            line.append(row[static_cast<std::size_t>(column)]);
        // The row's MAC is passed alongside its values even when Mac is not among the chosen
        // columns.
        text.appendRow(row[column::Mac], line);
    }
    base::TabSeparatedBytes encoded = text.bytes();
    // The text counts values by their place in the line; callers know them by column.
    for (base::RefusedValue& refused : encoded.refused)
        refused.column = columns.at(refused.column);
    return encoded;
}

base::TabSeparatedBytes encodeCameraSettingsFile(const QList<discovery::CameraRecord>& cameras)
{
    QList<CameraSettingsRow> rows;
    rows.reserve(cameras.size());
    for (const discovery::CameraRecord& camera : cameras)
        rows.append(cameraSettingsValues(camera));
    return encodeCameraSettingsRows(allColumns(), rows);
}

CameraSettingsSaveResult saveCameraSettingsFile(const QString& path,
                                                const QList<discovery::CameraRecord>& cameras)
{
    return replaceWith(path, encodeCameraSettingsFile(cameras));
}

CameraSettingsSaveResult saveCameraSettingsRows(const QString& path, const QList<int>& columns,
                                                const QList<CameraSettingsRow>& rows)
{
    return replaceWith(path, encodeCameraSettingsRows(columns, rows));
}

} // namespace batch
