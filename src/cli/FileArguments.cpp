/*
 * Checks the files a command line names before anything is sent; each check yields either an empty
 * string or one problem line that quotes the path and says what was expected. inputFileProblem and
 * outputFileProblem only look at the file system. settingsFileProblem first runs the input checks,
 * then loads the file through the batch settings reader and turns its result code, header and rows
 * into problem lines. notWrittenLine builds the line for a write that failed afterwards.
 */
#include "cli/FileArguments.h"

#include "batch/CameraSettingsReader.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cli {

namespace {

// The expected text of every settings file problem, so each of those lines ends the same way.
const QString kSettingsFile = QStringLiteral("a camera settings file");

// The file as a problem line names it: the option, then the path in quotes.
QString named(const QString& what, const QString& path)
{
    const QString quoted = QStringLiteral("\"%1\"").arg(path);
    // With what "--firmware" and path "/a.bin" this gives --firmware "/a.bin"; an empty what gives
    // only the quoted path.
    return what.isEmpty() ? quoted : QStringLiteral("%1 %2").arg(what, quoted);
}

// "MAC", "Camera Name", ...: every header text a settings file may use.
QString knownHeaders()
{
    QStringList headers;
    for (int column = 0; column < batch::kCameraSettingsColumnCount; ++column)
        headers << QStringLiteral("\"%1\"").arg(batch::cameraSettingsHeader(column));
    return headers.join(QStringLiteral(", "));
}

bool namesACamera(const batch::CameraSettingsRow& row)
{
    return !row[batch::column::Mac].trimmed().isEmpty();
}

} // namespace

QString inputFileProblem(const QString& what, const QString& path, const QString& expected)
{
    const QFileInfo info(path);
    QString problem;
    // The checks go from the cheapest to the most specific, and only the first problem is kept;
    // opening the file proves it readable before its size is looked at.
    if (!info.exists()) {
        problem = QStringLiteral("does not exist");
    } else if (info.isDir()) {
        problem = QStringLiteral("is a folder");
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            problem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
        else if (file.size() == 0)
            problem = QStringLiteral("is empty");
    }
    if (problem.isEmpty())
        return {};
    return QStringLiteral("%1 %2: expected %3").arg(named(what, path), problem, expected);
}

QString outputFileProblem(const QString& what, const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("%1 is a folder: expected the name of a file to write")
            .arg(named(what, path));
    // An existing file at path is no problem here; only a folder in its place or a missing parent
    // folder is.
    if (!info.absoluteDir().exists())
        return QStringLiteral("%1 cannot be written: the folder \"%2\" does not exist")
            .arg(named(what, path), QDir::toNativeSeparators(info.absolutePath()));
    return {};
}

QString settingsFileProblem(const QString& path)
{
    // The plain file checks run first, so a missing or empty file is reported as such before the
    // reader parses it.
    if (const QString problem = inputFileProblem({}, path, kSettingsFile); !problem.isEmpty())
        return problem;
    const batch::CameraSettingsReadResult file = batch::loadCameraSettingsFile(path);
    const QString quoted = named({}, path);
    switch (file.code) {
    case batch::CameraSettingsReadCode::Ok:
        break;
    case batch::CameraSettingsReadCode::NoHeader:
        return QStringLiteral("%1 has no header line: expected %2").arg(quoted, kSettingsFile);
    case batch::CameraSettingsReadCode::CannotOpen:
    case batch::CameraSettingsReadCode::TooLarge:
        return QStringLiteral("%1 cannot be read (%2): expected %3")
            .arg(quoted, file.errorText, kSettingsFile);
    }
    // When no recognized column is named at all, the file is some other kind, so the line lists
    // every header the reader knows.
    if (file.headerColumns.isEmpty())
        return QStringLiteral("%1 is not a camera settings file: its first line names none of "
                              "the columns %2 (separated by commas, or by TABs in UTF-16LE text)")
            .arg(quoted, knownHeaders());
    if (!file.headerColumns.contains(batch::column::Mac))
        return QStringLiteral("%1 has no \"MAC\" column: expected a header naming \"MAC\", the "
                              "column that says which camera a row is for")
            .arg(quoted);
    // A row counts as naming a camera when its MAC cell is not blank after trimming.
    if (std::none_of(file.rows.begin(), file.rows.end(), &namesACamera))
        return QStringLiteral("%1 names no camera: expected at least one row with a MAC below "
                              "the header")
            .arg(quoted);
    return {};
}

QString notWrittenLine(const QString& path, const QString& errorText)
{
    // The error may already name the file in native separators; then it is returned as it is, so
    // the path is not named twice.
    if (errorText.contains(QDir::toNativeSeparators(path)))
        return errorText;
    return QStringLiteral("%1 was not written: %2").arg(path, errorText);
}

} // namespace cli
