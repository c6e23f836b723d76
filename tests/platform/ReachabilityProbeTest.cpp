#include "platform/ReachabilityProbe.h"

#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <net/if.h>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

bool writeFile(const char* path, std::string_view text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

bool bringLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq request{};
    std::snprintf(request.ifr_name, IFNAMSIZ, "lo");
    request.ifr_flags = IFF_UP;
    // A new network namespace starts with loopback down. The flags are set to IFF_UP alone, so the
    // probes can reach 127.0.0.1.
    const bool up = fd >= 0 && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    if (fd >= 0)
        ::close(fd);
    return up;
}

bool becomeNobody()
{
    // Supplementary groups and the gid must be dropped before the uid, because after setuid the
    // process may no longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[512];
    // Reads until end of file, which comes only when every write end of the pipe is closed.
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    return text;
}

struct ProbeRun
{
    int exitStatus = -1; // 0: both probes answered, 1: neither, 2: one, 3: set-up failed
    std::string standardError;
};

// Probes 127.0.0.1 twice in a child process that has a network namespace of its own (its
// loopback only: nothing reaches a real network) with the given ping_group_range, as the
// unprivileged user nobody, who may not open raw sockets.
ProbeRun probeLoopbackAsNobody(std::string_view pingGroupRange)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeFds[0]);
        ::dup2(pipeFds[1], STDERR_FILENO);
        // Any failing set-up step ends the child with status 3 before any probe runs.
        if (::unshare(CLONE_NEWNET) != 0 ||
            !writeFile("/proc/sys/net/ipv4/ping_group_range", pingGroupRange) ||
            !bringLoopbackUp() || !becomeNobody())
            ::_exit(3);
        const bool first = platform::probeReachable(QStringLiteral("127.0.0.1"), 1);
        // Probing twice lets the failing test show that the explanation is printed once, not once
        // per probe.
        const bool second = platform::probeReachable(QStringLiteral("127.0.0.1"), 1);
        ::_exit(first && second ? 0 : (first || second ? 2 : 1));
    }
    ::close(pipeFds[1]);
    ProbeRun run;
    // The parent's write end is closed just above. Without that, this read would never see end of
    // file. It returns once the child exits.
    run.standardError = readAll(pipeFds[0]);
    ::close(pipeFds[0]);
    int status = 0;
    // The status stays at -1 if the fork or the wait failed, or if the child ended by a signal.
    if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    return run;
}

size_t occurrences(const std::string& text, std::string_view part)
{
    size_t count = 0;
    // Each search restarts one character past the last match, so overlapping matches are counted
    // too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class ReachabilityProbeAsUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to make a network namespace and become another user";
    }
};

TEST_F(ReachabilityProbeAsUser, UsesTheDatagramSocketWhenTheGroupMayPing)
{
    // The range 0 to 2147483647 lets every group, including 65534, open a datagram ping socket.
    // Both probes should answer, and nothing should be written to standard error.
    const ProbeRun run = probeLoopbackAsNobody("0 2147483647");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.standardError, "");
}

TEST_F(ReachabilityProbeAsUser, SaysOnceWhatItNeedsWhenNoSocketOpens)
{
    // Here the lower bound is above the upper bound, so no group may ping, and the user cannot
    // open raw sockets either. Both probes fail, and one message names the missing capability and
    // the current setting.
    const ProbeRun run = probeLoopbackAsNobody("1 0");
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_EQ(occurrences(run.standardError, "Lumeris: "), 1u) << run.standardError;
    EXPECT_NE(run.standardError.find("CAP_NET_RAW"), std::string::npos);
    EXPECT_NE(run.standardError.find("net.ipv4.ping_group_range, now \"1 0\""), std::string::npos)
        << run.standardError;
}

} // namespace
