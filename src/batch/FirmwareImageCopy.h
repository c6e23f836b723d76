#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

namespace batch {

// A copy of a firmware image under a fresh UUID name ("<folder>/<uuid>.bin", with the
// platform's separators) that lives exactly as long as this object: the upload sends the
// copy, so that every upload has a file name of its own whatever the image is called.
class FirmwareImageCopy final
{
public:
    // Copies the image into folder (made when missing).
    FirmwareImageCopy(const QString& imagePath, const QString& folder);
    ~FirmwareImageCopy();
    FirmwareImageCopy(const FirmwareImageCopy&) = delete;
    FirmwareImageCopy& operator=(const FirmwareImageCopy&) = delete;

    bool isMade() const { return m_made; }
    const QString& path() const { return m_path; }

    // The copy's bytes, read in one piece; nothing when it cannot be read.
    std::optional<QByteArray> contents() const;

private:
    QString m_path;
    bool m_made = false;
};

} // namespace batch
