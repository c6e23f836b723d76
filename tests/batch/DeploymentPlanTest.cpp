#include "batch/DeploymentPlan.h"

#include "base/TextLookup.h"
#include "batch/PlanTexts.h"
#include "BatchSamples.h"
#include "camera/CameraList.h"
#include "FakeWorkers.h"
#include "support/CameraBuilder.h"

#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <QSet>

using batch::BatchEngine;
using batch::CameraSettingsRow;
using batch::PlanChange;
using batch::PlanFinding;
using batch::PlanProblem;
using batch_test::macNumber;
using discovery::CameraRecord;
using discovery::NetworkBlock;
namespace column = batch::column;

namespace batch {
// Declared in namespace batch so gtest finds them by argument-dependent lookup. A finding prints
// as its problem key with the detail in parentheses.
void PrintTo(const PlanFinding& finding, std::ostream* out)
{
    *out << planProblemKey(finding.problem).toStdString() << "(" << finding.detail.toStdString()
         << ")";
}
void PrintTo(PlanChange change, std::ostream* out)
{
    *out << planChangeKey(change).toStdString();
}
} // namespace batch

namespace {

// Cameras 1 and 2 are static at 10.9.0.21 and .22, camera 3 takes DHCP; the PC is at
// 10.9.0.10/24.
CameraRecord listed(int number)
{
    return testing_support::CameraBuilder(
               batch_test::listedCamera(number, CameraRecord::kByMulticast))
        .name(QStringLiteral("Cam %1").arg(number))
        .ip(QStringLiteral("10.9.0.2%1").arg(number))
        .addressType(number == 3 ? NetworkBlock::kAddressTypeDhcp
                                 : NetworkBlock::kAddressTypeStatic)
        .subnet("255.255.255.0", "10.9.0.1");
}

// A row that leaves camera `number` as it is.
CameraSettingsRow keep(int number)
{
    // Only MAC, the current name and credentials are set; no network column is given, so the row
    // asks for no change.
    CameraSettingsRow row;
    row[column::Mac] = macNumber(number);
    row[column::CameraName] = QStringLiteral("Cam %1").arg(number);
    row[column::Username] = QStringLiteral("admin");
    row[column::Password] = QStringLiteral("admin");
    return row;
}

CameraSettingsRow moveTo(int number, const char* ip, const char* gateway = "10.9.0.1")
{
    CameraSettingsRow row = keep(number);
    row[column::NetworkType] = QStringLiteral("0");
    row[column::Ip] = QString::fromLatin1(ip);
    row[column::SubnetMask] = QStringLiteral("255.255.255.0");
    row[column::Gateway] = QString::fromLatin1(gateway);
    return row;
}

CameraSettingsRow dhcp(int number)
{
    CameraSettingsRow row = keep(number);
    row[column::NetworkType] = QStringLiteral("1");
    return row;
}

// Adds a new name, stream 1 settings, the timestamp overlay and a new password, so each of those
// must appear as a change.
CameraSettingsRow withEverythingElse(CameraSettingsRow row)
{
    row[column::CameraName] = QStringLiteral("Renamed");
    row[column::Stream1 + column::VideoCodec] = QStringLiteral("H264");
    row[column::Stream1 + column::Resolution] = QStringLiteral("1280x720");
    row[column::Stream1 + column::FrameRate] = QStringLiteral("25");
    row[column::Stream1 + column::Bitrate] = QStringLiteral("2048");
    row[column::DisplayTimestamp] = QStringLiteral("1");
    row[column::NewPassword] = QStringLiteral("next");
    return row;
}

// What the plan should say of one row.
struct Expected
{
    QList<PlanChange> changes;
    QList<PlanFinding> problems;
};

struct PlanCase
{
    const char* name;
    BatchEngine::Mode mode;
    QList<CameraSettingsRow> rows;
    QList<Expected> expected;
    // Checked as a set and by count, so repeated probing of one address is caught.
    QStringList probed; // in any order
};

void PrintTo(const PlanCase& c, std::ostream* out)
{
    *out << c.name;
}

const QString kAnswering = QStringLiteral("10.9.0.99"); // a device that is no listed camera

class DeploymentPlanTest : public testing::TestWithParam<PlanCase>
{
protected:
    DeploymentPlanTest()
    {
        for (const int number : {1, 2, 3}) {
            m_cameras.insertOrUpdate(listed(number));
            m_found.insert(macNumber(number), listed(number));
        }
        // Only camera 2 has a firmware image, so in Upgrade mode only its row gets a Firmware
        // change.
        m_cameras.Lookup(macNumber(2))->firmwareImagePath = QStringLiteral("/images/8310.bin");
    }

