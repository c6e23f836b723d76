/*
 * Checks how batch::readCameraSettingsBytes and batch::loadCameraSettingsFile turn a camera
 * settings file into rows indexed by column. Each case builds file bytes in memory as UTF-16LE
 * with a byte order mark (via utf16leWithBom), as Latin-1, or as UTF-8 with a byte order mark. It
 * then compares the result's code, rows and headerColumns against rows built with rowOf or
 * expectedTwoCameras. The cases fix which characters split fields in each encoding, how line ends
 * and blank lines count, how header names bind to columns, the 256-position limit, input without
 * any line, and the errors reported when loading from disk. twoCameras and expectedTwoCameras must
 * follow the same value pattern, because one writes the file and the other predicts its rows.
 */
#include "batch/CameraSettingsReader.h"

#include "BatchSamples.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using batch::CameraSettingsReadCode;
using batch::CameraSettingsReadResult;
using batch::CameraSettingsRow;
using batch_test::headerLine;
using batch_test::utf16leWithBom;
namespace column = batch::column;

namespace {

// Builds the row a reader should return when only the listed columns hold values; every other
// column stays a default, empty QString. Each int is used directly as the row index, so it must be
// a valid column number.
CameraSettingsRow rowOf(std::initializer_list<std::pair<int, const char*>> values)
{
    CameraSettingsRow row;
    for (const auto& [column, value] : values)
        row[static_cast<std::size_t>(column)] = QString::fromUtf8(value);
    return row;
}

// Two cameras with every column of the header, values separated by separator.
QString twoCameras(QChar separator, const QString& lineEnd = QStringLiteral("\r\n"))
{
    // The first camera fills every column with "a<i>". The second leaves columns 0, 3, 6 and so on
    // empty, so empty fields between two separators are read too (column 0 empty, column 1 "b1").
    QStringList first;
    QStringList second;
    for (int i = 0; i < batch::kCameraSettingsColumnCount; ++i) {
        first << QStringLiteral("a%1").arg(i);
        second << (i % 3 == 0 ? QString() : QStringLiteral("b%1").arg(i));
    }
    // Every line, the last one included, is followed by lineEnd, so this helper never produces an
    // unterminated final line.
    return headerLine(separator) + lineEnd + first.join(separator) + lineEnd +
           second.join(separator) + lineEnd;
}

// Must mirror twoCameras: the second row leaves out exactly the columns where i % 3 == 0, matching
// the empty fields written there.
QList<CameraSettingsRow> expectedTwoCameras()
{
    CameraSettingsRow first;
    CameraSettingsRow second;
    for (int i = 0; i < batch::kCameraSettingsColumnCount; ++i) {
        first[static_cast<std::size_t>(i)] = QStringLiteral("a%1").arg(i);
        if (i % 3 != 0)
            second[static_cast<std::size_t>(i)] = QStringLiteral("b%1").arg(i);
    }
    return {first, second};
}

// The same two cameras arrive three ways, and all three must give identical rows. The UTF-16 file
// separates with tabs, while the Latin-1 and UTF-8 files separate with commas.
TEST(CameraSettingsReaderTest, Utf16WithTabsAndEightBitWithCommasGiveTheSameRows)
{
    const CameraSettingsReadResult unicode =
        batch::readCameraSettingsBytes(utf16leWithBom(twoCameras(u'\t')));
    const CameraSettingsReadResult eightBit =
        batch::readCameraSettingsBytes(twoCameras(u',').toLatin1());
    // The three leading bytes are the UTF-8 byte order mark; unless the reader drops them, the
    // first header name would not match and column 0 would stay unbound. Only the rows of this
    // read are checked, not its code.
    const CameraSettingsReadResult utf8Bom =
        batch::readCameraSettingsBytes("\xEF\xBB\xBF" + twoCameras(u',').toUtf8());

    EXPECT_EQ(unicode.code, CameraSettingsReadCode::Ok);
    EXPECT_EQ(unicode.rows, expectedTwoCameras());
    EXPECT_EQ(eightBit.code, CameraSettingsReadCode::Ok);
    EXPECT_EQ(eightBit.rows, expectedTwoCameras());
    EXPECT_EQ(utf8Bom.rows, expectedTwoCameras());
}

// In an eight-bit file a tab does not split fields, so each line is a single field. The header's
// single field matches no column name, so nothing binds. The read still succeeds with two rows,
// both entirely empty.
TEST(CameraSettingsReaderTest, EightBitFileWithTabsBindsNoColumn)
{
    const CameraSettingsReadResult read =
        batch::readCameraSettingsBytes(twoCameras(u'\t').toLatin1());

    EXPECT_EQ(read.code, CameraSettingsReadCode::Ok);
    EXPECT_EQ(read.rows, QList<CameraSettingsRow>(2));
    EXPECT_TRUE(read.headerColumns.isEmpty());
}

TEST(CameraSettingsReaderTest, UnicodeCommasSplitValuesAsTabsDo)
{
    // In a UTF-16 file a comma splits just like a tab, so this header has three fields (MAC,
    // Display Text, IP) and the data line has three values.
    const QString text = QStringLiteral("MAC\tDisplay Text,IP\r\nm1\tLobby,10.0.0.1\r\n");

    const CameraSettingsReadResult read = batch::readCameraSettingsBytes(utf16leWithBom(text));

    EXPECT_EQ(read.rows, QList<CameraSettingsRow>({rowOf({{column::Mac, "m1"},
                                                          {column::DisplayText, "Lobby"},
                                                          {column::Ip, "10.0.0.1"}})}));
}

// name labels the test instance and its failure output; text is the file as ASCII with comma
// separators.
struct LineEndCase
{
    const char* name;
    const char* text;
};

// gtest calls this to print the parameter in failure messages, showing only the case name.
void PrintTo(const LineEndCase& c, std::ostream* out)
{
    *out << c.name;
}

class CameraSettingsLineEndTest : public testing::TestWithParam<LineEndCase>
{
};

// Every way a file can end its lines keeps every row, the last one included.
TEST_P(CameraSettingsLineEndTest, KeepsEveryRow)
{
    const QString text = QString::fromUtf8(GetParam().text);
    const QList<CameraSettingsRow> expected = {
        rowOf({{column::Mac, "m1"}, {column::Ip, "10.0.0.1"}}),
        rowOf({{column::Mac, "m2"}, {column::Ip, "10.0.0.2"}})};

    // The same lines are read once as an eight-bit comma file and once as a UTF-16 file with tabs,
    // where both must keep both rows. replace works in place, so it runs on a copy of the const
    // text.
    EXPECT_EQ(batch::readCameraSettingsBytes(text.toLatin1()).rows, expected);
    EXPECT_EQ(
        batch::readCameraSettingsBytes(utf16leWithBom(QString(text).replace(u',', u'\t'))).rows,
        expected);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, CameraSettingsLineEndTest,
    testing::Values(LineEndCase{"CrLf", "MAC,IP\r\nm1,10.0.0.1\r\nm2,10.0.0.2\r\n"},
                    LineEndCase{"LfOnly", "MAC,IP\nm1,10.0.0.1\nm2,10.0.0.2\n"},
                    LineEndCase{"CrLfLastLineUnterminated", "MAC,IP\r\nm1,10.0.0.1\r\nm2,10.0.0.2"},
                    LineEndCase{"LfLastLineUnterminated", "MAC,IP\nm1,10.0.0.1\nm2,10.0.0.2"},
                    LineEndCase{"Mixed", "MAC,IP\nm1,10.0.0.1\r\nm2,10.0.0.2\r"}),
    [](const auto& info) { return std::string(info.param.name); });

// Blank lines are not skipped; each becomes a row with no values. The final CRLF after the second
// blank line ends that line and adds no fourth row.
TEST(CameraSettingsReaderTest, EmptyLinesAreRowsWithoutValues)
{
    const CameraSettingsReadResult read =
        batch::readCameraSettingsBytes("MAC,IP\r\n\r\nm1,10.0.0.1\r\n\r\n");

    EXPECT_EQ(read.rows,
              QList<CameraSettingsRow>({CameraSettingsRow{},
                                        rowOf({{column::Mac, "m1"}, {column::Ip, "10.0.0.1"}}),
                                        CameraSettingsRow{}}));
}

TEST(CameraSettingsReaderTest, BindsHeaderFieldsByExactNameInAnyOrder)
{
    // Port and MAC swapped, an unknown column, a wrongly cased one ("ip"), MAC twice
    // (the rightmost wins), most columns missing, a row shorter and one longer than the
    // header, and a value containing a CR that is not a line end.
    const QByteArray file = "Port,MAC,Unknown,ip,Stream1 Resolution,MAC\r\n"
                            "80,first,x,10.0.0.1,1280x720,second\r\n"
                            "81,only\r\n"
                            "82,a,b,c,d,e,f,g\r\n"
                            "83,,,,1920\rx1080,m4\r\n";

    // By position the header binds Port at 0, ip at 3 (no match), Stream1 Resolution at 4 and MAC
    // at 1 and 5, with 5 winning. So "82,a,b,c,d,e,f,g" gives Port 82, resolution d and MAC e, and
    // f and g are ignored. The short row "81,only" sets only Port and its first MAC.
    const CameraSettingsReadResult read = batch::readCameraSettingsBytes(file);

    // A stream column is addressed as the stream's base column plus the offset of the setting
    // within a stream.
    const int resolution = column::Stream1 + column::Resolution;
    EXPECT_EQ(
        read.rows,
        QList<CameraSettingsRow>(
            {rowOf({{column::Port, "80"}, {resolution, "1280x720"}, {column::Mac, "second"}}),
             rowOf({{column::Port, "81"}, {column::Mac, "only"}}),
             rowOf({{column::Port, "82"}, {resolution, "d"}, {column::Mac, "e"}}),
             rowOf({{column::Port, "83"}, {resolution, "1920\rx1080"}, {column::Mac, "m4"}})}));
    // Lists each bound column once: the duplicate MAC appears a single time, and the unknown and
    // wrongly cased names are absent. The expected order is Mac, resolution, Port, which is not
    // the order of the file.
    EXPECT_EQ(read.headerColumns, QList<int>({column::Mac, resolution, column::Port}));
}

TEST(CameraSettingsReaderTest, ConsidersOnlyTheFirst256FieldPositions)
{
    // position commas put MAC at field index position in both the header and the data line.
    const auto fileWithMacAt = [](int position) {
        return QByteArray(position, ',') + "MAC\r\n" + QByteArray(position, ',') + "m1\r\n";
    };

    // Field index 255 is the last one that binds. At 256 the header name is ignored, so the one
    // data line reads as an empty row.
    EXPECT_EQ(batch::readCameraSettingsBytes(fileWithMacAt(255)).rows,
              QList<CameraSettingsRow>({rowOf({{column::Mac, "m1"}})}));
    EXPECT_EQ(batch::readCameraSettingsBytes(fileWithMacAt(256)).rows, QList<CameraSettingsRow>(1));
}

TEST(CameraSettingsReaderTest, FileWithoutAnyLineHasNoHeader)
{
    // Empty input and input that holds only a byte order mark (UTF-16LE or UTF-8) have no line at
    // all, so the result is NoHeader with no rows.
    for (const QByteArray& file :
         {QByteArray(), QByteArray("\xFF\xFE"), QByteArray("\xEF\xBB\xBF")}) {
        const CameraSettingsReadResult read = batch::readCameraSettingsBytes(file);
        // Prints the input in hex on failure, so the loop iteration that failed can be told apart.
        EXPECT_EQ(read.code, CameraSettingsReadCode::NoHeader) << file.toHex().constData();
        EXPECT_TRUE(read.rows.isEmpty());
    }
    // A header with no data lines is a valid file with zero rows, unlike a missing header.
    const CameraSettingsReadResult headerOnly = batch::readCameraSettingsBytes("MAC,IP\r\n");
    EXPECT_EQ(headerOnly.code, CameraSettingsReadCode::Ok);
    EXPECT_TRUE(headerOnly.rows.isEmpty());
}

TEST(CameraSettingsReaderTest, UnicodeFileWithAnOddByteCountKeepsItsWholeLines)
{
    // One stray byte after the UTF-16 text makes the byte count odd. The stray byte must not cost
    // the lines before it.
    const QByteArray file = utf16leWithBom(QStringLiteral("MAC\r\nm1\r\nm2")) + '\x41';

    const CameraSettingsReadResult read = batch::readCameraSettingsBytes(file);

    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0], rowOf({{column::Mac, "m1"}}));
    // Only the start of the last value is checked, so whatever the lone trailing byte adds after
    // "m2" is allowed.
    EXPECT_TRUE(read.rows[1][column::Mac].startsWith(u"m2"));
}

