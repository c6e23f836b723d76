#pragma once

#include <QString>
#include <QStringList>

namespace testing_support {

// Runs a program (looked up on the PATH) with the arguments, sharing the test's standard
// output and error, and waits for it, as QProcess::execute does: its exit status, -2 when
// it could not be started, -1 when it did not exit normally. With standardOutputFile its
// standard output goes to that file instead (created or emptied).
// posix_spawn rather than QProcess: Qt starts children with clone(CLONE_VM | CLONE_VFORK),
// and in a ThreadSanitizer build the clone hook then does its fork bookkeeping inside the
// test program, stops checking it and ends it at its next thread start.
int runProgram(const QString& program, const QStringList& arguments,
               const QString& standardOutputFile = QString());

} // namespace testing_support
