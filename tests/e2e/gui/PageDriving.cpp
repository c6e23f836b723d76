#include "PageDriving.h"

#include "app/ResourceLibrary.h"
#include "platform/SettingsStore.h"
#include "support/TestSettingsScope.h"
#include "ui/PageHost.h"
#include "ui/SkinnedWindow.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace gui_e2e {

const app::ResourceLibrary& skinLibrary()
{
    static app::ResourceLibrary library;
    static const int bound = library.bind(QStringLiteral(SKIN_LIBRARY_DIR));
    Q_UNUSED(bound);
    return library;
}

void click(QWidget& control)
{
    ASSERT_TRUE(control.isVisible() && control.isEnabled())
        << control.metaObject()->className() << " cannot be clicked";
    QTest::mouseClick(&control, Qt::LeftButton);
}

StepPictures::StepPictures(const char* folder)
    : m_folder(QStringLiteral(SCREENSHOT_DIR "/") + QString::fromLatin1(folder))
{
    QDir().mkpath(m_folder);
}

void StepPictures::save(const QPixmap& picture, const char* step, const char* page)
{
    const QString test =
        QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    const QString path = QStringLiteral("%1/%2-%3-%4-%5.png")
                             .arg(m_folder, test)
                             .arg(++m_taken, 2, 10, QChar(u'0'))
                             .arg(QString::fromLatin1(step), QString::fromLatin1(page));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

void expectInFront(ui::PageHost& host, app::PageId expected, const char* page, const char* step,
                   StepPictures& pictures)
{
    ASSERT_EQ(host.currentPage(), expected) << "expected " << page << " at " << step;
    ui::SkinnedWindow& shown = *host.page(expected);
    EXPECT_TRUE(shown.isVisible()) << page;
    pictures.save(shown.grab(), step, page);
}

QString recorderFolder()
{
    static const QTemporaryDir folder;
    return folder.path();
}

void installRecorder()
{
    const QString key = QStringLiteral("Software\\Talvenor\\Vidarium");
    platform::SettingsStore settings;
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"DefaultPath",
                                     recorderFolder()));
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"ExeFile",
                                     kRecorderProgram));
    testing_support::writeFile(QDir(recorderFolder()).filePath(kRecorderProgram), "stand-in");
}

} // namespace gui_e2e
