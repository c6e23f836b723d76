#pragma once

#include "batch/BatchEngine.h"
#include "batch/CameraSettingsColumns.h"
#include "camera/CameraRecord.h"
#include "platform/NetworkAdapters.h"

#include <functional>
#include <QList>
#include <QMap>
#include <QString>

namespace discovery {
class CameraList;
}

namespace batch {

// What a run would change on a camera.
enum class PlanChange
{
    Address,
    Name,
    Streams,
    Overlay,
    Password,
    Firmware,
};

// Why a row is not run.
enum class PlanProblem
{
    CameraMissing,     // no listed camera has the row's MAC
    CameraRepeated,    // another row names the same camera
    AddressInvalid,    // the new static address with its mask is no usable host address
    TargetShared,      // another row gives another camera the same new address
    TargetHeld,        // the new address is another listed camera's current address
    TargetAnswers,     // a device that is not this camera answers at the new address
    TargetUnreachable, // outside every PC adapter's subnet, and no gateway is given
};

struct PlanFinding
{
    PlanProblem problem = PlanProblem::CameraMissing;
    QString detail; // the other rows ("2, 5"), the other camera's MAC, or the address

    friend bool operator==(const PlanFinding&, const PlanFinding&) = default;
};

enum class PlanAddressing
{
    Kept,
    Static,
    Dhcp,
};

// One row of a camera settings file as a run would treat it.
struct PlanRow
{
    int number = 0; // 1-based
    QString macAddress;
    QString cameraName;    // as found; the row's for a camera that is not on the network
    QString newCameraName; // as the run leaves it
    QString ipAddress;     // as found; the row's for a camera that is not on the network
    PlanAddressing addressing = PlanAddressing::Kept;
    QString newIpAddress; // the static address; empty otherwise
    QList<PlanChange> changes;
    QList<PlanFinding> problems;

    bool runs() const { return problems.isEmpty(); }
    // A listed camera has the row's MAC (it may still have other problems).
    bool cameraOnNetwork() const;
};

struct DeploymentPlan
{
    BatchEngine::Mode mode = BatchEngine::Mode::Configure;
    QList<PlanRow> rows;

    // How many rows do not run.
    int problemRows() const;
};

// Whether a host answers at the dotted address. Blocks; called from several worker
// threads at once.
using HostProbe = std::function<bool(const QString& address)>;

// What new addresses are checked against besides the camera list.
struct PlanNetwork
{
    std::function<QList<platform::NetworkAdapter>()> adapters; // the PC's
    HostProbe probe;
};

struct PlanInput
{
    BatchEngine::Mode mode = BatchEngine::Mode::Configure;
    const QList<CameraSettingsRow>& rows;
    // The listed cameras the rows name, as they were before the import gave them the
    // rows' settings.
    const QMap<QString, discovery::CameraRecord>& found;
    // Every listed camera, with its current address and chosen firmware image.
    const discovery::CameraList& cameras;
};

// Plans a run over the rows of a camera settings file before anything is sent: for
// every row the camera's current and new address and name, what the run would change,
// and the problems that keep the row from running. In configure mode the new static
// addresses are checked against each other, against the listed cameras, against the
// PC's subnets and, by probing them (in parallel while events keep flowing), against
// the other devices on the network. Upgrades change only the firmware.
DeploymentPlan planDeployment(const PlanInput& input, const PlanNetwork& network);

} // namespace batch
