/*
 * Tests reading brand names from Brand.ini in a program folder. Numbered keys are read from 1 up
 * to the first missing or empty one, and section and key names match regardless of case. Names are
 * cut to at most 255 UTF-8 bytes at a whole character, and a missing file gives an empty list.
 */
#include "app/startup/BrandList.h"

#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace {

// The temporary folder is removed only when this function returns, after the list has been loaded.
QList<QByteArray> brandsFrom(const QByteArray& brandIni)
{
    QTemporaryDir folder;
    testing_support::writeFile(folder.filePath(QStringLiteral("Brand.ini")), brandIni);
    return app::loadBrandList(folder.path() + u'/');
}

} // namespace

TEST(BrandList, ReadsNumberedNamesUpToTheFirstGap)
{
    EXPECT_EQ(brandsFrom("[SearchBrand]\nBrand1=Talvenor\nBrand3=Other\n"),
              QList<QByteArray>{"Talvenor"});
    EXPECT_EQ(brandsFrom("[searchbrand]\nbrand2=B\nBRAND1=A\nBrand3=C\nBrand4=\nBrand5=E\n"),
              (QList<QByteArray>{"A", "B", "C"}));
    // With no Brand1 the list is empty, even though Brand2 exists.
    EXPECT_TRUE(brandsFrom("[SearchBrand]\nBrand2=B\n").isEmpty());
}

TEST(BrandList, NamesAreUtf8OfAtMost255Bytes)
{
    // 200 two-byte characters: cut to 127 whole characters (254 bytes).
    const QString longName(200, QChar(0x00E9));
    // The file is written as UTF-16LE with a byte order mark; 128 two-byte characters would take
    // 256 bytes, so the name stops at 127 (254 bytes).
    const QList<QByteArray> brands = brandsFrom(testing_support::utf16LeWithBom(
        QStringLiteral("[SearchBrand]\r\nBrand1=") + longName + QStringLiteral("\r\n")));
    ASSERT_EQ(brands.size(), 1);
    EXPECT_EQ(brands[0], QString(127, QChar(0x00E9)).toUtf8());
}

TEST(BrandList, MissingFileGivesNoBrands)
{
    QTemporaryDir folder;
    EXPECT_TRUE(app::loadBrandList(folder.path() + u'/').isEmpty());
}
