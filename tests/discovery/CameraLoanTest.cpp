#include "camera/CameraLoan.h"

#include "base/ResultCodes.h"
#include "base/ThreadReaper.h"
#include "camera/CameraList.h"
#include "CameraSamples.h"
#include "HeldReads.h"
#include "support/LogCapture.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <utility>
#include <vector>

using discovery::CameraList;
using discovery::CameraLoan;
using discovery::CameraRecord;
using discovery_test::sampleCamera;

namespace {

const QString kMac = QStringLiteral("00:11:22:33:44:0A");
constexpr int kWorkedResult = 7;

class CameraLoanTest : public testing::Test
{
protected:
    CameraLoanTest()
    {
        m_list.insertOrUpdate(sampleCamera(kMac));
        m_list.setChangeHandler([this](CameraList::Change change, const QString& mac) {
            m_changes.emplace_back(change, mac);
        });
    }
    // Held operations end now, and their threads are gone before the fixture is.
    ~CameraLoanTest() override
    {
        m_reads.releaseAll();
        base::ThreadReaper::instance().joinAll(std::chrono::seconds(10));
    }

    // Reads the copy as a held server read does, then marks it with kWorkedResult.
    discovery::RecordWorker::Operation heldOperation()
    {
        return [reader = m_reads.reader()](CameraRecord& record) {
            reader(record, QStringLiteral("worker"), QString());
            record.result = kWorkedResult;
        };
    }

    // Polls until the loan's worker has finished; false after a few seconds.
    static bool waitFinished(const CameraLoan& loan)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!loan.finished() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return loan.finished();
    }

    QString storedName() const { return m_list.Lookup(kMac)->cameraName(); }

    testing_support::LogCapture m_log;
    discovery_test::HeldReads m_reads;
    CameraList m_list;
    std::vector<std::pair<CameraList::Change, QString>> m_changes;
};

} // namespace

TEST_F(CameraLoanTest, WorkedCopyReachesTheListOnlyWhenGivenBack)
{
    const std::unique_ptr<CameraLoan> loan = CameraLoan::start(m_list, kMac, heldOperation());
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(CameraLoan::start(m_list, kMac, heldOperation()), nullptr) << "lent already";
    EXPECT_TRUE(m_list.Lookup(kMac)->busy);

    m_reads.permit(1);
    ASSERT_TRUE(waitFinished(*loan));
    EXPECT_NE(storedName(), QStringLiteral("Read by worker")) << "not before it is given back";

    EXPECT_EQ(loan->giveBack().result, kWorkedResult);
    const CameraRecord* stored = m_list.Lookup(kMac);
    EXPECT_EQ(stored->cameraName(), QStringLiteral("Read by worker"));
    EXPECT_EQ(stored->result, kWorkedResult);
    EXPECT_FALSE(stored->busy);
    ASSERT_EQ(m_changes.size(), 1U);
    EXPECT_EQ(m_changes.front(), std::make_pair(CameraList::Change::Updated, kMac));
}

TEST_F(CameraLoanTest, UnlistedCameraIsNotLent)
{
    EXPECT_EQ(CameraLoan::start(m_list, QStringLiteral("00:11:22:33:44:0B"), heldOperation()),
              nullptr);
    EXPECT_TRUE(m_reads.started().isEmpty());
}

// A new search cleared the list while the worker ran: its results are kept for the
// camera's return, and the camera is no longer busy when it comes back.
TEST_F(CameraLoanTest, CameraThatLeftTheListMeanwhileKeepsTheWorkedCopy)
{
    const std::unique_ptr<CameraLoan> loan = CameraLoan::start(m_list, kMac, heldOperation());
    ASSERT_NE(loan, nullptr);
    m_list.clear();
    m_changes.clear();

    m_reads.permit(1);
    ASSERT_TRUE(waitFinished(*loan));
    loan->giveBack();
    EXPECT_FALSE(m_list.Contains(kMac));
    EXPECT_TRUE(m_changes.empty()) << "an unlisted camera is not told as updated";

    m_list.insertOrUpdate(sampleCamera(kMac, QStringLiteral("10.0.0.9")));
    EXPECT_EQ(m_list.Lookup(kMac)->ipAddress(), QStringLiteral("10.0.0.9"))
        << "the reply replaces the record: it is not busy any more";
}

// Giving up (explicitly or by dropping the loan) does not wait for the worker, which is
// still inside its operation afterwards; its copy never reaches the list.
TEST_F(CameraLoanTest, GivenUpLoanReturnsTheRecordAsLentWithoutWaitingForTheWorker)
{
    for (const bool explicitly : {false, true}) {
        SCOPED_TRACE(explicitly ? "giveUp()" : "destructor");
        const int startedBefore = int(m_reads.started().size());
        const int resultBefore = m_list.Lookup(kMac)->result;
        {
            const std::unique_ptr<CameraLoan> loan =
                CameraLoan::start(m_list, kMac, heldOperation());
            ASSERT_NE(loan, nullptr);
            ASSERT_TRUE(m_reads.waitForStarted(startedBefore + 1));
            if (explicitly)
                loan->giveUp(base::result::CONFIG_ERROR);
        }
        EXPECT_EQ(m_reads.inside(), 1) << "the worker was not waited for";
        const CameraRecord* stored = m_list.Lookup(kMac);
        EXPECT_FALSE(stored->busy);
        EXPECT_EQ(stored->result, explicitly ? base::result::CONFIG_ERROR : resultBefore);

        m_reads.permit(1);
        ASSERT_TRUE(base::ThreadReaper::instance().joinAll(std::chrono::seconds(10)));
        EXPECT_NE(storedName(), QStringLiteral("Read by worker"));
    }
}
