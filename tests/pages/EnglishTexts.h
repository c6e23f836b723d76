#pragma once

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>

// The texts the page tests show: the English language file of the source tree.
namespace page_test {

inline QByteArray englishFile()
{
    QFile file(QStringLiteral(DATA_DIR "/Setup_EN.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

} // namespace page_test
