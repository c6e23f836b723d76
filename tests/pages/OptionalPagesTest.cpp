// The internet discovery and MSN pages with the real skin and the English language file,
// for what the lab tests do not reach: where Back leads from each page, and every label
// showing its whole text at scale 1 and 2. No camera is listed or contacted: the pages show
// empty boxes that the tests fill. Each page is saved under screenshots/pages/ for review.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "http/NativeCgi.h"
#include "pages/InternetDiscoveryPage.h"
#include "pages/MsnSettingPage.h"
#include "support/EnvironmentScope.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/CfkPicture.h"
#include "ui/MessageBoxPopupPresenter.h"
#include "ui/MessagePopup.h"
#include "ui/PageHost.h"
#include "ui/SkinResources.h"
#include "ui/ValidityMark.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using app::PageId;

// The room a field's text leaves at either end.
constexpr int kFieldPadding = 4;

// Qt's scale factor for the application made after it.
struct ScaleFactor
{
    explicit ScaleFactor(int factor) { qputenv("QT_SCALE_FACTOR", QByteArray::number(factor)); }
};

// The labels of a page whose text is shortened to fit, joined.
std::string shortenedLabels(const QWidget& page)
{
    QStringList shortened;
    int labels = 0;
    for (const ui::CfkPicture* picture : page.findChildren<ui::CfkPicture*>()) {
        if (!picture->isVisible() || picture->isButton())
            continue;
        ++labels;
        if (picture->shownText() != picture->look().style.text)
            shortened.append(picture->look().style.text);
    }
    EXPECT_GT(labels, 0) << "no label was shown";
    return shortened.join(QStringLiteral(", ")).toStdString();
}

class OptionalPagesTest : public ::testing::TestWithParam<int>
{
protected:
    OptionalPagesTest()
    {
        m_host.addPage(PageId::InternetDiscovery,
                       std::make_unique<pages::InternetDiscoveryPage>(m_skin, m_session));
        m_host.addPage(PageId::MsnSetting,
                       std::make_unique<pages::MsnSettingPage>(m_skin, m_session));
    }

    pages::InternetDiscoveryPage& discoveryPage()
    {
        return *static_cast<pages::InternetDiscoveryPage*>(m_host.page(PageId::InternetDiscovery));
    }
    pages::MsnSettingPage& msnPage()
    {
        return *static_cast<pages::MsnSettingPage*>(m_host.page(PageId::MsnSetting));
    }

    void saveScreenshot(QWidget& page, const char* name)
    {
        const QImage image = page.grab().toImage();
        EXPECT_EQ(image.size(), ui::PageFrame::kPageSize * GetParam()) << "not drawn at the scale";
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
        EXPECT_TRUE(image.save(QStringLiteral(SCREENSHOT_DIR "/pages/optional-pages-x%1-%2.png")
                                   .arg(GetParam())
                                   .arg(QLatin1String(name))));
    }

    testing_support::EnvironmentScope m_environment{"QT_SCALE_FACTOR"};
    ScaleFactor m_scale{GetParam()};
    int m_argc = 0;
    QApplication m_application{m_argc, nullptr};
    testing_support::SessionFixture m_fixture;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.addressProbe = testing_support::nothingAnswers})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    ui::PageHost m_host{m_session};
};

} // namespace