    batch::DeploymentPlan plan(const PlanCase& c)
    {
        platform::NetworkAdapter pc;
        pc.ipAddress = QStringLiteral("10.9.0.10");
        pc.subnetMask = QStringLiteral("255.255.255.0");
        const batch::PlanNetwork network{
            .adapters = [pc] { return QList<platform::NetworkAdapter>{pc}; },
            .probe =
                [this](const QString& address) {
                    // The probe may be called from more than one thread, so recording is guarded.
                    const std::lock_guard guard(m_lock);
                    m_probed << address;
                    return address == kAnswering;
                }};
        return batch::planDeployment(
            {.mode = c.mode, .rows = c.rows, .found = m_found, .cameras = m_cameras}, network);
    }

    discovery::CameraList m_cameras;
    QMap<QString, CameraRecord> m_found;
    std::mutex m_lock;
    QStringList m_probed;
};

TEST_P(DeploymentPlanTest, FindsTheChangesAndProblemsOfEveryRow)
{
    const PlanCase& c = GetParam();
    const batch::DeploymentPlan planned = plan(c);

    ASSERT_EQ(planned.rows.size(), c.expected.size());
    for (qsizetype i = 0; i < planned.rows.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Row numbers start at 1 and follow the input order.
        EXPECT_EQ(planned.rows[i].number, i + 1);
        EXPECT_EQ(planned.rows[i].changes, c.expected[i].changes);
        EXPECT_EQ(planned.rows[i].problems, c.expected[i].problems);
        // A row runs exactly when it has no problems.
        EXPECT_EQ(planned.rows[i].runs(), c.expected[i].problems.isEmpty());
    }
    EXPECT_EQ(QSet<QString>(m_probed.cbegin(), m_probed.cend()),
              QSet<QString>(c.probed.cbegin(), c.probed.cend()));
    EXPECT_EQ(m_probed.size(), c.probed.size()) << "an address was probed twice";
}

using Mode = BatchEngine::Mode;
const QString kMac1 = macNumber(1);
const QString kMac2 = macNumber(2);

INSTANTIATE_TEST_SUITE_P(
    Rows, DeploymentPlanTest,
    testing::Values(
        PlanCase{
            "nothing to change", Mode::Configure, {keep(1), moveTo(2, "10.9.0.22")}, {{}, {}}, {}},
        PlanCase{"every setting changes",
                 Mode::Configure,
                 {withEverythingElse(moveTo(1, "10.9.0.121")), withEverythingElse(dhcp(2))},
                 {{{PlanChange::Address, PlanChange::Name, PlanChange::Streams, PlanChange::Overlay,
                    PlanChange::Password},
                   {}},
                  {{PlanChange::Address, PlanChange::Name, PlanChange::Streams, PlanChange::Overlay,
                    PlanChange::Password},
                   {}}},
                 {QStringLiteral("10.9.0.121")}},
        PlanCase{"DHCP for a camera that has it, a new gateway for one that is static",
                 Mode::Configure,
                 {dhcp(3), moveTo(1, "10.9.0.21", "10.9.0.254")},
                 {{}, {{PlanChange::Address}, {}}},
                 {}},
        PlanCase{"duplicate targets",
                 Mode::Configure,
                 {moveTo(1, "10.9.0.150"), moveTo(2, "10.9.0.150"), moveTo(3, "10.9.0.151")},
                 {{{PlanChange::Address}, {{PlanProblem::TargetShared, QStringLiteral("2")}}},
                  {{PlanChange::Address}, {{PlanProblem::TargetShared, QStringLiteral("1")}}},
                  {{PlanChange::Address}, {}}},
                 {QStringLiteral("10.9.0.150"), QStringLiteral("10.9.0.151")}},
        PlanCase{"target equals another camera's address",
                 Mode::Configure,
                 {moveTo(1, "10.9.0.22")},
                 {{{PlanChange::Address}, {{PlanProblem::TargetHeld, kMac2}}}},
                 {}},
        PlanCase{"a device answers at the target",
                 Mode::Configure,
                 {moveTo(1, "10.9.0.99")},
                 {{{PlanChange::Address}, {{PlanProblem::TargetAnswers, kAnswering}}}},
                 {kAnswering}},
        PlanCase{"outside every subnet without a gateway",
                 Mode::Configure,
                 {moveTo(1, "192.168.5.9", ""), moveTo(2, "192.168.5.10", "0.0.0.0"),
                  moveTo(3, "192.168.5.11", "192.168.5.1")},
                 {{{PlanChange::Address},
                   {{PlanProblem::TargetUnreachable, QStringLiteral("192.168.5.9")}}},
                  {{PlanChange::Address},
                   {{PlanProblem::TargetUnreachable, QStringLiteral("192.168.5.10")}}},
                  {{PlanChange::Address}, {}}},
                 {QStringLiteral("192.168.5.9"), QStringLiteral("192.168.5.10"),
                  QStringLiteral("192.168.5.11")}},
        PlanCase{"missing camera",
                 Mode::Configure,
                 {moveTo(7, "10.9.0.150"), moveTo(1, "10.9.0.150")},
                 {{{}, {{PlanProblem::CameraMissing, {}}}}, {{PlanChange::Address}, {}}},
                 {QStringLiteral("10.9.0.150")}},
        PlanCase{"an address that is none",
                 Mode::Configure,
                 {moveTo(1, "10.9.0.300"), moveTo(2, "10.9.0.255")},
                 {{{PlanChange::Address},
                   {{PlanProblem::AddressInvalid, QStringLiteral("10.9.0.300/255.255.255.0")}}},
                  {{PlanChange::Address},
                   {{PlanProblem::AddressInvalid, QStringLiteral("10.9.0.255/255.255.255.0")}}}},
                 {}},
        PlanCase{"one camera on two rows",
                 Mode::Configure,
                 {moveTo(1, "10.9.0.150"), moveTo(1, "10.9.0.150")},
                 {{{PlanChange::Address}, {{PlanProblem::CameraRepeated, QStringLiteral("2")}}},
                  {{PlanChange::Address}, {{PlanProblem::CameraRepeated, QStringLiteral("1")}}}},
                 {QStringLiteral("10.9.0.150")}},
        PlanCase{"an upgrade changes only the firmware and checks no address",
                 Mode::Upgrade,
                 {moveTo(1, "10.9.0.22"), moveTo(2, "10.9.0.22"), keep(9)},
                 {{}, {{PlanChange::Firmware}, {}}, {{}, {{PlanProblem::CameraMissing, {}}}}},
                 {}}),
    [](const auto& info) {
        QString name = QString::fromUtf8(info.param.name);
        // Commas and apostrophes in the case text are removed so it forms a valid gtest name.
        name.replace(u' ', u'_').remove(u',').remove(u'\'');
        return name.toStdString();
    });

TEST(DeploymentPlanTextTest, ProblemsReadWithTheirDetail)
{
    const base::TextLookup texts; // the built-in texts
    const batch::PlanRow row{.number = 1,
                             .macAddress = kMac1,
                             .cameraName = {},
                             .newCameraName = {},
                             .ipAddress = {},
                             .addressing = batch::PlanAddressing::Static,
                             .newIpAddress = QStringLiteral("10.9.0.150"),
                             .changes = {},
                             .problems = {{PlanProblem::TargetShared, QStringLiteral("2, 5")},
                                          {PlanProblem::TargetAnswers, kAnswering}}};
    // A problem's detail is placed into its text as given ("2, 5"), and several problems are
    // joined with "; ".
    EXPECT_EQ(batch::planProblemsText(row, texts),
              QStringLiteral("Same new address as row 2, 5; Another device answers at 10.9.0.99"));
}

} // namespace
