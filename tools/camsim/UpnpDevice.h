#pragma once

#include "Responder.h"
#include "SimulatorContext.h"
#include "UpnpDescription.h"

#include <memory>
#include <optional>
#include <QObject>
#include <QTimer>

namespace camsim {

class UpnpRootDevice;
struct SsdpSearch;
enum class SearchVerdict;

// The camera as a UPnP root device (cameras whose answers.upnp is on): a GUPnP context on
// the camera's interface and current address, and a root device whose description
// (OUTDIR/upnp/NAME/description.xml) is made from the live camera. Device type, UDN, friendly
// name and model number come from the camera's UPnP identity, the presentation URL from its
// address and web ports.
//
// It follows the camera: after a change of address, services, identity or power that alters
// what it announces, it builds the device anew, so the LOCATION and the description follow
// (ssdp:byebye from the old device when its address is still there, then ssdp:byebye +
// ssdp:alive from the new one). While the camera is offline (rebooting) or answers.upnp is off
// there is no device: nothing is announced and searches go unanswered. See UPNP.md.
//
// Searches the device would answer count as requests for faults.dropAnswers and
// faults.delayMs (the delay comes on top of GSSDP's own random wait of up to MX seconds).
// Every M-SEARCH that reaches the camera and every request to its description server is logged
// with protocol "upnp".
class UpnpDevice final : public QObject, public Responder
{
    Q_OBJECT

public:
    explicit UpnpDevice(const SimulatorContext& context);
    ~UpnpDevice() override;

    QString name() const override { return QStringLiteral("upnp"); }
    bool start(QString* error) override;

private:
    // What the device announces; none while it must stay silent.
    struct Announcement
    {
        UpnpDescription description;
        QString ip;
        bool operator==(const Announcement&) const = default;
    };

    static std::optional<Announcement> wanted(const CameraData& camera);
    bool follow(QString* error);
    bool writeDescription(const UpnpDescription& description, QString* error) const;
    SearchVerdict onSearch(const SsdpSearch& search);

    SimulatorContext m_context;
    QString m_folder;
    std::optional<Announcement> m_current;
    std::unique_ptr<UpnpRootDevice> m_device;
    QTimer m_followTimer;
};

} // namespace camsim
