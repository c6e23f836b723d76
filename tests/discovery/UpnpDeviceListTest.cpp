/*
 * Unit tests for the UPnP device list and for the UPnP search that uses no network. The local
 * device() helper builds a device report. Each report goes through deviceAdded(). The tests then
 * check the list through count() and at(), and check the exact log text through a LogCapture.
 * Covered: brand filtering, replacement by UDN, the stopped state, clear(), concurrent reports
 * from a second thread, and how the search behaves with no brands or no devices.
 */
#include "discovery/UpnpDeviceList.h"

#include "base/AppIdentity.h"
#include "camera/CameraRecord.h"
#include "discovery/CUPnPSearch.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <thread>

using discovery::CameraRecord;
using discovery::CUPnPSearch;
using discovery::UpnpDeviceInfo;
using discovery::UpnpDeviceList;

namespace {

// Only udn, manufacturer and friendly name are set; the name has a default so tests that only
// check filtering need not pass one.
UpnpDeviceInfo device(const char* udn, const char* manufacturer, const char* name = "cam")
{
    UpnpDeviceInfo d;
    d.udn = QString::fromLatin1(udn);
    d.manufacturer = QString::fromLatin1(manufacturer);
    d.friendlyName = QString::fromLatin1(name);
    return d;
}

TEST(UpnpDeviceListTest, ManufacturerMustContainABrandName)
{
    // Each case pairs a manufacturer with whether the list accepts it. Matching ignores case and
    // allows extra words around the brand, as the upper-case entry with a suffix shows, but a
    // shortened brand is refused.
    const std::pair<const char*, bool> cases[] = {
        {"Talvenor", true},
        {"TALVENOR Security Ltd.", true},
        {"", true}, // stands for the company name, which is a brand
        {"Othermaker", false},
        {"Talv", false},
    };
    for (const auto& [manufacturer, accepted] : cases) {
        testing_support::LogCapture log;
        UpnpDeviceList list;
        // The brands include an empty entry next to the real one; with this list the
        // empty-manufacturer case is expected to be accepted.
        list.setBrands({QStringLiteral("talvenor"), QStringLiteral("")});
        list.deviceAdded(device("uuid:a-001A2B3C4D01", manufacturer));
        EXPECT_EQ(list.count(), accepted ? 1 : 0) << manufacturer;
        // An empty manufacturer is logged and stored as base::kCompanyName, so the expected text
        // substitutes it; any other manufacturer appears as given.
        const QString shown = *manufacturer ? QString::fromLatin1(manufacturer) : base::kCompanyName;
        // The found-manufacturer line is written for every report, including ones the filter then
        // refuses.
        EXPECT_EQ(log.lines().value(0),
                  QStringLiteral("UPnP Search find manufacture %1.\r\n").arg(shown));
        if (accepted) {
            EXPECT_EQ(list.at(0)->manufacturer, shown);
        }
    }
}

// A report with a known UDN replaces that entry in its slot; a new UDN appends. at() returns an
// optional that is empty outside 0..count()-1 at both ends.
TEST(UpnpDeviceListTest, SameUdnReplacesOtherUdnAppends)
{
    testing_support::LogCapture log;
    UpnpDeviceList list;
    list.setBrands({QStringLiteral("Talvenor")});
    list.deviceAdded(device("uuid:x-001A2B3C4D01", "Talvenor", "first"));
    list.deviceAdded(device("uuid:x-001A2B3C4D02", "Talvenor", "other"));
    list.deviceAdded(device("uuid:x-001A2B3C4D01", "Talvenor", "again"));
    // Asserted so the dereferences of at() below never run on a shorter list.
    ASSERT_EQ(list.count(), 2);
    // The replaced entry stays at index 0 rather than moving to the end.
    EXPECT_EQ(list.at(0)->friendlyName, QStringLiteral("again"));
    EXPECT_EQ(list.at(1)->friendlyName, QStringLiteral("other"));
    EXPECT_FALSE(list.at(2).has_value());
    EXPECT_FALSE(list.at(-1).has_value());
    // Only lines with the log prefix are compared, which leaves out the manufacturer lines. A
    // repeated UDN logs a different message from a new one.
    EXPECT_EQ(
        log.linesStartingWith(QStringLiteral("Lumeris::")),
        (QStringList{
            QStringLiteral("Lumeris::Add camera uuid:x-001A2B3C4D01 to list from UPnP search.\r\n"),
            QStringLiteral("Lumeris::Add camera uuid:x-001A2B3C4D02 to list from UPnP search.\r\n"),
            QStringLiteral("Lumeris::Camera uuid:x-001A2B3C4D01 had been added to list "
                           "from UPnP search.\r\n")}));
}

TEST(UpnpDeviceListTest, StoppedListKeepsWhatItHasAndClearEmptiesIt)
{
    UpnpDeviceList list;
    list.setBrands({QStringLiteral("Talvenor")});
    list.deviceAdded(device("uuid:x-001A2B3C4D01", "Talvenor", "kept"));
    // While stopped, reports are dropped whether their UDN is new or already listed.
    list.setStopped(true);
    list.deviceAdded(device("uuid:x-001A2B3C4D02", "Talvenor"));
    list.deviceAdded(device("uuid:x-001A2B3C4D01", "Talvenor", "ignored"));
    EXPECT_TRUE(list.stopped());
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0)->friendlyName, QStringLiteral("kept"));
    // clear() works while the list is still stopped; stopped is switched back off only afterwards.
    list.clear();
    EXPECT_EQ(list.count(), 0);

    // After a clear a known UDN is new again, and a repeat of it replaces the new entry.
    list.setStopped(false);
    // Order after the clear follows the new reports, so UDN 02 now sits before UDN 01.
    list.deviceAdded(device("uuid:x-001A2B3C4D02", "Talvenor", "second"));
    list.deviceAdded(device("uuid:x-001A2B3C4D01", "Talvenor", "back"));
    list.deviceAdded(device("uuid:x-001A2B3C4D01", "Talvenor", "back again"));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(0)->friendlyName, QStringLiteral("second"));
    EXPECT_EQ(list.at(1)->friendlyName, QStringLiteral("back again"));
}

