#include "camera/CameraList.h"

#include "CameraSamples.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <ostream>
#include <QDateTime>
#include <vector>

using discovery::CameraList;
using discovery::CameraRecord;
using discovery::NetworkBlock;
using discovery_test::sampleCamera;

namespace {

const QString kMacA = QStringLiteral("00:11:22:33:44:0A");
const QString kMacB = QStringLiteral("00:11:22:33:44:0B");

class CameraListTest : public testing::Test
{
protected:
    // Gives the stored camera the network block a configuration flow would leave.
    void establishNetwork(const QString& mac, qint32 addressType, const QByteArray& ip)
    {
        CameraRecord* stored = m_list.Lookup(mac);
        ASSERT_NE(stored, nullptr);
        stored->network.addressType = addressType;
        stored->network.ipAddress.assignTerminated(ip);
        stored->network.gateway.assignTerminated("10.0.0.1");
    }

    testing_support::LogCapture m_log;
    CameraList m_list;
};

TEST_F(CameraListTest, SameCameraFromTwoSearchesIsOneEntryWithTheLaterFields)
{
    const QDateTime before = QDateTime::currentDateTime();
    m_list.insertOrUpdate(
        sampleCamera(kMacA, QStringLiteral("10.0.0.5"), QStringLiteral("TC-2000")));
    CameraRecord upnp = sampleCamera(kMacA, QStringLiteral("10.0.0.6"),
                                     QStringLiteral("TC-2000 UPnP"), CameraRecord::kByUpnp);
    upnp.nameBlock.cameraName.assignTerminated("Gate");
    m_list.insertOrUpdate(upnp);

    ASSERT_EQ(m_list.count(), 1);
    EXPECT_EQ(m_list.keyAt(0), kMacA);
    const CameraRecord* stored = m_list.Lookup(kMacA);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->modelName(), QStringLiteral("TC-2000 UPnP"));
    EXPECT_EQ(stored->ipAddress(), QStringLiteral("10.0.0.6"));
    EXPECT_EQ(stored->cameraName(), QStringLiteral("Gate"));
    EXPECT_EQ(stored->foundBy, CameraRecord::kByUpnp);
    EXPECT_GE(stored->lastSeen, before);
    EXPECT_LE(stored->lastSeen, QDateTime::currentDateTime());

    EXPECT_EQ(
        m_log.lines(),
        QStringList({QStringLiteral("Find camera 10.0.0.5(00:11:22:33:44:0A) from Multicast.\r\n"),
                     QStringLiteral("Find camera 10.0.0.6(00:11:22:33:44:0A) from UPnP.\r\n")}));
}

TEST_F(CameraListTest, KeepsFirstInsertionOrderAndRejectsIndexesOutOfRange)
{
    m_list.insertOrUpdate(sampleCamera(kMacB));
    m_list.insertOrUpdate(sampleCamera(kMacA));
    m_list.insertOrUpdate(sampleCamera(kMacB));

    ASSERT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.keyAt(0), kMacB);
    EXPECT_EQ(m_list.keyAt(1), kMacA);
    EXPECT_EQ(m_list.keyAt(2), std::nullopt);
    EXPECT_EQ(m_list.keyAt(-1), std::nullopt);
    EXPECT_FALSE(m_list.Contains(QStringLiteral("00:11:22:33:44:FF")));
    EXPECT_EQ(m_list.Lookup(QStringLiteral("00:11:22:33:44:FF")), nullptr);
}

struct KeptNetworkCase
{
    qint32 storedAddressType;
    const char* storedIp;
    const char* replyIp;
    bool kept;
};

void PrintTo(const KeptNetworkCase& c, std::ostream* out)
{
    *out << "type " << c.storedAddressType << " at " << c.storedIp << ", reply from " << c.replyIp;
}

class CameraListNetworkTest : public CameraListTest,
                              public testing::WithParamInterface<KeptNetworkCase>
{
};

// A known network block survives a new reply only when the camera answers from that
// block's address.
TEST_P(CameraListNetworkTest, KeepsAKnownNetworkBlockOnlyAtTheSameAddress)
{
    const KeptNetworkCase& c = GetParam();
    m_list.insertOrUpdate(sampleCamera(kMacA, QString::fromUtf8(c.storedIp)));
    establishNetwork(kMacA, c.storedAddressType, c.storedIp);
    const NetworkBlock established = m_list.Lookup(kMacA)->network;

    CameraRecord reply =
        sampleCamera(kMacA, QString::fromUtf8(c.replyIp), QStringLiteral("TC-3000"));
    m_list.insertOrUpdate(reply);

    const CameraRecord* stored = m_list.Lookup(kMacA);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->modelName(), QStringLiteral("TC-3000"));
    EXPECT_EQ(stored->network, c.kept ? established : reply.network);
}

