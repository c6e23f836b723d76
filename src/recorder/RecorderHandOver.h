#pragma once

#include "camera/CameraList.h"
#include "camera/CameraRecord.h"
#include "camera/StreamDescription.h"

#include <functional>
#include <optional>
#include <QList>
#include <QString>

namespace base {
class PopupPresenter;
class TextLookup;
} // namespace base

namespace platform {
class SettingsStore;
}

namespace recorder {

class SiteDocument;
struct RecorderProgram;

// What the hand-over uses of the platform; tests replace these so that nothing real is
// touched or started.
struct RecorderPlatform
{
    std::function<QString()> documentsFolder;
    std::function<bool(const QString& name)> isRunning;
    std::function<bool(const QString& filePath, const QString& workingFolder)> open;

    // The real documents folder, named-instance test and shell "open".
    static RecorderPlatform system();
};

enum class RecorderExportCode
{
    Exported,             // the site file was written; the recorder was started or warned
    NotStarted,           // the site file was written, but no recorder program could be started
    CameraMissing,        // the selected camera is no longer in the camera list
    PasswordNotEncrypted, // a camera's password could not be encrypted; nothing written
    WriteFailed,          // the site file could not be written; the previous one stays
};

struct RecorderExportResult
{
    RecorderExportCode code = RecorderExportCode::Exported;
    QString siteFilePath;
    QString errorText; // for WriteFailed
};

// Hands cameras to the video recorder: merges their sites into its site-import file,
// then starts the recorder or, when it is already running, tells the user that the new
// sites appear after it restarts. A failure leaves the recorder alone and is returned
// for the page to show.
class RecorderHandOver final
{
public:
    RecorderHandOver(const platform::SettingsStore& settings, const base::TextLookup& texts,
                     base::PopupPresenter& presenter,
                     RecorderPlatform platform = RecorderPlatform::system());

    // The result page's export of the cameras configured successfully.
    RecorderExportResult exportAll(const QList<discovery::CameraRecord>& cameras);

    // The congratulation page's export of the camera with that MAC, with the stream
    // values the page chose for it.
    RecorderExportResult exportOne(const discovery::CameraList& cameras, const QString& mac,
                                   const discovery::StreamDescription& stream);

private:
    using AddSites = std::function<bool(SiteDocument&)>;
    RecorderExportResult writeSites(const AddSites& addSites);
    void showRecorderRunning();
    // Starts the program; false when it is not installed or could not be started.
    bool open(const std::optional<RecorderProgram>& program);

    const platform::SettingsStore& m_settings;
    const base::TextLookup& m_texts;
    base::PopupPresenter& m_presenter;
    RecorderPlatform m_platform;
};

} // namespace recorder
