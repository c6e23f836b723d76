/*
 * Checks binding the resource library from a folder: a folder holding it yields 1, a non-null
 * bitmap loader and not the program's own module; an empty folder yields 0, the own module and a
 * null loader.
 */
#include "app/startup/ResourceLibrary.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

TEST(ResourceLibrary, BindsTheLibraryOfTheProgramFolder)
{
    app::ResourceLibrary library;
    EXPECT_EQ(library.bind(QStringLiteral(TEST_RESOURCE_LIBRARY_FOLDER)), 1);
    EXPECT_FALSE(library.usesOwnModule());
    ASSERT_NE(library.bitmapLoader(), nullptr);
    EXPECT_EQ(library.bitmapLoader()(nullptr, 10021), 1);
    EXPECT_EQ(library.bitmapLoader()(nullptr, 4), 0);
}

TEST(ResourceLibrary, MissingLibraryLeavesTheProgramsOwnModuleAndNoLoader)
{
    QTemporaryDir emptyFolder;
    app::ResourceLibrary library;
    EXPECT_EQ(library.bind(emptyFolder.path() + u'/'), 0);
    EXPECT_TRUE(library.usesOwnModule());
    EXPECT_EQ(library.bitmapLoader(), nullptr);
}
