/*
 * Builds a DeploymentPlan from the rows of a camera settings file. describeRow looks up each row's
 * MAC in the camera list and in the snapshot taken before the import. In configure mode it works
 * out the changes by applying the row to a copy of the old record; in upgrade mode it only notes a
 * firmware change. After all rows are described, configure mode marks rows that name the same
 * camera and runs the address checks. A row runs only while its problems list is empty.
 */
#include "batch/DeploymentPlan.h"

#include "batch/ImportedRow.h"
#include "batch/PlanAddressChecks.h"
#include "camera/CameraList.h"
#include "http/NativeCgi.h"

#include <algorithm>

namespace batch {

namespace {

using discovery::CameraRecord;
using discovery::NetworkBlock;

PlanAddressing addressingOf(const CameraSettingsRow& row)
{
    // NetworkType "0" means static and "1" means DHCP; empty or any other text keeps the camera's
    // current addressing.
    const QString& type = row[column::NetworkType];
    if (type == u"0")
        return PlanAddressing::Static;
    if (type == u"1")
        return PlanAddressing::Dhcp;
    return PlanAddressing::Kept;
}

// Static addressing counts as unchanged only when the camera is already static and every field
// matches; one difference, such as a new gateway, makes it a change.
bool keepsStaticSettings(const CameraRecord& before, const NetworkBlock& wanted)
{
    const NetworkBlock& now = before.network;
    return now.addressType == NetworkBlock::kAddressTypeStatic &&
           before.ipAddress() == wanted.ipAddress.text() && now.subnetMask == wanted.subnetMask &&
           now.gateway == wanted.gateway && now.dns1 == wanted.dns1 && now.dns2 == wanted.dns2;
}

bool changesAddressing(const CameraSettingsRow& row, const CameraRecord& before,
                       const NetworkBlock& wanted)
{
    switch (addressingOf(row)) {
    case PlanAddressing::Dhcp:
        return before.network.addressType != NetworkBlock::kAddressTypeDhcp;
    case PlanAddressing::Static:
        return !keepsStaticSettings(before, wanted);
    case PlanAddressing::Kept:
        break;
    }
    return false;
}

// What the configure workers would send: the video servers' worker always writes its
// stream settings and has no overlay.
QList<PlanChange> configureChanges(const CameraSettingsRow& row, const CameraRecord& before)
{
    // The row is applied to a copy, so the record stays as found and the two can be compared.
    CameraRecord wanted = before;
    applyCameraSettings(row, wanted);
    const bool videoServer = discovery::IsParamCgiDevice(before.modelName());
    QList<PlanChange> changes;
    if (changesAddressing(row, before, wanted.network))
        changes << PlanChange::Address;
    if (wanted.batch.newCameraName != before.cameraName())
        changes << PlanChange::Name;
    // For other cameras, an empty body means their configure worker skips that set call, so no
    // change is listed.
    if (videoServer || !http::ChannelsMassUpdateBody(wanted.batch).isEmpty())
        changes << PlanChange::Streams;
    if (!videoServer && !http::CameraOverlayBody(wanted.batch).isEmpty())
        changes << PlanChange::Overlay;
    // The password change is decided by the raw NewPassword column, not by the applied record.
    if (!row[column::NewPassword].isEmpty())
        changes << PlanChange::Password;
    return changes;
}

PlanRow describeRow(int number, const CameraSettingsRow& row, const PlanInput& input)
{
    // Name and address start as the row's values, so a missing camera still shows what the row
    // named.
    PlanRow planned{.number = number,
                    .macAddress = row[column::Mac],
                    .cameraName = row[column::CameraName],
                    .newCameraName = row[column::CameraName],
                    .ipAddress = row[column::Ip],
                    .addressing = PlanAddressing::Kept,
                    .newIpAddress = {},
                    .changes = {},
                    .problems = {}};
    const CameraRecord* camera = input.cameras.Lookup(planned.macAddress);
    const auto found = input.found.constFind(planned.macAddress);
    // A camera listed only after the import has not taken the row's settings.
    if (!camera || found == input.found.cend()) {
        // A missing camera gets no change list, and because it does not run it is left out of the
        // repeated-camera check.
        planned.problems.append({PlanProblem::CameraMissing, {}});
        return planned;
    }
    planned.cameraName = found->cameraName();
    planned.ipAddress = camera->ipAddress();
    // In upgrade mode the name stays as found and addressing stays Kept. Firmware is listed only
    // when an image is chosen for that camera.
    if (input.mode == BatchEngine::Mode::Upgrade) {
        planned.newCameraName = planned.cameraName;
        if (!camera->firmwareImagePath.isEmpty())
            planned.changes << PlanChange::Firmware;
        return planned;
    }
    planned.addressing = addressingOf(row);
    if (planned.addressing == PlanAddressing::Static)
        planned.newIpAddress = row[column::Ip];
    planned.changes = configureChanges(row, *found);
    return planned;
}

// Two rows for one camera leave it unclear which settings it should get.
void markRepeatedCameras(QList<PlanRow>& planned)
{
    QMap<QString, QList<int>> rowsOfCamera;
    for (qsizetype i = 0; i < planned.size(); ++i) {
        if (planned.at(i).runs()) // so far only a missing camera keeps a row from running
            rowsOfCamera[planned.at(i).macAddress].append(int(i));
    }
    // Each row of a repeated camera lists the numbers of the other rows; for example, rows 2, 5
    // and 7 sharing a MAC give row 5 the detail "2, 7".
    for (const QList<int>& rows : std::as_const(rowsOfCamera)) {
        for (const int index : rows) {
            QStringList others;
            for (const int other : rows) {
                if (other != index)
                    others << QString::number(planned.at(other).number);
            }
            if (!others.isEmpty())
                planned[index].problems.append(
                    {PlanProblem::CameraRepeated, others.join(QStringLiteral(", "))});
        }
    }
}

} // namespace

bool PlanRow::cameraOnNetwork() const
{
    return std::none_of(problems.cbegin(), problems.cend(), [](const PlanFinding& finding) {
        return finding.problem == PlanProblem::CameraMissing;
    });
}

int DeploymentPlan::problemRows() const
{
    return int(
        std::count_if(rows.cbegin(), rows.cend(), [](const PlanRow& row) { return !row.runs(); }));
}

DeploymentPlan planDeployment(const PlanInput& input, const PlanNetwork& network)
{
    DeploymentPlan plan{.mode = input.mode, .rows = {}};
    for (qsizetype i = 0; i < input.rows.size(); ++i)
        plan.rows.append(describeRow(int(i + 1), input.rows.at(i), input));
    // Repeated rows are marked before the address checks run, and upgrade plans get neither check.
    if (input.mode == BatchEngine::Mode::Configure) {
        markRepeatedCameras(plan.rows);
        checkNewAddresses(plan.rows, input.rows, input.cameras, network);
    }
    return plan;
}

} // namespace batch
