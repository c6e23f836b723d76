/*
 * Starts a program with posix_spawnp and waits for it. The program and its arguments are encoded
 * into QByteArrays that stay alive for the whole call.
 */
#include "support/RunProgram.h"

#include <cerrno>
#include <fcntl.h>
#include <QFile>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Passing environ lets the child inherit the test's environment.
extern char** environ;

namespace testing_support {

int runProgram(const QString& program, const QStringList& arguments,
               const QString& standardOutputFile)
{
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    // texts is complete before any data() pointer is taken, so no reallocation can move the
    // strings.
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    // Encoded outside the if so the path buffer still exists when posix_spawnp carries out the
    // open action.
    const QByteArray outputPath = QFile::encodeName(standardOutputFile);
    if (!standardOutputFile.isEmpty())
        ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputPath.constData(),
                                           O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -2;
    int status = 0;
    // A wait interrupted by a signal is retried; any other error gives -1.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    // A child ended by a signal also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testing_support
