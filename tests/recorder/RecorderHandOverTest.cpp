/*
 * Tests RecorderHandOver, which writes cameras into the site file under the documents folder and
 * then starts the installed recorder unless it already runs. The fixture can install the Lite
 * edition into temporary folders. It replaces the platform with lambdas that log every
 * running-name query and every open request. The tests then check which names were asked, what was
 * started and which pop-ups were shown. Cases cover one camera with a chosen stream, a list merged
 * into an existing file, a camera that is gone, a recorder that cannot start, and a failed write.
 */
#include "recorder/RecorderHandOver.h"

#include "base/PopupPresenter.h"
#include "base/TextLookup.h"
#include "camera/CameraList.h"
#include "CameraFixture.h"
#include "platform/SettingsStore.h"
#include "recorder/SiteDocument.h"
#include "recorder/SiteFile.h"
#include "support/FakePresenters.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

using recorder::RecorderExportCode;
using recorder::SiteRecord;

namespace {

// exportOne asks only kRunningName; exportAll asks it and then the + form, as the asked-name
// checks below show.
const QString kRunningName = QStringLiteral("ID_TALVENOR_GUI_LINK_CREATEOK_1");
const QString kSecondRunningName = QStringLiteral("+ID_TALVENOR_GUI_LINK_CREATEOK_1");
// MAC of the camera the constructor adds to m_cameras; exportOne looks the camera up by it.
const QString kLobbyMac = QStringLiteral("00:11:22:33:44:55");

class RecorderHandOverTest : public ::testing::Test
{
protected:
    RecorderHandOverTest()
    {
        // The language file sits in the documents folder and holds str4 under UI_PopupMessage, the
        // text of the busy warning that the tests expect.
        m_texts.setLanguageFile(m_documents.filePath(QStringLiteral("Setup_EN.ini")));
        testing_support::writeFile(m_texts.languageFile(),
                                   "[UI_PopupMessage]\r\nstr4=Recorder busy, restart it.\r\n");
        m_cameras.insertOrUpdate(recorder_test::camera(
            QStringLiteral("Lobby"), QStringLiteral("192.168.1.10"), "00:11:22:33:44:55"));
    }

    // Installs the Lite edition only: its key, and its program files unless the
    // installation was removed and left the key behind.
    void installLite(bool withProgramFiles = true)
    {
        const QString key = QStringLiteral("Software\\Talvenor\\Vidarium Lite");
        ASSERT_TRUE(m_settings.writeString(platform::SettingsRoot::LocalMachine, key,
                                           u"DefaultPath", m_programs.path()));
        ASSERT_TRUE(m_settings.writeString(platform::SettingsRoot::LocalMachine, key, u"ExeFile",
                                           QStringLiteral("lite-recorder")));
        // Without program files the key points at an empty folder. That is the left-behind case,
        // in which the recorder counts as not installed.
        if (!withProgramFiles)
            return;
        // Both files are written because exportAll starts the ExeFile value (lite-recorder), while
        // exportOne starts the Lite edition's fixed file name.
        for (const char* name : {"lite-recorder", "Vidarium lite.exe"})
            testing_support::writeFile(m_programs.filePath(QString::fromLatin1(name)), "program");
    }
    // What the platform was asked to open: the program, then its working folder.
    QString started(const char* program) const
    {
        // Example: started("lite-recorder") gives "<programs>/lite-recorder in <programs>/", the
        // same text the open lambda logs.
        return m_programs.filePath(QString::fromLatin1(program)) + QStringLiteral(" in ") +
               m_programs.path() + u'/';
    }

    recorder::RecorderPlatform testPlatform()
    {
        return {.documentsFolder = [this] { return m_documents.path(); },
                .isRunning =
                    [this](const QString& name) {
                        // Every query is appended in order, so tests can check which names were
                        // asked and how often.
                        m_asked << name;
                        return m_running.contains(name);
                    },
                .open =
                    [this](const QString& file, const QString& folder) {
                        m_opened << file + QStringLiteral(" in ") + folder;
                        // The request is logged whether or not it fails; it fails only while
                        // m_openFails is set.
                        return !m_openFails;
                    }};
    }

