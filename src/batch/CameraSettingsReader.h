#pragma once

#include "batch/CameraSettingsColumns.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace batch {

enum class CameraSettingsReadCode
{
    Ok,         // the header was read; rows holds the data lines (possibly none)
    NoHeader,   // the file holds no line at all
    CannotOpen, // the file does not exist or cannot be read
    TooLarge,   // larger than kMaxCameraSettingsFileBytes
};

struct CameraSettingsReadResult
{
    CameraSettingsReadCode code = CameraSettingsReadCode::NoHeader;
    QList<CameraSettingsRow> rows;
    QString errorText;        // for CannotOpen and TooLarge
    QList<int> headerColumns; // the columns the header names, in column order (Ok only)
};

// Far more than any camera fleet needs; keeps a wrong file from exhausting memory.
inline constexpr qint64 kMaxCameraSettingsFileBytes = 16 * 1024 * 1024;

// Reads a camera settings file from its bytes, safe on any input. UTF-16LE with a
// byte-order mark has its TABs turned into commas; anything else is 8-bit text (UTF-8
// when it starts with the UTF-8 byte-order mark, else the local 8-bit encoding) split
// at commas. Lines end at LF, with or without CR before it; a last line without line end
// counts. The first line is the header: each of its first 256 fields that is exactly a
// header text binds its position to that column (the rightmost of repeated columns
// wins). Every further line gives a row of 34 values, empty where nothing is bound.
CameraSettingsReadResult readCameraSettingsBytes(QByteArrayView bytes);

// Reads the file at path whole and parses it as above.
CameraSettingsReadResult loadCameraSettingsFile(const QString& path);

} // namespace batch
