#pragma once

#include <array>
#include <QString>
#include <QStringView>

namespace batch {

// The columns of the camera settings file (`CameraSettingsFile`), one camera a row.
namespace column {
inline constexpr int Mac = 0;
inline constexpr int CameraName = 1;
inline constexpr int Username = 2;
inline constexpr int Password = 3;
inline constexpr int NetworkType = 4;
inline constexpr int Ip = 5;
inline constexpr int SubnetMask = 6;
inline constexpr int Gateway = 7;
inline constexpr int Dns1 = 8;
inline constexpr int Dns2 = 9;
inline constexpr int Stream1 = 10; // first of the eight stream columns
inline constexpr int Stream2 = 18;
inline constexpr int DisplayTimestamp = 26;
inline constexpr int TimestampPosition = 27;
inline constexpr int DisplayText = 28;
inline constexpr int TextPosition = 29;
inline constexpr int NewPassword = 30;
inline constexpr int SiteName = 31;
inline constexpr int Port = 32;
inline constexpr int Stream = 33;

// Offsets inside a stream's eight columns.
inline constexpr int VideoCodec = 0;
inline constexpr int Resolution = 1;
inline constexpr int FrameRate = 2;
inline constexpr int Bitrate = 3;
inline constexpr int Quality = 4;
inline constexpr int Transport = 5;
inline constexpr int AudioEnable = 6;
inline constexpr int AudioCodec = 7;
} // namespace column

inline constexpr int kCameraSettingsColumnCount = 34;

// The 34 values of one row, indexed by column.
using CameraSettingsRow = std::array<QString, kCameraSettingsColumnCount>;

// The header text of a column, which also names it in the file.
QStringView cameraSettingsHeader(int column);

} // namespace batch
