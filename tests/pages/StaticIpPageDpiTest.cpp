// The static IP page on a 120-dpi screen takes its address fields' places from the
// language file's section for such screens, each time it is shown. The offscreen screen
// is given that resolution through its configuration file; Qt's own scaling is rounded
// down to 1 so that the screen reports 120 dpi as a desktop without scaling does.
#include "app/session/WizardSession.h"
#include "app/startup/ResourceLibrary.h"
#include "pages/StaticIpPage.h"
#include "support/SessionFixture.h"
#include "support/SkinLibrary.h"
#include "ui/AddressField.h"
#include "ui/SkinResources.h"
#include "ui/StyleLookup.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// An offscreen screen of the given logical resolution, described in a file in folder.
QByteArray offscreenPlatform(const QTemporaryDir& folder, int dpi)
{
    const QString path = folder.filePath(QStringLiteral("screen.json"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral(R"({"screens": [{"name": "Screen", "x": 0, "y": 0, "width": 1280,
        "height": 1024, "logicalDpi": %1, "logicalBaseDpi": 96, "dpr": 1}]})")
                   .arg(dpi)
                   .toUtf8());
    return QByteArrayLiteral("offscreen:configfile=") + path.toUtf8();
}

// Whole scale factors only while the test's application lives (set before it starts).
class WholeScaleFactors final
{
public:
    WholeScaleFactors()
    {
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    }
    ~WholeScaleFactors()
    {
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    }
};

class StaticIpPageDpiTest : public ::testing::Test
{
protected:
    QTemporaryDir m_folder;
    WholeScaleFactors m_wholeScaleFactors;
    QByteArray m_program = QByteArrayLiteral("pages_tests");
    QByteArray m_platformOption = QByteArrayLiteral("-platform");
    QByteArray m_platform = offscreenPlatform(m_folder, 120);
    char* m_argv[3] = {m_program.data(), m_platformOption.data(), m_platform.data()};
    int m_argc = 3;
    QApplication m_application{m_argc, m_argv};
    testing_support::SessionFixture m_fixture;
    app::WizardSession m_session{
        m_fixture.sessionSetup({.addressProbe = testing_support::nothingAnswers})};
    app::ResourceLibrary m_skinLibrary;
    ui::SkinResources m_skin{testing_support::bindSkinLibrary(m_skinLibrary)};
    pages::StaticIpPage m_page{m_skin, m_session};
};

} // namespace

TEST_F(StaticIpPageDpiTest, FieldsTakeTheirPlacesFromTheBigDpiSectionEachShowing)
{
    ASSERT_EQ(ui::screenResolutionClass(*QGuiApplication::primaryScreen()), 120);
    const QString languageFile = QStringLiteral(DATA_DIR "/Setup_EN.ini");
    const auto place = [&](const QString& section, const char* key) {
        return ui::lookupStyle(section, QString::fromLatin1(key), QString(), languageFile).rect;
    };
    using Field = pages::StaticIpPage::Field;
    const std::pair<Field, const char*> fields[] = {{Field::Ip, "ObjIP"},
                                                    {Field::Mask, "ObjSubnet"},
                                                    {Field::Gateway, "ObjGateway"},
                                                    {Field::Dns1, "ObjDNS1"},
                                                    {Field::Dns2, "ObjDNS2"}};
    for (int showing = 1; showing <= 2; ++showing) {
        m_page.show();
        for (const auto& [field, key] : fields) {
            const QRect bigDpiPlace = place(QStringLiteral("STATICIPPageBigDpi.Style"), key);
            EXPECT_FALSE(bigDpiPlace.isEmpty()) << key;
            EXPECT_NE(bigDpiPlace, place(QStringLiteral("STATICIPPage.Style"), key)) << key;
            EXPECT_EQ(m_page.field(field).geometry(), bigDpiPlace) << key << " showing " << showing;
        }
        const QString path = QStringLiteral(SCREENSHOT_DIR "/pages/%1-%2-staticip.png")
                                 .arg(QStringLiteral("FieldsAt120Dpi"))
                                 .arg(showing);
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR "/pages"));
        EXPECT_TRUE(m_page.grab().save(path));
        m_page.hide();
    }
}