TEST_P(OptionalPagesTest, EveryLabelShowsItsWholeText)
{
    ASSERT_FALSE(m_skinLibrary.usesOwnModule()) << "the skin library was not found";
    m_session.controller().ShowPage(PageId::InternetDiscovery);
    // The longest name: its whole address shows.
    QTest::keyClicks(&discoveryPage().nameEdit(),
                     QStringLiteral("Front-Door-Camera-North-Wing-Two"));
    const QLineEdit& preview = discoveryPage().previewEdit();
    EXPECT_TRUE(preview.text().endsWith(QStringLiteral(".net")));
    EXPECT_LE(preview.fontMetrics().horizontalAdvance(preview.text()),
              preview.contentsRect().width() - 2 * kFieldPadding);
    EXPECT_EQ(shortenedLabels(discoveryPage()), "");
    saveScreenshot(discoveryPage(), "internet-discovery");

    m_session.controller().ShowPage(PageId::MsnSetting);
    pages::MsnSettingPage& msn = msnPage();
    QTest::keyClicks(&msn.accountEdit(), QStringLiteral("porch@example.com"));
    QTest::keyClicks(&msn.passwordEdit(), QStringLiteral("p0rch"));
    QTest::keyClicks(&msn.friendlyNameEdit(), QStringLiteral("Porch"));
    QTest::keyClicks(&msn.buddyEdit(1), QStringLiteral("owner@example.com.au"));
    QTest::keyClicks(&msn.buddyEdit(2), QStringLiteral("night@example.de"));
    EXPECT_TRUE(msn.buddyMark(1).isValidShown());
    EXPECT_FALSE(msn.buddyMark(2).isValidShown());
    EXPECT_EQ(shortenedLabels(msn), "");
    saveScreenshot(msn, "msn-setting");
}

// A popup over the MSN page, as its account check shows one, is a card placed clear of the
// page's boxes: the user still sees what he typed. Saved over the page for review.
TEST_P(OptionalPagesTest, APopupOverTheMsnPageLeavesItsBoxesInSight)
{
    m_session.controller().ShowPage(PageId::MsnSetting);
    pages::MsnSettingPage& msn = msnPage();
    msn.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&msn));
    QTest::keyClicks(&msn.accountEdit(), QStringLiteral("porch@"));
    msn.accountEdit().setFocus();

    QRect popupPlace;
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<ui::MessagePopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        popupPlace = popup->frameGeometry();
        QImage composed = msn.grab().toImage();
        QPainter painter(&composed);
        painter.drawPixmap(popupPlace.topLeft() - msn.frameGeometry().topLeft(), popup->grab());
        painter.end();
        composed.save(QStringLiteral(SCREENSHOT_DIR "/pages/optional-pages-x%1-msn-popup.png")
                          .arg(GetParam()));
        popup->okButton().click();
    });
    ui::MessageBoxPopupPresenter().showWarning(QStringLiteral("LumerisWizard"),
                                               QStringLiteral("The MSN account is not valid."));
    ASSERT_FALSE(popupPlace.isEmpty());
    const auto onScreen = [](const QWidget& box) {
        return QRect(box.mapToGlobal(QPoint()), box.size());
    };
    EXPECT_FALSE(popupPlace.intersects(onScreen(msn.accountEdit())));
    // At twice the scale the page fills the test's small screen: only the focused box is sure
    // to stay in sight.
    if (GetParam() != 1)
        return;
    for (const QLineEdit* box : msn.findChildren<const QLineEdit*>()) {
        if (!box->isVisible())
            continue;
        EXPECT_FALSE(popupPlace.intersects(onScreen(*box))) << box->y();
    }
}

// Back from the MSN page leads to the discovery page, which keeps what the user typed;
// Back from there leads to the search page, which is asked to search. Both pages are
// offered again.
TEST_P(OptionalPagesTest, BackLeadsToThePageThatShowedEachPage)
{
    int searches = 0;
    QObject::connect(&m_session.finishPages(), &app::FinishPagesFlow::searchRequested,
                     [&] { ++searches; });
    m_session.controller().ShowPage(PageId::InternetDiscovery);
    QTest::keyClicks(&discoveryPage().nameEdit(), QStringLiteral("Front-Door"));
    m_session.optionalPages().setBackPage(PageId::MsnSetting, PageId::InternetDiscovery);
    m_session.controller().ShowPage(PageId::MsnSetting);

    msnPage().backButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_host.currentPage(), PageId::InternetDiscovery);
    EXPECT_EQ(discoveryPage().nameEdit().text(), QStringLiteral("Front-Door"));
    EXPECT_EQ(searches, 0);

    discoveryPage().backButton().click();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_session.controller().currentPage(), PageId::Search);
    EXPECT_EQ(searches, 1);
    EXPECT_EQ(m_session.controller().OptionalPages(),
              http::kOptionalPageDiscovery | http::kOptionalPageMsn);
}

INSTANTIATE_TEST_SUITE_P(Scales, OptionalPagesTest, ::testing::Values(1, 2));
