#pragma once

#include "cli/Checked.h"

#include <QString>

namespace cli {

// The files a command line names, checked before any network traffic. Each problem is one
// line naming the file and what is expected of it.

// A file to read: it exists, is no folder, can be opened and is not empty. what names the
// option ("--firmware"; empty for an argument), expected says what the file should be
// ("a firmware image file"). Empty when it is good.
QString inputFileProblem(const QString& what, const QString& path, const QString& expected);

// A file to write: its folder exists and it is no folder itself. Empty when it is good.
QString outputFileProblem(const QString& what, const QString& path);

// A camera settings file to import: readable, its header names the MAC column among the
// known ones, and at least one row below it names a camera. Empty when it is good.
QString settingsFileProblem(const QString& path);

// The line for a file that was not written; errorText may name the path already.
QString notWrittenLine(const QString& path, const QString& errorText);

} // namespace cli
