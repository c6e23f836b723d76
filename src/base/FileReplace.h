#pragma once

#include <QByteArrayView>
#include <QString>

namespace base {

struct FileWriteOutcome
{
    bool written = false;
    QString errorText; // why the file was not written; empty when it was
};

// Writes bytes as the whole new content of path: first into a temporary file in the
// same folder, which then replaces the target. A failure at any step leaves the previous
// file (or no file) in place and no temporary file behind.
FileWriteOutcome replaceFileContents(const QString& path, QByteArrayView bytes);

} // namespace base