// Loading from disk must match reading the same bytes from memory. A missing file and a directory
// path both give CannotOpen; the missing file also has errorText set and no rows.
TEST(CameraSettingsReaderTest, LoadsFilesAndReportsThoseItCannotRead)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    const QString path = folder.filePath(QStringLiteral("cameras.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(utf16leWithBom(twoCameras(u'\t')));
    file.close();
    const CameraSettingsReadResult loaded = batch::loadCameraSettingsFile(path);
    EXPECT_EQ(loaded.code, CameraSettingsReadCode::Ok);
    EXPECT_EQ(loaded.rows, expectedTwoCameras());

    const CameraSettingsReadResult missing =
        batch::loadCameraSettingsFile(folder.filePath(QStringLiteral("absent.csv")));
    EXPECT_EQ(missing.code, CameraSettingsReadCode::CannotOpen);
    EXPECT_FALSE(missing.errorText.isEmpty());
    EXPECT_TRUE(missing.rows.isEmpty());

    const CameraSettingsReadResult directory = batch::loadCameraSettingsFile(folder.path());
    EXPECT_EQ(directory.code, CameraSettingsReadCode::CannotOpen);

    const QString largePath = folder.filePath(QStringLiteral("large.csv"));
    QFile large(largePath);
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write("MAC\r\n");
    // Grows a file that starts with a valid header to one byte past kMaxCameraSettingsFileBytes.
    // The size alone must give TooLarge and no rows.
    ASSERT_TRUE(large.resize(batch::kMaxCameraSettingsFileBytes + 1));
    large.close();
    const CameraSettingsReadResult tooLarge = batch::loadCameraSettingsFile(largePath);
    EXPECT_EQ(tooLarge.code, CameraSettingsReadCode::TooLarge);
    EXPECT_TRUE(tooLarge.rows.isEmpty());
}

} // namespace
