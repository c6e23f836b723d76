#include "base/FileReplace.h"

#include <QDir>
#include <QSaveFile>

namespace base {

namespace {

FileWriteOutcome failure(const QString& path, const QSaveFile& file)
{
    return {.written = false,
            .errorText = QStringLiteral("Writing %1 failed: %2")
                             .arg(QDir::toNativeSeparators(path), file.errorString())};
}

} // namespace

FileWriteOutcome replaceFileContents(const QString& path, QByteArrayView bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(path, file);
    // commit() misses a short write that happens while it empties the write buffer (a
    // full disk), so the buffer is emptied and checked before.
    if (file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush()) {
        const FileWriteOutcome outcome = failure(path, file);
        file.cancelWriting();
        return outcome;
    }
    if (!file.commit())
        return failure(path, file);
    return {.written = true, .errorText = {}};
}

} // namespace base
