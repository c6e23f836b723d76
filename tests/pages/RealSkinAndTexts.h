#pragma once

#include "app/ResourceLibrary.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>

// What the page tests draw with: the English language file of the source tree and the
// skin library built beside the programs.
namespace page_test {

inline QByteArray englishFile()
{
    QFile file(QStringLiteral(DATA_DIR "/Setup_EN.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Binds the skin library, before the skin reads from it.
inline const app::ResourceLibrary& boundSkinLibrary(app::ResourceLibrary& library)
{
    EXPECT_EQ(library.bind(QStringLiteral(SKIN_LIBRARY_DIR)), 1);
    return library;
}

} // namespace page_test
