/*
 * Checks the command-line argument parsers directly, without running the program.
 * checkStaticAddress splits IP/MASK, accepts a dotted mask or a prefix length, and rewrites both
 * into plain dotted quads; checkMacAddress accepts only the colon form and upper-cases it.
 * notWrittenLine builds the error line for a file that could not be written.
 */
#include "cli/AddressArguments.h"
#include "cli/FileArguments.h"

#include <gtest/gtest.h>

namespace {

// The forms a user may write are handed on the way the session expects them.
TEST(ArgumentChecks, AcceptedAddressesAreWrittenAsTheSessionExpects)
{
    struct Case
    {
        const char* staticAddress;
        const char* ip;
        const char* mask;
    };
    const Case cases[] = {
        {"10.9.0.40/255.255.255.0", "10.9.0.40", "255.255.255.0"},
        {"10.9.0.40/24", "10.9.0.40", "255.255.255.0"},
        {"10.9.0.40/23", "10.9.0.40", "255.255.254.0"},
        {"10.9.0.40/32", "10.9.0.40", "255.255.255.255"},
        {"10.9.0.40/0", "10.9.0.40", "0.0.0.0"},
        {"10.9.0.40/1", "10.9.0.40", "128.0.0.0"},
        {"010.009.000.040/255.0.255.0", "10.9.0.40", "255.0.255.0"}, // the page judges the mask
    };
    for (const Case& c : cases) {
        const auto checked = cli::checkStaticAddress(QString::fromLatin1(c.staticAddress));
        ASSERT_TRUE(checked.ok()) << c.staticAddress << ": " << checked.problem.toStdString();
        EXPECT_EQ(checked.value.ip, QString::fromLatin1(c.ip)) << c.staticAddress;
        EXPECT_EQ(checked.value.mask, QString::fromLatin1(c.mask)) << c.staticAddress;
    }
    EXPECT_EQ(cli::checkMacAddress(QStringLiteral("00:1a:2b:3c:4d:5e")).value,
              QStringLiteral("00:1A:2B:3C:4D:5E"));
}

TEST(ArgumentChecks, RefusesWhatIsNotAnAddress)
{
    // Refused: a missing part, a prefix with a leading zero, a sign or a blank, extra slashes or
    // octets, non-digits, and octets above 255.
    for (const char* text : {"", "/24", "10.9.0.40/", "10.9.0/24", "10.9.0.40/-1", "10.9.0.40/024",
                             "10.9.0.40/ 24", "10.9.0.40/24/8", "1.2.3.4.5/24", "a.b.c.d/24",
                             "10.9.0.256/24", "10.9.0.40/255.255.255.256"})
        EXPECT_FALSE(cli::checkStaticAddress(QString::fromLatin1(text)).ok()) << text;
    // Exactly six colon-separated hex pairs: no dashes, no bare digits, no seventh pair, no short
    // last pair, no leading blank.
    for (const char* text : {"", "00:1A:2B:3C:4D:5E:6F", "00-1A-2B-3C-4D-5E", "001A2B3C4D5E",
                             "00:1A:2B:3C:4D:5", " 00:1A:2B:3C:4D:5E"})
        EXPECT_FALSE(cli::checkMacAddress(QString::fromLatin1(text)).ok()) << text;
}

// An error text that names the file already is not wrapped in a second naming of it.
TEST(ArgumentChecks, NotWrittenLineNamesTheFileOnce)
{
    EXPECT_EQ(cli::notWrittenLine(QStringLiteral("/x/sites.xml"),
                                  QStringLiteral("Writing /x/sites.xml failed: Permission denied")),
              QStringLiteral("Writing /x/sites.xml failed: Permission denied"));
    // A message that does not contain the path is prefixed with "<path> was not written: ".
    EXPECT_EQ(cli::notWrittenLine(QStringLiteral("/x/sites.xml"),
                                  QStringLiteral("A camera's password could not be encrypted.")),
              QStringLiteral("/x/sites.xml was not written: A camera's password could not be "
                             "encrypted."));
}

} // namespace
