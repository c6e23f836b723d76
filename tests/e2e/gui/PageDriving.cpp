#include "PageDriving.h"

#include "app/ResourceLibrary.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>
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

void installRecorder()
{
    const QString key = QStringLiteral("Software\\Talvenor\\Vidarium");
    platform::SettingsStore settings;
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"DefaultPath",
                                     kRecorderFolder));
    ASSERT_TRUE(settings.writeString(platform::SettingsRoot::LocalMachine, key, u"ExeFile",
                                     kRecorderProgram));
}

} // namespace gui_e2e
