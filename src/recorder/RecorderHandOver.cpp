/*
 * Hands cameras over to the video recorder by writing them as sites into the recorder's site file
 * in the documents folder, then starting the recorder unless it is already running. Both exports
 * share writeSites, which loads the existing document, lets a callback add the sites and saves the
 * document. The running check is made only after a successful write. A running recorder gets a
 * warning popup instead of a start. The documents folder, the running check and the opening are
 * all reached through the RecorderPlatform given at construction.
 */
#include "recorder/RecorderHandOver.h"

#include "base/AppIdentity.h"
#include "base/DiagnosticLog.h"
#include "base/PopupPresenter.h"
#include "base/TextLookup.h"
#include "platform/DocumentsFolder.h"
#include "platform/NamedInstance.h"
#include "platform/ShellOpen.h"
#include "recorder/FindRecorder.h"
#include "recorder/SiteFile.h"
#include "recorder/SiteFileLocation.h"
#include "recorder/SiteRecordFromCamera.h"

namespace recorder {

namespace {

// The named objects a running recorder holds.
const QString kRunningName = QStringLiteral("ID_TALVENOR_GUI_LINK_CREATEOK_1");
// Checked alongside the first name only by the export of all cameras.
const QString kSecondRunningName = QStringLiteral("+ID_TALVENOR_GUI_LINK_CREATEOK_1");

// The sites are in the file; only the start failed.
RecorderExportResult notStarted(RecorderExportResult written)
{
    written.code = RecorderExportCode::NotStarted;
    return written;
}

} // namespace

RecorderPlatform RecorderPlatform::system()
{
    return {.documentsFolder = &platform::documentsFolder,
            .isRunning = &platform::isNamedInstanceRunning,
            .open = &platform::shellOpen};
}

RecorderHandOver::RecorderHandOver(const platform::SettingsStore& settings,
                                   const base::TextLookup& texts, base::PopupPresenter& presenter,
                                   RecorderPlatform platform)
    : m_settings(settings), m_texts(texts), m_presenter(presenter), m_platform(std::move(platform))
{
}

RecorderExportResult RecorderHandOver::exportAll(const QList<discovery::CameraRecord>& cameras)
{
    const RecorderExportResult result =
        writeSites([&cameras](SiteDocument& document) { return document.addCameras(cameras); });
    if (result.code != RecorderExportCode::Exported)
        return result;

    // When the recorder is running, the sites are already in the file and the result stays
    // Exported; the warning tells the user to restart it.
    if (m_platform.isRunning(kRunningName) || m_platform.isRunning(kSecondRunningName))
        showRecorderRunning();
    else if (!open(FindRecorder(m_settings)))
        return notStarted(result);
    return result;
}

RecorderExportResult RecorderHandOver::exportOne(const discovery::CameraList& cameras,
                                                 const QString& mac,
                                                 const discovery::StreamDescription& stream)
{
    base::DebugLog(2, "%s\r\n", "Lumeris::Click Vidarium button on congratulation page.");
    const discovery::CameraRecord* camera = cameras.Lookup(mac);
    if (!camera)
        return {.code = RecorderExportCode::CameraMissing, .siteFilePath = {}, .errorText = {}};

    const RecorderExportResult result = writeSites([camera, &stream](SiteDocument& document) {
        // A camera whose site record cannot be built makes the callback return false, which
        // writeSites reports as PasswordNotEncrypted.
        const auto record = singleCameraSiteRecord(*camera, stream);
        if (!record)
            return false;
        document.merge(*record);
        return true;
    });
    if (result.code != RecorderExportCode::Exported)
        return result;

    if (m_platform.isRunning(kRunningName))
        showRecorderRunning();
    else if (!open(findSingleCameraRecorder(m_settings)))
        return notStarted(result);
    return result;
}

RecorderExportResult RecorderHandOver::writeSites(const AddSites& addSites)
{
    RecorderExportResult result;
    result.siteFilePath = SiteFileLocation(m_platform.documentsFolder());
    // The existing document is loaded, the new sites are added to it, and the whole document is
    // saved back.
    SiteDocument document = loadSiteDocument(result.siteFilePath);
    if (!addSites(document)) {
        result.code = RecorderExportCode::PasswordNotEncrypted;
        return result;
    }
    const base::FileWriteOutcome written = saveSiteDocument(document, result.siteFilePath);
    // On a failed save, the error text from the write is passed on with WriteFailed.
    if (!written.written) {
        result.code = RecorderExportCode::WriteFailed;
        result.errorText = written.errorText;
    }
    return result;
}

void RecorderHandOver::showRecorderRunning()
{
    const QString text = m_texts.LookupText(
        u"UI_PopupMessage", u"str4",
        QStringLiteral("CMS is running now. New Site will be added to CMS after restarting CMS."));
    m_presenter.showWarning(base::kApplicationName, text);
}

bool RecorderHandOver::open(const std::optional<RecorderProgram>& program)
{
    // Nothing is opened when no edition was found or its program file is absent; the callers then
    // report NotStarted.
    if (!program || !program->isInstalled())
        return false;
    // The program file and its installation folder are both passed to the platform's open
    // function.
    return m_platform.open(program->filePath(), program->folder);
}

} // namespace recorder