// One thread reports while the main thread reads count() and at(), which exercises the list's
// locking.
TEST(UpnpDeviceListTest, ReportsFromAnotherThreadAreNotLost)
{
    UpnpDeviceList list;
    list.setBrands({QStringLiteral("Talvenor")});
    std::thread reporter([&list] {
        for (int i = 0; i < 500; ++i) {
            // i % 50 padded to 12 digits gives 50 distinct UDNs, each reported 10 times; for
            // example, i = 57 gives "uuid:x-000000000007".
            const QByteArray udn = "uuid:x-" + QByteArray::number(i % 50).rightJustified(12, '0');
            list.deviceAdded(device(udn.constData(), "Talvenor"));
        }
    });
    int largest = 0;
    // The loop ends only once the list has reached 50 entries. On the first pass largest - 1 is
    // -1, which at() treats as out of range.
    while (largest < 50) {
        largest = std::max(largest, list.count());
        (void)list.at(largest - 1);
    }
    reporter.join();
    // After the join there are exactly 50 entries: repeats replaced their entries and added no
    // duplicates.
    EXPECT_EQ(list.count(), 50);
}

// The search without network activity: no brand names, no start.
TEST(CUPnPSearchTest, WithoutBrandNamesNothingStarts)
{
    CUPnPSearch search;
    // With no brands set, startSearch() returns 0, reports finished and leaves the list empty, so
    // getCamera(0) gives -1.
    EXPECT_EQ(search.startSearch(), 0);
    EXPECT_TRUE(search.isFinished());
    EXPECT_EQ(search.count(), 0);
    CameraRecord record;
    EXPECT_EQ(search.getCamera(0, record), -1);
    EXPECT_TRUE(search.setDeviceType(QStringLiteral("urn:schemas-upnp-org:device:Basic:1")));
}

TEST(CUPnPSearchTest, QueryWaitsForItsTimeLimitEvenWithNoDevices)
{
    testing_support::LogCapture log;
    CUPnPSearch search;
    search.setBrands({QStringLiteral("Talvenor")});
    // Setting brands alone makes the search report not finished.
    EXPECT_FALSE(search.isFinished()); // a list, but no search ran
    CameraRecord record;
    record.currentIpAddress = QStringLiteral("10.1.1.1");

    search.setTimeLimit(30000);
    // The query fails with -1 when nothing matches within the 30 s limit, and it resets the passed
    // record, so the IP set above is gone.
    EXPECT_EQ(search.query(QStringLiteral("00:1A:2B:3C:4D:01"), record), -1);
    EXPECT_EQ(record, CameraRecord()); // cleared
    search.setTimeLimit(999);          // 0 whole seconds: used up at once
    // With a whole-second limit of 0, the query returns -2 and logs a timeout instead of the
    // not-found line.
    EXPECT_EQ(search.query(QStringLiteral("00:1A:2B:3C:4D:01"), record), -2);
    // Each query logs the current count first, then its outcome.
    EXPECT_EQ(log.lines(),
              (QStringList{QStringLiteral("Lumeris::UPnP Count 0.\r\n"),
                           QStringLiteral("Lumeris::QueryDeviceInfoByValue don't find camera "
                                          "00:1A:2B:3C:4D:01.\r\n"),
                           QStringLiteral("Lumeris::UPnP Count 0.\r\n"),
                           QStringLiteral("Lumeris::QueryDeviceInfoByValue timeout.\r\n")}));
}

} // namespace
