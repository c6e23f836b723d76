/*
 * Checks the planned rows' new static addresses against each other, against the cameras already
 * listed, against the PC's adapter subnets and against the live network, appending findings to
 * each row's problems. newStaticAddresses builds the row-index-to-address map that every later
 * check reads. Rows with an unusable address get AddressInvalid and are left out of that map, so
 * no other check sees them. listedAddresses maps each listed camera's address to its MAC and
 * serves both the held-address check and probe selection. Findings only accumulate, so one row can
 * collect several.
 */
#include "batch/PlanAddressChecks.h"

#include "base/WorkerRun.h"
#include "camera/CameraList.h"
#include "camera/Ipv4Text.h"
#include "camera/SubnetAddress.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace batch {

namespace {

using discovery::SubnetAddress;

// Each probe waits up to a second; this many run at once.
constexpr int kParallelProbes = 16;
constexpr int kProbePollMs = 10;

// Row index -> the row's new static address.
using NewAddresses = QMap<int, quint32>;

// Notes the rows whose address and mask give no usable host address.
NewAddresses newStaticAddresses(QList<PlanRow>& planned, const QList<CameraSettingsRow>& rows)
{
    NewAddresses addresses;
    for (qsizetype i = 0; i < planned.size(); ++i) {
        PlanRow& row = planned[i];
        // Only rows with static addressing whose camera is on the network are checked. rows must
        // have an entry at every index of planned that reaches this point.
        if (row.addressing != PlanAddressing::Static || !row.cameraOnNetwork())
            continue;
        const CameraSettingsRow& values = rows.at(i);
        const std::optional<SubnetAddress> subnet =
            SubnetAddress::parse(values[column::Ip], values[column::SubnetMask]);
        // A parse failure, or an address that hasHost rejects within its own subnet, is reported
        // with the typed text as "ip/mask".
        if (!subnet || !subnet->hasHost(subnet->address)) {
            row.problems.append({PlanProblem::AddressInvalid,
                                 values[column::Ip] + u'/' + values[column::SubnetMask]});
            continue;
        }
        row.newIpAddress = discovery::dottedQuad(subnet->address);
        addresses.insert(int(i), subnet->address);
    }
    return addresses;
}

QString rowNumbers(const QList<PlanRow>& planned, const QList<int>& indexes)
{
    QStringList numbers;
    for (const int index : indexes)
        numbers << QString::number(planned.at(index).number);
    return numbers.join(QStringLiteral(", "));
}

void markSharedAddresses(QList<PlanRow>& planned, const NewAddresses& addresses)
{
    QMap<quint32, QList<int>> rowsOfAddress;
    // QMap keeps each address's row indexes in ascending order, because addresses is iterated in
    // key order.
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it)
        rowsOfAddress[it.value()].append(it.key());
    for (const QList<int>& sharing : std::as_const(rowsOfAddress)) {
        for (const int index : sharing) {
            QList<int> others; // rows of other cameras (a repeated camera is reported as such)
            for (const int other : sharing) {
                // Only rows of another MAC count, so one camera listed twice with the same address
                // gets no TargetShared. Example: indexes 1 and 3, numbered 2 and 4, share an
                // address with different MACs; index 1 gets detail "4" and index 3 gets "2".
                if (planned.at(other).macAddress != planned.at(index).macAddress)
                    others.append(other);
            }
            if (!others.isEmpty())
                planned[index].problems.append(
                    {PlanProblem::TargetShared, rowNumbers(planned, others)});
        }
    }
}

// The current address of every listed camera, with its MAC.
QMap<quint32, QString> listedAddresses(const discovery::CameraList& cameras)
{
    QMap<quint32, QString> listed;
    for (int i = 0; i < cameras.count(); ++i) {
        const discovery::CameraRecord* camera =
            cameras.Lookup(cameras.keyAt(i).value_or(QString()));
        if (!camera)
            continue;
        if (const std::optional<quint32> address =
                discovery::parseNumericAddress(camera->ipAddress()))
            listed.insert(*address, camera->macAddress());
    }
    return listed;
}