    QString siteFilePath() const
    {
        return m_documents.filePath(QStringLiteral("Talvenor/Setting/CMSNewMember.xml"));
    }
    QByteArray siteFile() const
    {
        QFile file(siteFilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Declared before m_settings, so the redirection is in place before the store is built.
    testing_support::LogCapture m_log; // also points the settings at temporary folders
    platform::SettingsStore m_settings;
    QTemporaryDir m_documents;
    QTemporaryDir m_programs;
    bool m_openFails = false;
    base::TextLookup m_texts;
    testing_support::RecordingPopups m_presenter{
        testing_support::RecordingPopups::Keep::CaptionAndText};
    discovery::CameraList m_cameras;
    QStringList m_running;
    QStringList m_asked;
    QStringList m_opened;
    // Declared last: members are built in declaration order, so the settings, texts, presenter and
    // the lists that the lambdas capture through this all exist before the hand-over.
    recorder::RecorderHandOver m_handOver{m_settings, m_texts, m_presenter, testPlatform()};
};

// Differs from the fixture camera's own stream (Stream 1, H264, 1280 by 720), so the tests can see
// that the chosen stream is what gets written.
const discovery::StreamDescription kChosenStream{.streamName = QStringLiteral("Stream2"),
                                                 .videoCodec = QStringLiteral("MJPEG"),
                                                 .audioCodec = QStringLiteral("AMR"),
                                                 .videoWidth = QStringLiteral("640"),
                                                 .videoHeight = QStringLiteral("480")};

} // namespace

TEST_F(RecorderHandOverTest, ExportOneWritesOneSiteAndStartsTheRecorder)
{
    installLite();
    // Two rounds of the same camera: the second must replace the first site, and the recorder must
    // be started both times.
    for (int round = 0; round < 2; ++round) {
        const recorder::RecorderExportResult result =
            m_handOver.exportOne(m_cameras, kLobbyMac, kChosenStream);
        EXPECT_EQ(result.code, RecorderExportCode::Exported);
        EXPECT_EQ(result.siteFilePath, siteFilePath());
    }
    const recorder::SiteDocument written = recorder::SiteDocument::fromXml(siteFile());
    ASSERT_EQ(written.records().size(), 1); // the second export replaced the first
    const SiteRecord& site = written.records()[0];
    EXPECT_EQ(site[SiteRecord::MatchKey], QStringLiteral("Lobby")); // dis is the camera name
    EXPECT_EQ(site[SiteRecord::Ip], QStringLiteral("3232235786"));
    EXPECT_EQ(site[SiteRecord::StreamType], QStringLiteral("Stream2"));
    EXPECT_EQ(site[SiteRecord::VideoWidth], QStringLiteral("640"));
    // Nothing fills the OSD time for an exported camera, so that slot is written empty.
    EXPECT_EQ(site[SiteRecord::OsdTime], QString());

    // Only the first name is asked; the Lite edition starts under its fixed file name.
    EXPECT_EQ(m_asked, (QStringList{kRunningName, kRunningName}));
    // Both rounds open the Lite edition's fixed file name, not the ExeFile value.
    EXPECT_EQ(m_opened, QStringList(2, started("Vidarium lite.exe")));
    EXPECT_TRUE(m_presenter.shown.isEmpty());
    // The log line is written once per export.
    EXPECT_EQ(m_log.lines().count(
                  QStringLiteral("Lumeris::Click Vidarium button on congratulation page.\r\n")),
              2);
}

TEST_F(RecorderHandOverTest, ExportOneWhileTheRecorderRunsWritesThenWarns)
{
    installLite();
    // With the recorder running, the file is still written but nothing is opened. The warning is
    // the caption and the str4 text joined by " | ".
    m_running << kRunningName;
    EXPECT_EQ(m_handOver.exportOne(m_cameras, kLobbyMac, kChosenStream).code,
              RecorderExportCode::Exported);
    EXPECT_EQ(recorder::SiteDocument::fromXml(siteFile()).records().size(), 1);
    EXPECT_EQ(m_presenter.shown,
              QStringList{QStringLiteral("LumerisWizard | Recorder busy, restart it.")});
    EXPECT_TRUE(m_opened.isEmpty());

    // Only the first name counts for the single camera.
    m_running = QStringList{kSecondRunningName};
    m_presenter.shown.clear();
    m_handOver.exportOne(m_cameras, kLobbyMac, kChosenStream);
    EXPECT_TRUE(m_presenter.shown.isEmpty());
    EXPECT_EQ(m_opened.size(), 1);
}

TEST_F(RecorderHandOverTest, ExportOneOfAVanishedCameraDoesNothing)
{
    installLite();
    // A MAC not in the list: nothing is written, started or shown.
    const recorder::RecorderExportResult result =
        m_handOver.exportOne(m_cameras, QStringLiteral("00:00:00:00:00:01"), kChosenStream);
    EXPECT_EQ(result.code, RecorderExportCode::CameraMissing);
    EXPECT_FALSE(QFile::exists(siteFilePath()));
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(m_presenter.shown.isEmpty());
}

TEST_F(RecorderHandOverTest, ExportAllMergesIntoTheExistingFileAndStartsTheFoundRecorder)
{
    installLite();
    // The existing file holds one site at another address, and an old site at the Lobby address
    // whose dis and UPnP differ from the camera's name.
    QDir().mkpath(m_documents.filePath(QStringLiteral("Talvenor/Setting")));
    testing_support::writeFile(siteFilePath(),
                               "<CMS_SETTING><NODE dis=\"Groups\" start=\"1\">"
                               "<GROUP dist=\"New Group\">"
                               "<SITE dis=\"Renamed\" UPnP=\"Shed\" ip=\"167772161\"/>"
                               "<SITE dis=\"Lobby old\" UPnP=\"Lobby old\" ip=\"3232235786\"/>"
                               "</GROUP></NODE></CMS_SETTING>");

    const QList<discovery::CameraRecord> configured{
        *m_cameras.Lookup(kLobbyMac),
        recorder_test::camera(QStringLiteral("Yard"), QStringLiteral("192.168.1.11"),
                              "00:11:22:33:44:56")};
    EXPECT_EQ(m_handOver.exportAll(configured).code, RecorderExportCode::Exported);

    const recorder::SiteDocument written = recorder::SiteDocument::fromXml(siteFile());
    QStringList names;
    for (const SiteRecord& site : written.records())
        names << site[SiteRecord::MatchKey] + u'/' + site[SiteRecord::CameraName];
    // The unrelated site stays first, with dis rewritten from its UPnP value. The old Lobby site
    // is replaced in place at the same address, and Yard is appended.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Shed/Shed"), QStringLiteral("Lobby/Lobby"),
                                  QStringLiteral("Yard/Yard")}));
    // When neither name runs, exportAll asks both, in this order.
    EXPECT_EQ(m_asked, (QStringList{kRunningName, kSecondRunningName}));
    // exportAll starts the ExeFile value found under the key.
    EXPECT_EQ(m_opened, QStringList{started("lite-recorder")});

    // Either name means running; with no camera the file keeps its sites.
    m_running << kSecondRunningName;
    m_opened.clear();
    // An empty list still counts as an export and leaves the three sites alone. With the + name
    // running, it warns once instead of starting.
    EXPECT_EQ(m_handOver.exportAll({}).code, RecorderExportCode::Exported);
    EXPECT_EQ(recorder::SiteDocument::fromXml(siteFile()).records().size(), 3);
    EXPECT_EQ(m_presenter.shown.size(), 1);
    EXPECT_TRUE(m_opened.isEmpty());
}