INSTANTIATE_TEST_SUITE_P(Replies, CameraListNetworkTest,
                         testing::Values(KeptNetworkCase{0, "10.0.0.5", "10.0.0.5", true},
                                         KeptNetworkCase{1, "10.0.0.5", "10.0.0.5", true},
                                         KeptNetworkCase{0, "10.0.0.5", "10.0.0.9", false},
                                         KeptNetworkCase{-1, "10.0.0.5", "10.0.0.5", false}));

TEST_F(CameraListTest, BusyRecordIgnoresRepliesButItsKeyIsStillListed)
{
    m_list.insertOrUpdate(sampleCamera(kMacA));
    CameraRecord* owned = m_list.Lookup(kMacA);
    ASSERT_NE(owned, nullptr);

    // A worker that took the record before a clear marks it busy afterwards.
    m_list.clear();
    owned->busy = true;
    const CameraRecord before = *owned;

    m_list.insertOrUpdate(
        sampleCamera(kMacA, QStringLiteral("10.0.0.77"), QStringLiteral("TC-3000")));

    EXPECT_EQ(m_list.count(), 1);
    EXPECT_EQ(m_list.keyAt(0), kMacA);
    EXPECT_EQ(m_list.Lookup(kMacA), owned);
    EXPECT_EQ(*owned, before);

    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.78")));
    EXPECT_EQ(m_list.count(), 1);
    EXPECT_EQ(*owned, before);
}

TEST_F(CameraListTest, ClearEmptiesTheOrderButKeepsRecordsForReturningCameras)
{
    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.5")));
    m_list.insertOrUpdate(sampleCamera(kMacB, QStringLiteral("10.0.0.6")));
    establishNetwork(kMacA, 0, "10.0.0.5");
    CameraRecord* storedA = m_list.Lookup(kMacA);
    CameraRecord* storedB = m_list.Lookup(kMacB);
    storedB->busy = true;

    m_list.clear();

    EXPECT_EQ(m_list.count(), 0);
    EXPECT_EQ(m_list.keyAt(0), std::nullopt);
    EXPECT_FALSE(m_list.Contains(kMacA));
    EXPECT_EQ(m_list.Lookup(kMacA), nullptr);
    EXPECT_EQ(m_list.Lookup(kMacB), nullptr);
    EXPECT_EQ(storedA->foundBy, 0u);
    EXPECT_EQ(storedB->foundBy, 0u);
    EXPECT_TRUE(storedB->busy) << "a lent record stays its worker's through a clear";
    m_list.giveBack(*storedB);
    EXPECT_FALSE(storedB->busy);

    // B is no longer busy, so its new reply replaces the stored record.
    m_list.insertOrUpdate(
        sampleCamera(kMacB, QStringLiteral("10.0.0.60"), QStringLiteral("TC-3000")));
    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.5")));

    ASSERT_EQ(m_list.count(), 2);
    EXPECT_EQ(m_list.keyAt(0), kMacB);
    EXPECT_EQ(m_list.Lookup(kMacB), storedB);
    EXPECT_EQ(storedB->ipAddress(), QStringLiteral("10.0.0.60"));
    EXPECT_EQ(storedB->foundBy, CameraRecord::kByMulticast);
    ASSERT_TRUE(m_list.Contains(kMacA));
    EXPECT_EQ(m_list.Lookup(kMacA)->network.addressType, 0);
    EXPECT_EQ(m_list.Lookup(kMacA)->network.gateway.text(), QStringLiteral("10.0.0.1"));
}

// A worker's copy is the only one it writes; the stored record ignores replies while lent
// and takes the worker's results back, even after a clear.
TEST_F(CameraListTest, LentRecordIsHeldForItsWorkerAndTakesTheResultBack)
{
    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.5")));
    std::optional<CameraRecord> lent = m_list.lend(kMacA);
    ASSERT_TRUE(lent);
    EXPECT_EQ(m_list.lend(kMacA), std::nullopt) << "one worker at a time";
    EXPECT_EQ(m_list.lend(kMacB), std::nullopt);

    lent->result = -301;
    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.99")));
    EXPECT_EQ(m_list.Lookup(kMacA)->ipAddress(), QStringLiteral("10.0.0.5"));
    m_list.clear();
    m_list.giveBack(*lent);

    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.5")));
    const CameraRecord* stored = m_list.Lookup(kMacA);
    ASSERT_NE(stored, nullptr);
    EXPECT_FALSE(stored->busy);
    EXPECT_TRUE(m_list.lend(kMacA)) << "given back, it can be lent again";
}

