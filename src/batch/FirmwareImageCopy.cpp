/*
 * Makes a copy of a firmware image under a fresh UUID name in a folder, removes the copy when the
 * object is destroyed, and reads it back in one piece.
 */
#include "batch/FirmwareImageCopy.h"

#include "base/DiagnosticLog.h"

#include <QDir>
#include <QFile>
#include <QUuid>

namespace batch {

FirmwareImageCopy::FirmwareImageCopy(const QString& imagePath, const QString& folder)
    : m_path(QDir::toNativeSeparators(QDir(folder).filePath(
          QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".bin"))))
{
    // Clears any file already at the new name, because QFile::copy fails rather than overwrite its
    // target.
    QFile::remove(m_path);
    m_made = QDir().mkpath(folder) && QFile::copy(imagePath, m_path);
    if (!m_made) {
        base::DebugLog(2, "Lumeris::Copy firmware image %s to %s failed.\r\n", imagePath, m_path);
        // Removes whatever the failed copy left, because the destructor removes the file only when
        // m_made is true.
        QFile::remove(m_path);
    }
}

FirmwareImageCopy::~FirmwareImageCopy()
{
    if (m_made)
        QFile::remove(m_path);
}

std::optional<QByteArray> FirmwareImageCopy::contents() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // An error during readAll yields nothing rather than a shortened image.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace batch
