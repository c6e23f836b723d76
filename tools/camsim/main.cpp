// camsim: one simulated network camera per process, run inside the camera's own network
// namespace, or many cameras of one segment sharing the interface of one namespace.
// See README.md.

#include "CameraGroup.h"
#include "CameraSelection.h"
#include "CameraSimulator.h"
#include "FleetFile.h"

#include <csignal>
#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <sys/resource.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The simulator sends multicast and broadcast out of whatever interface it is given: it runs
// only inside a named network namespace (one of /run/netns, as `ip netns` and the lab make
// them), never in the machine's own, so that nothing can leave the lab.
bool inNamedNetworkNamespace()
{
    struct stat self
    {
    };
    if (::stat("/proc/self/ns/net", &self) != 0)
        return false;
    const QFileInfoList spaces =
        QDir(QStringLiteral("/run/netns")).entryInfoList(QDir::Files | QDir::System);
    for (const QFileInfo& space : spaces) {
        struct stat other
        {
        };
        if (::stat(QFile::encodeName(space.absoluteFilePath()).constData(), &other) == 0 &&
            other.st_ino == self.st_ino && other.st_dev == self.st_dev)
            return true;
    }
    return false;
}

int fail(const QString& message)
{
    std::fprintf(stderr, "camsim: %s\n", qPrintable(message));
    return 1;
}

// Many cameras in one process hold several descriptors each (request log, listening sockets,
// GUPnP sockets): the soft limit goes up to the hard one.
void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// One camera (--camera) with the interface to itself, or the selection of --cameras sharing
// it; runs them until a stop signal.
int runCameras(const std::vector<camsim::CameraConfig>& fleet, const QCommandLineParser& parser,
               const QString& outDir, const QString& interfaceName)
{
    QString error;
    if (parser.isSet(QStringLiteral("cameras"))) {
        const auto indices = camsim::selection::parse(parser.value(QStringLiteral("cameras")),
                                                      int(fleet.size()), &error);
        const auto cameras =
            indices ? camsim::selection::pick(fleet, *indices,
                                              parser.value(QStringLiteral("segment")), &error)
                    : std::nullopt;
        if (!cameras)
            return fail(error);
        raiseDescriptorLimit();
        camsim::CameraGroup group(*cameras, outDir, interfaceName);
        if (!group.start(&error))
            return fail(error);
        std::fprintf(stderr, "camsim: %zu cameras ready (%s to %s)\n", group.size(),
                     qPrintable(cameras->front().name), qPrintable(cameras->back().name));
        const int status = QCoreApplication::exec();
        group.stop();
        return status;
    }
    bool indexOk = false;
    const int index = parser.value(QStringLiteral("camera")).toInt(&indexOk);
    if (!indexOk || index < 0 || index >= int(fleet.size()))
        return fail(QStringLiteral("--camera needs an index from 0 to %1").arg(fleet.size() - 1));
    const camsim::CameraConfig& camera = fleet[size_t(index)];
    camsim::CameraSimulator simulator(camera, {outDir, interfaceName, true});
    if (!simulator.start(&error))
        return fail(camera.name + QStringLiteral(": ") + error);
    std::fprintf(stderr, "camsim: %s ready\n", qPrintable(camera.name));
    const int status = QCoreApplication::exec();
    simulator.stop();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    // SIGTERM/SIGINT/SIGHUP are read from a signalfd on the event loop; blocked before any
    // thread starts, so every later thread inherits the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("camsim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated network camera for the lab"));
    parser.addHelpOption();
    const QCommandLineOption fleetOption(QStringLiteral("fleet"), QStringLiteral("Fleet file."),
                                         QStringLiteral("FLEET.json"));
    const QCommandLineOption listOption(QStringLiteral("list"),
                                        QStringLiteral("Print \"INDEX NAME SEGMENT\" per camera."));
    const QCommandLineOption cameraOption(QStringLiteral("camera"),
                                          QStringLiteral("Index of the camera to run."),
                                          QStringLiteral("INDEX"));
    const QCommandLineOption camerasOption(
        QStringLiteral("cameras"),
        QStringLiteral("Cameras to run in this process on one interface: all, or indices and "
                       "ranges (0-99,120)."),
        QStringLiteral("LIST"));
    const QCommandLineOption segmentOption(
        QStringLiteral("segment"), QStringLiteral("With --cameras: only those of this segment."),
        QStringLiteral("SEGMENT"));
    const QCommandLineOption outOption(QStringLiteral("out"),
                                       QStringLiteral("Folder for requests.jsonl and state/."),
                                       QStringLiteral("OUTDIR"));
    const QCommandLineOption interfaceOption(QStringLiteral("interface"),
                                             QStringLiteral("The camera's interface."),
                                             QStringLiteral("IFNAME"), QStringLiteral("eth0"));
    parser.addOptions({fleetOption, listOption, cameraOption, camerasOption, segmentOption,
                       outOption, interfaceOption});
    parser.process(app);

    if (!parser.isSet(fleetOption))
        return fail(QStringLiteral("--fleet is required"));
    QString error;
    const auto fleet = camsim::loadFleet(parser.value(fleetOption), &error);
    if (!fleet)
        return fail(error);

    if (parser.isSet(listOption)) {
        for (const camsim::CameraConfig& camera : *fleet)
            std::printf("%d %s %s\n", camera.index, qPrintable(camera.name),
                        qPrintable(camera.segment));
        return 0;
    }

    if (parser.isSet(cameraOption) == parser.isSet(camerasOption))
        return fail(QStringLiteral("give either --camera or --cameras"));
    if (!parser.isSet(outOption))
        return fail(QStringLiteral("--out is required"));
    if (!inNamedNetworkNamespace())
        return fail(QStringLiteral("refusing to run outside a named network namespace; "
                                   "start it inside a lab host (tools/camsim/start-fleet)"));

    const int signalFd = ::signalfd(-1, &stopSignals, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signalFd < 0)
        return fail(QStringLiteral("signalfd failed"));
    QSocketNotifier signalNotifier(signalFd, QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, [signalFd] {
        signalfd_siginfo info{};
        while (::read(signalFd, &info, sizeof info) == sizeof info) {
        }
        QCoreApplication::quit();
    });

    const int status =
        runCameras(*fleet, parser, parser.value(outOption), parser.value(interfaceOption));
    ::close(signalFd);
    return status;
}
