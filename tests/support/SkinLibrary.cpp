/*
 * Binds the library to the skin directory, fails the test unless bind reports 1, and returns the
 * same library.
 */
#include "support/SkinLibrary.h"

#include <gtest/gtest.h>
#include <QString>

namespace testing_support {

const app::ResourceLibrary& bindSkinLibrary(app::ResourceLibrary& library)
{
    EXPECT_EQ(library.bind(QStringLiteral(SKIN_LIBRARY_DIR)), 1)
        << "the skin library was not found in " SKIN_LIBRARY_DIR;
    return library;
}

} // namespace testing_support
