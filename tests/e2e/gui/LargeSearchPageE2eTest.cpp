// The search page as a user drives it against a large fleet that one camsim process runs:
// after Search, once the list has stopped growing, the rows the user sees hold every MAC of
// the fleet exactly once and no other. Runs offscreen in the PC namespace of a lab that
// run-e2e builds with a generated fleet (adapter pc0 10.9.0.10/16 on "lan"); the fleet file
// is $CAMSIM_FLEET.
#include "app/models/CameraListModel.h"
#include "app/session/WizardSession.h"
#include "PageDriving.h"
#include "pages/SearchPage.h"
#include "support/CamsimOutput.h"
#include "support/QStringPrinter.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/CMyListCtrl.h"
#include "ui/SkinResources.h"

#include <gtest/gtest.h>
#include <iostream>
#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QSet>
#include <QTest>

namespace {


// The list counts as complete once no row has come for this long; the bound ends a list
// that keeps changing.
constexpr qint64 kSettledMs = 5000;
constexpr int kListedWithinMs = 30000;

// How often each MAC appears among the rows the user sees.
QMap<QString, int> listedMacs(const ui::CMyListCtrl& list)
{
    QMap<QString, int> listed;
    const QAbstractItemModel& rows = *list.model();
    for (int row = 0; row < rows.rowCount(); ++row)
        ++listed[rows.index(row, 0).data(app::CameraListModel::MacRole).toString().toUpper()];
    return listed;
}

struct ListGrowth
{
    bool settled = false;
    qint64 lastChangeMs = 0; // after the click on Search
};

// Waits until the list's row count has not changed for kSettledMs, at most kListedWithinMs;
// a change's time is read from sinceClick (started at the click on Search).
ListGrowth waitUntilSettled(const ui::CMyListCtrl& list, const QElapsedTimer& sinceClick)
{
    int rows = -1;
    qint64 lastChange = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            if (list.model()->rowCount() != rows) {
                rows = list.model()->rowCount();
                lastChange = sinceClick.elapsed();
            }
            return sinceClick.elapsed() - lastChange >= kSettledMs;
        },
        kListedWithinMs);
    return {.settled = settled, .lastChangeMs = lastChange};
}

class LargeSearchPageE2eTest : public ::testing::Test
{
protected:
    ~LargeSearchPageE2eTest() override { m_session.shutdown(std::chrono::seconds(5)); }

    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    app::WizardSession m_session{m_fixture.sessionSetup({.pcAdapters = true})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
};

} // namespace

TEST_F(LargeSearchPageE2eTest, SearchListsEveryCameraOfTheFleetExactlyOnce)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    const QStringList fleet = testing_support::camsimFleetMacs();
    ASSERT_FALSE(fleet.isEmpty());
    pages::SearchPage page(m_skin, m_session);
    page.show();
    ui::CMyListCtrl& list = page.cameraList();

    QElapsedTimer sinceClick;
    sinceClick.start();
    gui_e2e::click(page.searchButton());
    const ListGrowth growth = waitUntilSettled(list, sinceClick);
    const QMap<QString, int> listed = listedMacs(list);
    std::cout << "search page: " << list.model()->rowCount() << " rows for " << fleet.size()
              << " cameras, the last change seen " << growth.lastChangeMs << " ms after Search"
              << std::endl;
    EXPECT_TRUE(growth.settled) << "the list still changed " << kListedWithinMs << " ms on";

    QStringList missing;
    for (const QString& mac : fleet) {
        if (!listed.contains(mac))
            missing << mac;
    }
    QStringList twice;
    QStringList strangers;
    const QSet<QString> known(fleet.cbegin(), fleet.cend());
    for (auto row = listed.cbegin(); row != listed.cend(); ++row) {
        if (row.value() > 1)
            twice << row.key();
        if (!known.contains(row.key()))
            strangers << row.key();
    }
    EXPECT_EQ(missing.size(), 0) << "not listed: " << missing.join(u' ').toStdString();
    EXPECT_EQ(twice, QStringList()) << "listed more than once";
    EXPECT_EQ(strangers, QStringList()) << "not in the fleet";
    EXPECT_EQ(list.model()->rowCount(), fleet.size());
    EXPECT_TRUE(page.searchButton().isEnabled());
    EXPECT_TRUE(m_fixture.popups.shown.isEmpty())
        << m_fixture.popups.shown.join(u'\n').toStdString();
}
