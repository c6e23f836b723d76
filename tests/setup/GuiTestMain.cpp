// Runs the tests inside a QGuiApplication (the gallery draws text), offscreen unless told
// otherwise, so that listing the tests at build time needs no display.
#include <gtest/gtest.h>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
