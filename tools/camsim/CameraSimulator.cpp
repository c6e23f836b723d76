/*
 * Wires one simulated camera together. The constructor builds its state, request log, fault
 * injector, host network, network configurator and state dump, and later ones hold references to
 * earlier ones. start creates the output directory, checks the log, prepares the link unless a
 * shared one was given, applies the current address, then creates and starts the responders and
 * writes a "running" dump. stop drops the responders and writes a "stopped" dump. Responders reach
 * these members through SimulatorContext, so they must be destroyed first.
 */
#include "CameraSimulator.h"

#include "BroadcastResponder.h"
#include "CameraState.h"
#include "FaultInjector.h"
#include "HostNetwork.h"
#include "HttpServer.h"
#include "MulticastResponder.h"
#include "NetworkConfigurator.h"
#include "RequestLog.h"
#include "SimulatorContext.h"
#include "StateDump.h"
#include "UpnpDevice.h"

#include <QDir>

namespace camsim {

// Order matters: m_network and m_dump take references to *m_state and *m_host, so those must
// already exist.
CameraSimulator::CameraSimulator(CameraConfig config, Options options)
    : m_config(std::move(config)), m_options(std::move(options))
{
    m_state = std::make_unique<CameraState>(m_config);
    m_log = std::make_unique<RequestLog>(m_options.outDir + QStringLiteral("/requests.jsonl"),
                                         m_config.name, m_config.initial.identity.mac);
    m_faults = std::make_unique<FaultInjector>(m_config.faults);
    m_host = std::make_unique<HostNetwork>(m_options.interfaceName, m_options.applyHostNetwork,
                                           m_options.link);
    m_network = std::make_unique<NetworkConfigurator>(*m_state, *m_host);
    m_dump = std::make_unique<StateDump>(*m_state, m_options.outDir + QStringLiteral("/state"),
                                         m_options.interfaceName);
}

CameraSimulator::~CameraSimulator()
{
    // Clearing here destroys the responders before the objects their context refers to, whatever
    // order the members are declared in.
    m_responders.clear();
}

void CameraSimulator::addResponders()
{
    const SimulatorContext context{m_config,         *m_state,          *m_log,
                                   *m_faults,        *m_network,        m_options.interfaceName,
                                   m_options.outDir, m_options.link};
    m_responders.push_back(std::make_unique<MulticastResponder>(context));
    m_responders.push_back(std::make_unique<BroadcastResponder>(context));
    // Checked once per start against the initial answers, so later changes to answers.upnp do not
    // add or remove the device.
    if (m_config.initial.answers.upnp)
        m_responders.push_back(std::make_unique<UpnpDevice>(context));
    m_responders.push_back(std::make_unique<HttpServer>(context));
}

bool CameraSimulator::start(QString* error)
{
    QDir().mkpath(m_options.outDir);
    if (!m_log->isOpen()) {
        *error = m_log->error();
        return false;
    }
    // A non-null link is one its owner (e.g. CameraGroup) has already prepared; only a standalone
    // camera prepares its own, using its MAC.
    const bool linkReady =
        m_options.link || m_host->prepare(m_config.initial.identity.mac, error);
    if (!linkReady || !m_network->applyCurrent(error))
        return false;
    addResponders();
    // Stops at the first responder that fails, with its name put before the error. The ones
    // already started stay in m_responders until stop or destruction.
    for (const auto& responder : m_responders) {
        if (!responder->start(error)) {
            *error = responder->name() + QStringLiteral(": ") + *error;
            return false;
        }
    }
    // Written last, so "running" appears only after everything has started.
    return m_dump->write(QStringLiteral("running"), error);
}

void CameraSimulator::stop()
{
    m_responders.clear();
    // Called without an error pointer, so a failed write is not reported here.
    m_dump->write(QStringLiteral("stopped"));
}

} // namespace camsim
