// lumeris-cli refuses bad input with exit status 2 and one line naming the bad value,
// before it searches. The program runs in a network namespace of its own, with nothing but
// a loopback that is down: a check that regressed into a search fails the test (the search
// finds nothing, the status is not 2) and still sends nothing onto the machine's network.
#include "support/TestSettingsScope.h"

#include <gtest/gtest.h>
#include <optional>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

using testing_support::writeFile;

// Outcome of one program run; status stays -1 only if it is never filled from a finished process.
struct CliRun
{
    int status = -1;
    QString out;
    QString err;
};

// The command that puts a program into a new network namespace: without privileges
// through a user namespace, else as root; nothing when neither is allowed here.
std::optional<QStringList> isolation()
{
    // The unprivileged form comes first: --map-root-user makes a user namespace so --net needs no
    // privileges. Plain --net only works when already root.
    for (const QStringList& command :
         {QStringList{QStringLiteral("unshare"), QStringLiteral("--map-root-user"),
                      QStringLiteral("--net"), QStringLiteral("--")},
          QStringList{QStringLiteral("unshare"), QStringLiteral("--net"), QStringLiteral("--")}}) {
        QProcess probe;
        // Running "true" inside the candidate proves it works here. A missing unshare binary, a
        // crash or a nonzero exit all move on to the next candidate.
        probe.start(command.first(), command.mid(1) + QStringList{QStringLiteral("true")});
        if (probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return command;
    }
    // With no usable command, every test of the suite skips in SetUp instead of running
    // unisolated.
    return std::nullopt;
}

// CRLF-terminated header of a camera settings file; the data files below append rows to it.
const QByteArray kSettingsHeader = "MAC,Camera Name,Username,Password\r\n";

class CliRefusalTest : public testing::Test
{
protected:
    // Probed once for the whole suite, since probing starts processes.
    static void SetUpTestSuite() { s_isolation = isolation(); }

    void SetUp() override
    {
        // GTEST_SKIP in SetUp also skips the test body.
        if (!s_isolation)
            GTEST_SKIP() << "no network namespace can be made here (unshare refused)";
        ASSERT_TRUE(m_folder.isValid());
        // Files the "@" arguments point at: a settings file with one valid row, 1024 bytes that
        // are not CSV, and an empty file.
        writeFile(path("cameras.csv"), kSettingsHeader + "00:1A:2B:3C:4D:5E,Lobby,admin,kelpo\r\n");
        writeFile(path("image.bin"), QByteArray(1024, '\x5A'));
        writeFile(path("empty.bin"), {});
    }

    QString path(const char* name) const { return m_folder.filePath(QString::fromUtf8(name)); }

    // Runs lumeris-cli in its own network namespace, with settings in a temporary home.
    CliRun run(const QStringList& arguments) const
    {
        QProcess cli;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both variables point at the same fresh folder, so settings looked up through either
        // resolve into a place removed with the fixture.
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path());
        cli.setProcessEnvironment(environment);
        // The isolation prefix ends in "--", so the program path and its arguments run inside the
        // new namespace.
        const QStringList command =
            *s_isolation + QStringList{QStringLiteral(LUMERIS_CLI_PATH)} + arguments;
        cli.start(command.first(), command.mid(1));
        // A run that hangs is killed after 60 seconds; its exit code is then not 2 and the test
        // fails.
        if (!cli.waitForFinished(60'000))
            cli.kill();
        return {cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
                QString::fromUtf8(cli.readAllStandardError())};
    }

    // Exit status 2, nothing on standard output and one error line holding every text
    // of named, with nothing searched.
    void expectRefusal(QStringList arguments, const QStringList& named) const
    {
        // A search would take the time given here; a refusal takes none of it.
        arguments << QStringLiteral("--wait") << QStringLiteral("1");
        // Printed with every failed expectation so the failing argument list is visible.
        const std::string call = arguments.join(u' ').toStdString();

        const CliRun result = run(arguments);

        EXPECT_EQ(result.status, 2) << call << "\n" << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << call;
        EXPECT_TRUE(result.err.startsWith(QStringLiteral("lumeris-cli: "))) << call;
        // Exactly one newline, and that one at the end (checked next), means one line.
        EXPECT_EQ(result.err.count(u'\n'), 1) << call << "\n" << result.err.toStdString();
        EXPECT_TRUE(result.err.endsWith(u'\n')) << call;
        for (const QString& text : named) {
            EXPECT_TRUE(result.err.contains(text)) << call << "\nmissing: " << text.toStdString()
                                                   << "\nin: " << result.err.toStdString();
        }
    }

    // Declared before m_application because members are built in declaration order and
    // QCoreApplication holds on to the argc it is given by reference.
    int m_argc = 0;
    QCoreApplication m_application{m_argc, nullptr};
    QTemporaryDir m_folder;
    QTemporaryDir m_home;
    // Shared by every test of the suite; set once in SetUpTestSuite.
    static inline std::optional<QStringList> s_isolation;
};

struct Refusal
{
    QStringList arguments; // "@name" stands for the file name in the test's folder
    QStringList named;     // texts the error line must hold: the bad value, what is expected
};

TEST_F(CliRefusalTest, RefusesBadInputWithOneLineBeforeSearching)
{
    const auto mac = QStringLiteral("00:1A:2B:3C:4D:5E");
    const auto pro = QStringList{QStringLiteral("configure"), mac, QStringLiteral("--mode"),
                                 QStringLiteral("professional")};
    const auto upgrade = QStringList{QStringLiteral("batch"), QStringLiteral("upgrade"),
                                     QStringLiteral("@cameras.csv")};
    // Each case names the offending value or what was expected instead. The cases cover MAC form,
    // static address parts, gateway, discovery name, a 17-byte password over the 16-byte limit, an
    // option needing professional mode, settings-file problems, missing output folders, dry-run
    // conflicts, firmware forms and duplicates, export, and the two JSON modes together.
    const Refusal refusals[] = {
        {{QStringLiteral("configure"), QStringLiteral("zz:zz"), QStringLiteral("--mode"),
          QStringLiteral("simple")},
         {QStringLiteral("\"zz:zz\""), QStringLiteral("six hex pairs")}},
        {{QStringLiteral("configure"), QStringLiteral("00:1A:2B:3C:4D"), QStringLiteral("--mode"),
          QStringLiteral("simple")},
         {QStringLiteral("\"00:1A:2B:3C:4D\""), QStringLiteral("six hex pairs")}},
        {{QStringLiteral("configure"), QStringLiteral("00:1A:2B:3C:4D:5G"),
          QStringLiteral("--mode"), QStringLiteral("simple")},
         {QStringLiteral("\"00:1A:2B:3C:4D:5G\"")}},
        {pro + QStringList{QStringLiteral("--static"), QStringLiteral("999.1.1.1/24")},
         {QStringLiteral("\"999.1.1.1\""), QStringLiteral("IPv4 address")}},
        {pro + QStringList{QStringLiteral("--static"), QStringLiteral("10.9.0.40/33")},
         {QStringLiteral("\"33\""), QStringLiteral("prefix length from 0 to 32")}},
        {pro + QStringList{QStringLiteral("--static"), QStringLiteral("10.9.0.40/255.255.0")},
         {QStringLiteral("\"255.255.0\""), QStringLiteral("subnet mask")}},
        {pro + QStringList{QStringLiteral("--static"), QStringLiteral("10.9.0.40")},
         {QStringLiteral("\"10.9.0.40\""), QStringLiteral("IP/MASK")}},
        {pro + QStringList{QStringLiteral("--static"), QStringLiteral("10.9.0.40/24"),
                           QStringLiteral("--gateway"), QStringLiteral("10.9.0")},
         {QStringLiteral("--gateway \"10.9.0\""), QStringLiteral("IPv4 address")}},
        {pro + QStringList{QStringLiteral("--discovery-name"), QStringLiteral("my_cam")},
         {QStringLiteral("--discovery-name \"my_cam\""), QStringLiteral("5 to 32")}},
        {pro + QStringList{QStringLiteral("--discovery-name"), QStringLiteral("-door")},
         {QStringLiteral("\"-door\""), QStringLiteral("not starting or ending")}},
        {pro + QStringList{QStringLiteral("--notify-password"), QString(17, u'p')},
         {QStringLiteral("--notify-password is too long"), QStringLiteral("16 bytes")}},
        {{QStringLiteral("configure"), mac, QStringLiteral("--mode"), QStringLiteral("simple"),
          QStringLiteral("--notify-start")},
         {QStringLiteral("need --mode professional")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@missing.csv")},
         {QStringLiteral("missing.csv\" does not exist"), QStringLiteral("camera settings file")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@")},
         {QStringLiteral("is a folder")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@empty.bin")},
         {QStringLiteral("empty.bin\" is empty")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@image.bin")},
         {QStringLiteral("is not a camera settings file"), QStringLiteral("\"MAC\""),
          QStringLiteral("\"Stream1 Aduio Enable (0 1)\"")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@no-mac.csv")},
         {QStringLiteral("no-mac.csv\" has no \"MAC\" column")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@header.csv")},
         {QStringLiteral("header.csv\" names no camera")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@cameras.csv"),
          QStringLiteral("--save-sites"), QStringLiteral("@no-such-folder/sites.xml")},
         {QStringLiteral("--save-sites"), QStringLiteral("no-such-folder\" does not exist")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@cameras.csv"),
          QStringLiteral("--retry-file"), QStringLiteral("@no-such-folder/retry.csv")},
         {QStringLiteral("--retry-file"), QStringLiteral("no-such-folder\" does not exist")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@cameras.csv"),
          QStringLiteral("--dry-run"), QStringLiteral("--retry-file"),
          QStringLiteral("@retry.csv")},
         {QStringLiteral("--dry-run changes nothing"), QStringLiteral("--retry-file")}},
        {{QStringLiteral("batch"), QStringLiteral("configure"), QStringLiteral("@cameras.csv"),
          QStringLiteral("--dry-run"), QStringLiteral("--save-sites"),
          QStringLiteral("@sites.xml")},
         {QStringLiteral("--dry-run changes nothing"), QStringLiteral("--save-sites")}},
        {upgrade, {QStringLiteral("needs --firmware")}},
        {upgrade + QStringList{QStringLiteral("--firmware"), QStringLiteral("/missing.bin")},
         {QStringLiteral("--firmware \"/missing.bin\" does not exist"),
          QStringLiteral("firmware image")}},
        {upgrade + QStringList{QStringLiteral("--firmware"), QStringLiteral("TRV-8310=@empty.bin")},
         {QStringLiteral("empty.bin\" is empty")}},
        {upgrade +
             QStringList{QStringLiteral("--firmware"), QStringLiteral("TRV-8310=/missing.bin")},
         {QStringLiteral("\"/missing.bin\" does not exist")}},
        {upgrade + QStringList{QStringLiteral("--firmware"), QStringLiteral("=@image.bin")},
         {QStringLiteral("MODEL=PATH")}},
        {upgrade + QStringList{QStringLiteral("--firmware"), QStringLiteral("@image.bin"),
                               QStringLiteral("--firmware"), QStringLiteral("@image.bin")},
         {QStringLiteral("already")}},
        {upgrade + QStringList{QStringLiteral("--firmware"), QStringLiteral("M=@image.bin"),
                               QStringLiteral("--firmware"), QStringLiteral("M=@empty.bin")},
         {QStringLiteral("model M"), QStringLiteral("already")}},
        {{QStringLiteral("export-settings"), QStringLiteral("@no-such-folder/out.csv")},
         {QStringLiteral("no-such-folder\" does not exist")}},
        {{QStringLiteral("search"), QStringLiteral("--json"), QStringLiteral("--json-lines")},
         {QStringLiteral("--json-lines")}},
    };
    // Only this test uses these two: one file lacks a MAC column, the other has only a blank row
    // and a row with no MAC. They are written before the loop reaches their cases.
    writeFile(path("no-mac.csv"), "IP,Camera Name\r\n10.9.0.40,Lobby\r\n");
    writeFile(path("header.csv"), kSettingsHeader + "\r\n,Nobody\r\n");

    for (const Refusal& refusal : refusals) {
        QStringList arguments;
        for (const QString& argument : refusal.arguments)
            arguments << QString(argument).replace(u'@', m_folder.path() + u'/');
        QStringList named;
        for (const QString& text : refusal.named)
            named << QString(text).replace(u'@', m_folder.path() + u'/');
        expectRefusal(arguments, named);
    }
}

// Addresses hold "@": these arguments are taken as they are.
TEST_F(CliRefusalTest, RefusesNotificationAddressesBeforeSearching)
{
    const auto pro = QStringList{QStringLiteral("configure"), QStringLiteral("00:1A:2B:3C:4D:5E"),
                                 QStringLiteral("--mode"), QStringLiteral("professional")};
    const Refusal refusals[] = {
        {pro + QStringList{QStringLiteral("--notify"), QStringLiteral("owner@example.de")},
         {QStringLiteral("--notify \"owner@example.de\""), QStringLiteral("NAME@DOMAIN")}},
        {pro + QStringList{QStringLiteral("--notify"),
                           QStringLiteral("a@example.com,b@example.com,c@example.com")},
         {QStringLiteral("at most 2 addresses")}},
        {pro + QStringList{QStringLiteral("--notify"), QStringLiteral("a@example.com,b@@x")},
         {QStringLiteral("\"b@@x\"")}},
        {pro + QStringList{QStringLiteral("--notify-account"), QStringLiteral("porch")},
         {QStringLiteral("--notify-account \"porch\"")}},
    };
    // No "@" substitution here: the "@" in each address must reach the program unchanged.
    for (const Refusal& refusal : refusals)
        expectRefusal(refusal.arguments, refusal.named);
}

} // namespace