// What a follower of the list is told: each change with its MAC and how many cameras the
// list held when it was told.
struct Told
{
    CameraList::Change change;
    QString mac;
    int listed;
    bool operator==(const Told&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Told& told)
{
    return out << int(told.change) << " " << told.mac.toStdString() << " " << told.listed;
}

class CameraListChangesTest : public CameraListTest
{
protected:
    CameraListChangesTest()
    {
        m_list.setChangeHandler([this](CameraList::Change change, const QString& mac) {
            m_told.push_back({change, mac, m_list.count()});
        });
    }

    std::vector<Told> m_told;
};

const QString kMacC = QStringLiteral("00:11:22:33:44:0C");
using Change = CameraList::Change;

TEST_F(CameraListChangesTest, ClearIsToldOnceHoweverManyCamerasWereListed)
{
    m_list.clear();
    EXPECT_TRUE(m_told.empty()) << "nothing listed, nothing to tell";

    for (const QString& mac : {kMacA, kMacB, kMacC})
        m_list.insertOrUpdate(sampleCamera(mac));
    m_told.clear();
    m_list.clear();
    EXPECT_EQ(m_told, (std::vector<Told>{{Change::Cleared, QString(), 0}}));
    EXPECT_EQ(m_list.count(), 0);
    EXPECT_FALSE(m_list.Contains(kMacB));

    // Listed again after the clear, in a new order, each is found at its new place.
    m_list.insertOrUpdate(sampleCamera(kMacC));
    m_list.insertOrUpdate(sampleCamera(kMacA));
    EXPECT_EQ(m_list.keyAt(0), kMacC);
    EXPECT_EQ(m_list.keyAt(1), kMacA);
    EXPECT_TRUE(m_list.Contains(kMacA));
    EXPECT_FALSE(m_list.Contains(kMacB));
}

// A batch lists its cameras at once and tells them when it ends, in order, with all of
// them already in the key order; a reply for one of them before then is folded into its
// Added, while a camera listed before the batch is told of its update at once.
TEST_F(CameraListChangesTest, BatchTellsItsAddedCamerasTogetherWhenItEnds)
{
    m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.1")));
    m_told.clear();
    {
        const CameraList::Batch batch(m_list);
        m_list.insertOrUpdate(sampleCamera(kMacB, QStringLiteral("10.0.0.2")));
        {
            const CameraList::Batch inner(m_list);
            m_list.insertOrUpdate(sampleCamera(kMacC, QStringLiteral("10.0.0.3")));
        }
        m_list.insertOrUpdate(sampleCamera(kMacB, QStringLiteral("10.0.0.22")));
        m_list.insertOrUpdate(sampleCamera(kMacA, QStringLiteral("10.0.0.11")));

        EXPECT_EQ(m_told, (std::vector<Told>{{Change::Updated, kMacA, 3}}));
        EXPECT_EQ(m_list.count(), 3) << "listed before they are told";
        ASSERT_TRUE(m_list.Contains(kMacC));
        EXPECT_EQ(m_list.Lookup(kMacB)->ipAddress(), QStringLiteral("10.0.0.22"));
    }
    EXPECT_EQ(m_told, (std::vector<Told>{{Change::Updated, kMacA, 3},
                                         {Change::Added, kMacB, 3},
                                         {Change::Added, kMacC, 3}}));

    // Outside a batch every change is told as it happens.
    m_told.clear();
    m_list.clear();
    m_list.insertOrUpdate(sampleCamera(kMacB));
    EXPECT_EQ(m_told,
              (std::vector<Told>{{Change::Cleared, QString(), 0}, {Change::Added, kMacB, 1}}));
}

// A worker giving back the record of a camera the running batch has not told yet is
// folded into its Added as well; one cleared away during the batch is never told.
TEST_F(CameraListChangesTest, BatchTellsOnlyCamerasStillListedWhenItEnds)
{
    {
        const CameraList::Batch batch(m_list);
        m_list.insertOrUpdate(sampleCamera(kMacA));
        std::optional<CameraRecord> lent = m_list.lend(kMacA);
        ASSERT_TRUE(lent);
        m_list.giveBack(*lent);
        m_list.clear();
        m_list.insertOrUpdate(sampleCamera(kMacB));
    }
    EXPECT_EQ(m_told,
              (std::vector<Told>{{Change::Cleared, QString(), 0}, {Change::Added, kMacB, 1}}));
}

} // namespace