// The sites are written in every case; the result says that the recorder did not start,
// for the page to tell the user. Each step installs a little more.
TEST_F(RecorderHandOverTest, ARecorderThatCannotStartIsReported)
{
    const char* steps[] = {"no recorder", "a key left without its program",
                           "the program, which does not start"};
    for (const char* step : steps) {
        // step is compared by pointer with the array entries, which works because the loop walks
        // that same array.
        if (step == steps[1])
            installLite(false);
        if (step == steps[2]) {
            installLite();
            m_openFails = true;
        }
        // Removing the file and clearing m_opened each round makes the checks below apply to this
        // step only.
        QFile::remove(siteFilePath());
        m_opened.clear();
        EXPECT_EQ(m_handOver.exportAll({*m_cameras.Lookup(kLobbyMac)}).code,
                  RecorderExportCode::NotStarted)
            << step;
        EXPECT_TRUE(QFile::exists(siteFilePath())) << step;
        EXPECT_EQ(m_handOver.exportOne(m_cameras, kLobbyMac, kChosenStream).code,
                  RecorderExportCode::NotStarted)
            << step;
        // Only the last step finds a program, so it tries to open it once per export and fails;
        // earlier steps open nothing.
        EXPECT_EQ(m_opened.size(), step == steps[2] ? 2 : 0) << step;
        EXPECT_TRUE(m_presenter.shown.isEmpty()) << step;
    }
}

TEST_F(RecorderHandOverTest, AFailedWriteIsReportedAndNeitherStartsNorWarns)
{
    installLite();
    QDir().mkpath(m_documents.filePath(QStringLiteral("Talvenor/Setting")));
    const QByteArray previous = "<CMS_SETTING/>";
    testing_support::writeFile(siteFilePath(), previous);
    {
        // Both exports inside this block must fail to write while diskFull is in scope.
        testing_support::FileSizeLimit diskFull(64);
        const recorder::RecorderExportResult result =
            m_handOver.exportOne(m_cameras, kLobbyMac, kChosenStream);
        EXPECT_EQ(result.code, RecorderExportCode::WriteFailed);
        EXPECT_FALSE(result.errorText.isEmpty());
        // Marking the recorder running shows that a failed write skips the busy warning as well as
        // the start.
        m_running << kRunningName;
        EXPECT_EQ(m_handOver.exportAll({*m_cameras.Lookup(kLobbyMac)}).code,
                  RecorderExportCode::WriteFailed);
    }
    // The old content must remain byte for byte, so a failed write may not leave the file
    // truncated or partial.
    EXPECT_EQ(siteFile(), previous);
    EXPECT_TRUE(m_opened.isEmpty());
    EXPECT_TRUE(m_presenter.shown.isEmpty());
}
