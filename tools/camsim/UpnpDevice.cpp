/*
 * Keeps one UPnP root device in step with the camera's state. start() hooks state changes to a
 * zero-delay single-shot timer that calls follow(). follow() compares the wanted announcement with
 * the current one, drops the old device, writes the description file and builds a new device. A
 * failed rebuild from the timer is retried every second. onSearch decides per M-SEARCH whether to
 * answer, drop or delay it and logs each decision.
 */
#include "UpnpDevice.h"

#include "CameraState.h"
#include "FaultInjector.h"
#include "HostNetwork.h"
#include "Ipv4.h"
#include "RequestLog.h"
#include "SsdpSearchRules.h"
#include "UpnpRootDevice.h"

#include <cstdio>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QSaveFile>

namespace camsim {

namespace {

// Only these changes can alter the announcement; any other state change is ignored.
constexpr unsigned kFollowedChanges =
    StateChange::Address | StateChange::Services | StateChange::Identity | StateChange::Power;
constexpr int kRetryMs = 1000;
const QString kDescriptionFile = QStringLiteral("description.xml");

QString fromStd(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

UpnpDevice::UpnpDevice(const SimulatorContext& context)
    : m_context(context), m_folder(context.outDir + QStringLiteral("/upnp/") + context.config.name)
{
    // Single-shot, so restarting it while pending folds several requests into one follow.
    m_followTimer.setSingleShot(true);
    connect(&m_followTimer, &QTimer::timeout, this, [this] {
        QString error;
        if (!follow(&error)) {
            std::fprintf(stderr, "camsim: %s: upnp: %s (trying again)\n",
                         qPrintable(m_context.config.name), qPrintable(error));
            // Retries every kRetryMs until follow succeeds.
            m_followTimer.start(kRetryMs);
        }
    });
}

UpnpDevice::~UpnpDevice() = default;

bool UpnpDevice::start(QString* error)
{
    // Queued when the change comes from another thread (the HTTP server's); several changes in
    // a row lead to one rebuild.
    connect(&m_context.state, &CameraState::changed, this, [this](unsigned what) {
        // start(0) runs follow on the next event-loop turn, after any other changes queued with
        // this one.
        if (what & kFollowedChanges)
            m_followTimer.start(0);
    });
    // A failure here goes back to the caller and is not retried by the timer.
    return follow(error);
}

std::optional<UpnpDevice::Announcement> UpnpDevice::wanted(const CameraData& camera)
{
    // Silent while UPnP answers are off, while offline, or with no address.
    if (!camera.answers.upnp || !camera.online || camera.address.ip.isEmpty())
        return std::nullopt;
    return Announcement{UpnpDescription::of(camera), camera.address.ip};
}

bool UpnpDevice::follow(QString* error)
{
    const CameraData camera = m_context.state.snapshot();
    const std::optional<Announcement> want = wanted(camera);
    if (m_device && want == m_current)
        return true;
    if (m_device) {
        // The state records a new address only once it is on the interface and the old one is
        // gone, so no byebye can leave from the old one any more.
        if (camera.address.ip != m_current->ip)
            m_device->withdrawSilently();
        m_device.reset();
        // Cleared together with the device, so a failure below leaves no device and the next
        // follow rebuilds from scratch.
        m_current.reset();
    }
    if (!want)
        return true;
    // The description file must exist before the root device is created from that folder and file
    // name.
    if (!writeDescription(want->description, error))
        return false;

    UpnpRootDeviceHooks hooks;
    hooks.onSearch = [this](const SsdpSearch& search) { return onSearch(search); };
    // The fault delay is taken once, when the device is built.
    hooks.delayMs = m_context.faults.delayMs();
    hooks.onFetch = [this](const DescriptionFetch& fetch) {
        m_context.log.append(
            QStringLiteral("upnp"),
            {{QStringLiteral("from"),
              QStringLiteral("%1:%2").arg(fromStd(fetch.fromIp)).arg(fetch.fromPort)},
             {QStringLiteral("command"), fromStd(fetch.method)},
             {QStringLiteral("url"), fromStd(fetch.path)},
             {QStringLiteral("status"), int(fetch.status)}});
    };
    std::string failure;
    m_device = UpnpRootDevice::create(m_context.interfaceName.toStdString(), want->ip.toStdString(),
                                      QFile::encodeName(m_folder).toStdString(),
                                      kDescriptionFile.toStdString(), std::move(hooks), &failure);
    if (!m_device) {
        *error = fromStd(failure);
        return false;
    }
    // Recorded only after the device exists, so a failed build is retried in full.
    m_current = want;
    return true;
}

bool UpnpDevice::writeDescription(const UpnpDescription& description, QString* error) const
{
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot make %1").arg(m_folder);
        return false;
    }
    QSaveFile file(m_folder + QLatin1Char('/') + kDescriptionFile);
    // QSaveFile writes to a temporary file and renames it on commit, so a reader never sees half a
    // description.
    if (!file.open(QIODevice::WriteOnly) || file.write(description.toXml()) < 0 || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

SearchVerdict UpnpDevice::onSearch(const SsdpSearch& search)
{
    // A fresh snapshot, since the state may have moved on since the device was built.
    const CameraData camera = m_context.state.snapshot();
    const QString st = fromStd(search.st);
    QJsonObject entry{
        {QStringLiteral("from"),
         QStringLiteral("%1:%2").arg(fromStd(search.fromIp)).arg(search.fromPort)},
        {QStringLiteral("command"), QStringLiteral("M-SEARCH")},
        {QStringLiteral("st"), st},
        {QStringLiteral("mx"), fromStd(search.mx)},
        {QStringLiteral("man"), fromStd(search.man)},
    };
    bool dropped = false;
    // GSSDP itself drops a search without ST, MAN "ssdp:discover" or a positive MX (and warns).
    QString note = ssdp::refusal(st, fromStd(search.man), fromStd(search.mx));
    // The first failing check supplies the note. The drop fault is consulted only for searches
    // that would otherwise be answered, so only those count toward it.
    if (note.isEmpty()) {
        if (!ssdp::matches(st, camera.upnp.deviceType, camera.upnp.udn))
            note = QStringLiteral("not this device's type or UDN");
        else if (!camera.online || !camera.answers.upnp)
            note = QStringLiteral("rebooting or UPnP off"); // a change still on its way here
        else if (!HostNetwork::reaches(camera.address,
                                       ipv4::parse(fromStd(search.fromIp)).value_or(0)))
            note = QStringLiteral("no route back to the sender");
        else
            dropped = m_context.faults.dropAnswer();
    }
    const bool answered = note.isEmpty() && !dropped;
    entry.insert(QStringLiteral("answered"), answered);
    entry.insert(QStringLiteral("dropped"), dropped);
    if (!note.isEmpty())
        entry.insert(QStringLiteral("note"), note);
    m_context.log.append(QStringLiteral("upnp"), entry);
    if (!answered)
        return SearchVerdict::Drop;
    // Delay tells the root device to replay the search once the configured delay has passed.
    return m_context.faults.delayMs() > 0 ? SearchVerdict::Delay : SearchVerdict::Answer;
}

} // namespace camsim
