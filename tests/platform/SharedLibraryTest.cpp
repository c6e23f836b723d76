/*
 * Checks that a library found by its platform file name in the test resource folder loads and
 * resolves exports by name, and that a missing file or an unknown export gives null.
 */
#include "platform/SharedLibrary.h"

#include <gtest/gtest.h>

using platform::SharedLibrary;

TEST(SharedLibrary, LoadsByFileNameAndResolvesByName)
{
    const QString path = QStringLiteral(TEST_RESOURCE_LIBRARY_FOLDER) +
                         platform::sharedLibraryFileName(QStringLiteral("Setup"));
    // load gives null on failure, so the assertion stops the test before resolve is called through
    // a null pointer.
    auto library = SharedLibrary::load(path);
    ASSERT_NE(library, nullptr) << path.toStdString();

    using Loader = int (*)(void*, unsigned int);
    const auto loader = reinterpret_cast<Loader>(library->resolve("Res_LoadBitmap"));
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader(nullptr, 10021), 1);
    EXPECT_EQ(loader(nullptr, 1), 0);
    EXPECT_EQ(library->resolve("NoSuchExport"), nullptr);
}

TEST(SharedLibrary, MissingLibraryGivesNothing)
{
    EXPECT_EQ(SharedLibrary::load(QStringLiteral("/nonexistent/libSetup.so")), nullptr);
}
