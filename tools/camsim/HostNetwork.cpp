/*
 * Puts a simulated camera's MAC and IPv4 address onto a host interface by running iproute2's ip,
 * each command spawned and awaited under a timeout. On an interface of its own, a camera flushes
 * and re-adds its address and sets its default route. With a SharedLink, cameras claim and release
 * addresses through the link, so an address another camera has already claimed is not added again,
 * and they run the link's enter/leave commands for their subnet. m_held records what this camera
 * put on a shared link, so a later change can undo it. When disabled, prepare, apply, applyFirst
 * and addAll succeed without running anything.
 */
#include "HostNetwork.h"

#include "Ipv4.h"
#include "SharedLink.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace camsim {

HostNetwork::HostNetwork(QString interfaceName, bool enabled, SharedLink* link)
    : m_interface(std::move(interfaceName)), m_enabled(enabled), m_link(link)
{
    // The sbin directories are searched as well. An empty result makes every later run fail with a
    // message.
    m_ip = QStandardPaths::findExecutable(QStringLiteral("ip"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin"),
                                           QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
}

namespace {

constexpr int kIpTimeoutMs = 10000;

// Runs the program with its standard output and error in one pipe and waits at most
// kIpTimeoutMs for it to end; true when it exited with status 0. posix_spawn rather than
// QProcess: Qt starts children with clone(CLONE_VM | CLONE_VFORK), and ThreadSanitizer's
// clone hook then does its fork bookkeeping inside this process, after which it stops
// checking it (and ends it at the next thread start).
bool runProgram(const QString& program, const QStringList& arguments, QByteArray* output)
{
    // texts owns the argument bytes and argv points into it, so texts must outlive the spawn.
    std::vector<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    int pipeFds[2];
    // O_CLOEXEC keeps both pipe ends out of the child, except where dup2 puts the write end on
    // stdout and stderr.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
        *output = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    // The stop signals are blocked in every thread of the simulator; the child gets none
    // of that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    // SIGPIPE is reset to its default action in the child, whatever handling the simulator set up
    // for it.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        *output = QByteArray("cannot start: ") + std::strerror(spawned);
        return false;
    }

    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kIpTimeoutMs);
    bool timedOut = false;
    // The remaining time is recomputed on each pass, so a program that keeps writing is still
    // stopped 10 s after the start in total.
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd readable{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        // A poll error other than EINTR ends the loop without counting as a timeout; the child is
        // still reaped below.
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        char buffer[512];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // end of output: the program has closed its side
        output->append(buffer, got);
    }
    ::close(pipeFds[0]);
    // Only a timeout kills the child, and "timed out" is then added to the output used in the
    // error text.
    if (timedOut) {
        ::kill(pid, SIGKILL);
        output->append("timed out");
    }
    int status = 0;
    // The child is reaped in every case, with a retry whenever a signal interrupts the wait.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Success needs a normal exit with status 0. Death by a signal counts as failure.
    return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool HostNetwork::run(const QStringList& arguments, QString* error) const
{
    if (m_ip.isEmpty()) {
        *error = QStringLiteral("iproute2 'ip' not found");
        return false;
    }
    QByteArray output;
    // The error names the whole command and the trimmed combined output, such as "ip link set dev
    // eth0 up: ...".
    if (!runProgram(m_ip, arguments, &output)) {
        *error =
            QStringLiteral("ip %1: %2")
                .arg(arguments.join(QLatin1Char(' ')), QString::fromLocal8Bit(output).trimmed());
        return false;
    }
    return true;
}

bool HostNetwork::prepare(const QString& mac, QString* error)
{
    if (!m_enabled)
        return true;
    // The low bit of the first octet marks a multicast MAC. A first octet of "02" gives 2, which
    // is unicast and applied; "01" gives 1, which leaves the link's address as it is.
    const bool unicast = (mac.left(2).toInt(nullptr, 16) & 1) == 0;
    if (unicast && !run({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("dev"),
                         m_interface, QStringLiteral("address"), mac.toLower()},
                        error))
        return false;
    // The link is brought up in every enabled case, after any address change.
    return run({QStringLiteral("link"), QStringLiteral("set"), QStringLiteral("dev"), m_interface,
                QStringLiteral("up")},
               error);
}

bool HostNetwork::apply(const Ipv4Settings& a, QString* error)
{
    if (!m_enabled)
        return true;
    const auto ip = ipv4::parse(a.ip);
    const auto mask = ipv4::parse(a.mask);
    // A mask that prefixLength cannot turn into a length is refused, just like an address that
    // does not parse.
    const auto length = mask ? ipv4::prefixLength(*mask) : std::nullopt;
    if (!ip || !length) {
        *error =
            QStringLiteral("not an address to put on %1: %2/%3").arg(m_interface, a.ip, a.mask);
        return false;
    }
    // The old address is removed first, so this camera never has its old and new addresses on the
    // interface at once.
    if (!removeOwnAddress(error) || !addAddress(a, *ip, *length, error))
        return false;
    // On a shared link, the link's commands for the subnet take the place of the route; addAddress
    // has already set m_held.
    if (m_link)
        return runAll(m_link->enter(m_held->subnet), error);
    // Without a link, a default route is set only for a usable gateway.
    if (usableGateway(a))
        return run(routeArguments(a.gateway), error);
    return true;
}

HostNetwork::Held HostNetwork::held(const Ipv4Settings& a, std::uint32_t ip, int length)
{
    const std::uint32_t mask = ipv4::parse(a.mask).value_or(0);
    return {ip, length, {ip & mask, length, usableGateway(a).value_or(0)}};
}

bool HostNetwork::runAll(const std::vector<QStringList>& commands, QString* error) const
{
    for (const QStringList& command : commands) {
        if (!run(command, error))
            return false;
    }
    return true;
}

bool HostNetwork::applyFirst(const Ipv4Settings& a, QString* error)
{
    const auto ip = ipv4::parse(a.ip);
    const auto mask = ipv4::parse(a.mask);
    const auto length = mask ? ipv4::prefixLength(*mask) : std::nullopt;
    // Without a link, when disabled, or for an address or mask that does not parse, this falls
    // back to apply. Otherwise the address is only claimed and the subnet entered, and no addr add
    // command runs here.
    if (!m_link || !m_enabled || !ip || !length)
        return apply(a, error);
    m_held = held(a, *ip, *length);
    m_link->claim(*ip);
    return runAll(m_link->enter(m_held->subnet), error);
}

bool HostNetwork::addAll(const std::vector<Ipv4Settings>& addresses, QString* error)
{
    if (!m_enabled)
        return true;
    // All additions are written to one file and run by a single "ip -batch" call.
    QTemporaryFile batch;
    if (!batch.open()) {
        *error = QStringLiteral("cannot write a batch for ip: %1").arg(batch.errorString());
        return false;
    }
    QSet<QString> added;
    for (const Ipv4Settings& a : addresses) {
        const auto mask = ipv4::parse(a.mask);
        const auto length = mask ? ipv4::prefixLength(*mask) : std::nullopt;
        // Entries that do not parse, and repeated addresses, are skipped silently; the first
        // occurrence decides the settings used.
        if (!ipv4::parse(a.ip) || !length || added.contains(a.ip))
            continue;
        added.insert(a.ip);
        batch.write(addArguments(a, *length).join(QLatin1Char(' ')).toLocal8Bit() + '\n');
    }
    if (!batch.flush()) {
        *error = QStringLiteral("cannot write a batch for ip: %1").arg(batch.errorString());
        return false;
    }
    return run({QStringLiteral("-batch"), batch.fileName()}, error);
}

QStringList HostNetwork::addArguments(const Ipv4Settings& a, int length) const
{
    QStringList add = {QStringLiteral("addr"),
                       QStringLiteral("add"),
                       QStringLiteral("%1/%2").arg(a.ip).arg(length),
                       QStringLiteral("broadcast"),
                       QStringLiteral("+"),
                       QStringLiteral("dev"),
                       m_interface};
    // DHCP addresses get a lifetime of 86400 seconds. Static ones get no lifetime, so they stay
    // until removed.
    if (a.type == AddressType::Dhcp)
        add << QStringLiteral("valid_lft") << QStringLiteral("86400")
            << QStringLiteral("preferred_lft") << QStringLiteral("86400");
    return add;
}

QStringList HostNetwork::routeArguments(const QString& gateway) const
{
    // "replace" overwrites an existing default route instead of failing as "add" would.
    return {QStringLiteral("route"), QStringLiteral("replace"), QStringLiteral("default"),
            QStringLiteral("via"),   gateway,                   QStringLiteral("dev"),
            m_interface};
}

std::optional<std::uint32_t> HostNetwork::usableGateway(const Ipv4Settings& a)
{
    const auto ip = ipv4::parse(a.ip);
    const auto mask = ipv4::parse(a.mask);
    const auto gateway = ipv4::parse(a.gateway);
    if (!ip || !mask || !gateway || *gateway == *ip || !ipv4::sameSubnet(*gateway, *ip, *mask))
        return std::nullopt;
    return gateway;
}

bool HostNetwork::reaches(const Ipv4Settings& a, std::uint32_t target)
{
    const auto ip = ipv4::parse(a.ip);
    const auto mask = ipv4::parse(a.mask);
    // The target counts as reached when it is in the same subnet, or whenever a usable gateway
    // exists.
    return ip && mask && (ipv4::sameSubnet(target, *ip, *mask) || usableGateway(a));
}

bool HostNetwork::removeOwnAddress(QString* error)
{
    if (!m_link) {
        // Without a shared link, every IPv4 address on the interface is flushed.
        return run({QStringLiteral("-4"), QStringLiteral("addr"), QStringLiteral("flush"),
                    QStringLiteral("dev"), m_interface},
                   error);
    }
    if (!m_held)
        return true;
    const Held old = *m_held;
    // m_held is cleared before any command runs, so it is empty after a failure too.
    m_held.reset();
    if (!runAll(m_link->leave(old.subnet), error))
        return false;
    // When release returns false, the address is left on the interface.
    if (!m_link->release(old.ip))
        return true;
    return run({QStringLiteral("addr"), QStringLiteral("del"),
                QStringLiteral("%1/%2").arg(ipv4::format(old.ip)).arg(old.length),
                QStringLiteral("dev"), m_interface},
               error);
}

bool HostNetwork::addAddress(const Ipv4Settings& a, std::uint32_t ip, int length, QString* error)
{
    if (m_link) {
        // m_held is set even when claim returns false, so a later removal still leaves the subnet
        // and calls release for this address.
        m_held = held(a, ip, length);
        if (!m_link->claim(ip))
            return true; // another camera of the link has it on the interface already
    }
    if (run(addArguments(a, length), error))
        return true;
    // A failed add gives the claim back and forgets the address, so the link's bookkeeping returns
    // to where it was.
    if (m_link) {
        m_link->release(ip);
        m_held.reset();
    }
    return false;
}

} // namespace camsim
