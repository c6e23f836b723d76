#include "platform/IniReader.h"

#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using platform::lookupIniString;
using platform::readIniString;

namespace {

QString lookup(const QByteArray& file, const char16_t* section, const char16_t* key,
               qsizetype capacity = 256, const QString& fallback = QStringLiteral("<default>"))
{
    return lookupIniString(file, QStringView(section), QStringView(key), fallback, capacity);
}

const QByteArray kSample = "; comment line\r\n"
                           "[First]\r\n"
                           "  Key = \"quoted value\"  \r\n"
                           "list=EN;DE;FR\r\n"
                           "dup=first\r\n"
                           "dup=second\r\n"
                           ";hidden=yes\r\n"
                           "empty=\r\n"
                           "single='x'\r\n"
                           "half=\"open\r\n"
                           "[ second ]\r\n"
                           "only=here\r\n"
                           "[FIRST]\r\n"
                           "later=ignored\r\n";

} // namespace

TEST(IniReader, LooksUpWithWindowsSemantics)
{
    struct Case
    {
        const char16_t* section;
        const char16_t* key;
        const char* expected;
    };
    const Case cases[] = {
        {u"first", u"KEY", "quoted value"},  // case-insensitive names, trimmed, quotes removed
        {u"First", u"list", "EN;DE;FR"},     // ';' inside a value is text
        {u"First", u"dup", "first"},         // first key wins
        {u"First", u";hidden", "<default>"}, // comment lines hold no keys
        {u"First", u"empty", ""},            // present but empty is not the default
        {u"First", u"single", "x"},          // single quotes count as a pair too
        {u"First", u"half", "\"open"},       // an unpaired quote stays
        {u"Second", u"only", "here"},        // section name trimmed
        {u"First", u"later", "<default>"},   // only the first section of a name is searched
        {u"Missing", u"key", "<default>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookup(kSample, c.section, c.key), QString::fromUtf8(c.expected))
            << QString::fromUtf16(c.section).toStdString() << "/"
            << QString::fromUtf16(c.key).toStdString();
    }
}

TEST(IniReader, DecodesUtf16AndUtf8WithOrWithoutMark)
{
    const QString text = QStringLiteral("[UI_PopupMessage]\r\nSTR5=\"Grüße ; 你好\"\r\n");
    const QByteArray utf8 = text.toUtf8();
    const QByteArray files[] = {testing_support::utf16LeWithBom(text), utf8,
                                QByteArray("\xEF\xBB\xBF") + utf8};
    for (const QByteArray& file : files)
        EXPECT_EQ(lookup(file, u"ui_popupmessage", u"str5"), QStringLiteral("Grüße ; 你好"));
}

TEST(IniReader, CutsResultsToCapacityMinusOne)
{
    const QByteArray file = "[s]\nk=abcdef\nemoji=ab\xF0\x9F\x98\x80z\n";
    EXPECT_EQ(lookup(file, u"s", u"k", 4), QStringLiteral("abc"));
    EXPECT_EQ(lookup(file, u"s", u"k", 1), QString());
    EXPECT_EQ(lookup(file, u"s", u"k", 0), QString());
    // Never half a surrogate pair: "ab" + U+1F600 needs 4 code units.
    EXPECT_EQ(lookup(file, u"s", u"emoji", 4), QStringLiteral("ab"));
    // The default is cut too, and loses its trailing blanks.
    EXPECT_EQ(lookup(file, u"s", u"none", 4, QStringLiteral("defaults")), QStringLiteral("def"));
    EXPECT_EQ(lookup(file, u"s", u"none", 256, QStringLiteral("text  ")), QStringLiteral("text"));
}

TEST(IniReader, ReadsTheFileAnewOnEveryLookup)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Setup_EN.ini"));
    EXPECT_EQ(readIniString(path, u"s", u"k", QStringLiteral("none"), 256), QStringLiteral("none"));

    testing_support::writeFile(path, "[s]\nk=before\n");
    EXPECT_EQ(readIniString(path, u"s", u"k", QString(), 256), QStringLiteral("before"));
    testing_support::writeFile(path, "[s]\nk=after!\n");
    EXPECT_EQ(readIniString(path, u"s", u"k", QString(), 256), QStringLiteral("after!"));
}

// Before a language file is chosen a lookup names no file: it gives the default and leaves
// no warning on standard error.
TEST(IniReader, NoFileNamedGivesTheDefaultQuietly)
{
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.append(text); });
    const QString value = readIniString(QString(), u"s", u"k", QStringLiteral("built-in"), 256);
    qInstallMessageHandler(previous);
    EXPECT_EQ(value, QStringLiteral("built-in"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST(IniReader, SurvivesMalformedInput)
{
    const QByteArray files[] = {
        QByteArray("\xFF\xFE[\x00", 4),          // odd-length UTF-16
        QByteArray("[s\nk=v\n"),                 // unclosed section header
        QByteArray("\xC3\x28[s]\nk=\xFF\xFE\n"), // invalid UTF-8
        QByteArray("k=v\n=\n[s]\n=v\nk\n"),      // keys outside sections, empty key
        QByteArray(),
    };
    for (const QByteArray& file : files)
        EXPECT_EQ(lookup(file, u"none", u"k"), QStringLiteral("<default>"));
    EXPECT_EQ(lookup(files[1], u"s", u"k"), QStringLiteral("v"));
}