void markHeldAddresses(QList<PlanRow>& planned, const NewAddresses& addresses,
                       const QMap<quint32, QString>& listed)
{
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        const auto holder = listed.constFind(it.value());
        // A camera whose planned address is its own current one is not flagged, because the
        // holder's MAC matches its row's.
        if (holder != listed.cend() && *holder != planned.at(it.key()).macAddress)
            planned[it.key()].problems.append({PlanProblem::TargetHeld, *holder});
    }
}

// A gateway is given when the column holds an address other than 0.0.0.0.
bool hasGateway(const CameraSettingsRow& row)
{
    const std::optional<quint32> gateway = discovery::parseNumericAddress(row[column::Gateway]);
    // A missing or unparsable gateway counts as none.
    return gateway && *gateway != 0;
}

bool insideAdapterSubnet(quint32 address, const QList<platform::NetworkAdapter>& adapters)
{
    return std::any_of(adapters.cbegin(), adapters.cend(), [address](const auto& adapter) {
        const std::optional<SubnetAddress> subnet =
            SubnetAddress::parse(adapter.ipAddress, adapter.subnetMask);
        // "0.0.0.0" is an adapter without an address, not a host of 0.0.0.0/0.
        return subnet && subnet->address != 0 && subnet->hasHost(address);
    });
}

void markUnreachable(QList<PlanRow>& planned, const NewAddresses& addresses,
                     const QList<CameraSettingsRow>& rows,
                     const QList<platform::NetworkAdapter>& adapters)
{
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        // A row is flagged only when both hold: its address is outside every adapter subnet and it
        // has no gateway.
        if (!insideAdapterSubnet(it.value(), adapters) && !hasGateway(rows.at(it.key())))
            planned[it.key()].problems.append(
                {PlanProblem::TargetUnreachable, discovery::dottedQuad(it.value())});
    }
}

// The addresses worth probing: neither the camera's own nor another listed camera's.
QList<quint32> addressesToProbe(const QList<PlanRow>& planned, const NewAddresses& addresses,
                                const QMap<quint32, QString>& listed)
{
    QList<quint32> probed;
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        // An unparsable current address gives nullopt, which never equals the new address, so the
        // new address is treated as not the camera's own.
        const bool ownAddress =
            discovery::parseNumericAddress(planned.at(it.key()).ipAddress) == it.value();
        // Each address is probed at most once, even when several rows share it.
        if (!ownAddress && !listed.contains(it.value()) && !probed.contains(it.value()))
            probed.append(it.value());
    }
    return probed;
}

void markAnsweringAddresses(QList<PlanRow>& planned, const NewAddresses& addresses,
                            const QMap<quint32, QString>& listed, const HostProbe& probe)
{
    const QList<quint32> probed = addressesToProbe(planned, addresses, listed);
    // One element per probe: the workers never write the same one.
    std::vector<char> answered(std::size_t(probed.size()), 0);
    // Up to kParallelProbes probes run at once, each given the address as dotted text; a true
    // result is stored at that address's index.
    base::runEachWhilePumping(
        int(probed.size()), kParallelProbes,
        [&](int index) {
            answered[std::size_t(index)] = probe(discovery::dottedQuad(probed.at(index)));
        },
        kProbePollMs);
    for (auto it = addresses.cbegin(); it != addresses.cend(); ++it) {
        // All rows sharing an answering address get TargetAnswers from the single probe. Addresses
        // left out of probing give -1 and are never flagged.
        const qsizetype at = probed.indexOf(it.value());
        if (at >= 0 && answered[std::size_t(at)])
            planned[it.key()].problems.append(
                {PlanProblem::TargetAnswers, discovery::dottedQuad(it.value())});
    }
}

} // namespace

void checkNewAddresses(QList<PlanRow>& planned, const QList<CameraSettingsRow>& rows,
                       const discovery::CameraList& cameras, const PlanNetwork& network)
{
    // The map is built first because every check reads it. Findings are appended shared, then
    // held, unreachable and answering, so a row's problems appear in that order.
    const NewAddresses addresses = newStaticAddresses(planned, rows);
    const QMap<quint32, QString> listed = listedAddresses(cameras);
    markSharedAddresses(planned, addresses);
    markHeldAddresses(planned, addresses, listed);
    markUnreachable(planned, addresses, rows, network.adapters());
    markAnsweringAddresses(planned, addresses, listed, network.probe);
}

} // namespace batch
