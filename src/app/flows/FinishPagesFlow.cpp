/*
 * Answers the questions of the two pages that end the single-camera flow by looking the selected
 * camera up in the controller's list at each call, so every answer follows the current selection
 * and the network page's current choice. The recorder offer, the summary and the failure advice
 * are built by rule functions from that camera, the controller's settings and the language texts.
 * reportHandOver turns a recorder export result into at most one message. searchAgain switches to
 * the search page, lets events run briefly, and only then emits searchRequested, so the search
 * starts on a page that is already shown.
 */
#include "app/flows/FinishPagesFlow.h"

#include "app/controller/WizardController.h"
#include "app/flows/NetworkPageFlow.h"
#include "app/rules/CongratulationSummary.h"
#include "base/DiagnosticLog.h"
#include "base/PumpMessages.h"

namespace app {

namespace {

// Lets the search page show before its search starts.
constexpr int kSettleMs = 10;

} // namespace

FinishPagesFlow::FinishPagesFlow(WizardController& controller, const NetworkPageFlow& networkPage,
                                 const base::TextLookup& texts)
    : m_controller(controller), m_networkPage(networkPage), m_texts(texts)
{
}

RecorderOffer FinishPagesFlow::recorderOffer(bool recorderInstalled) const
{
    // Lookup gives a null pointer when the selected MAC is not in the list (failureAdvice checks
    // for this), and the pointer is passed on as it is.
    return recorderOfferFor(m_controller.isSimpleMode(), recorderInstalled,
                            m_controller.cameras().Lookup(m_controller.selectedMac()),
                            m_controller.channelSettings());
}

QString FinishPagesFlow::cameraSummary() const
{
    return congratulationSummary(m_controller.cameras().Lookup(m_controller.selectedMac()),
                                 m_texts);
}

ConnectionFailureAdvice FinishPagesFlow::failureAdvice() const
{
    const discovery::CameraRecord* camera =
        m_controller.cameras().Lookup(m_controller.selectedMac());
    // A camera that left the list gives an empty model name; resultCode is the controller's code
    // for the configuration that failed last.
    return connectionFailureAdvice({.simpleMode = m_controller.isSimpleMode(),
                                    .choice = m_networkPage.chosenChoice(),
                                    .modelName = camera ? camera->modelName() : QString(),
                                    .recommended = m_controller.newNetworkSettings(),
                                    .resultCode = m_controller.connectionFailureCode()},
                                   m_texts);
}

void FinishPagesFlow::reportHandOver(const recorder::RecorderExportResult& result)
{
    // The two codes where no file was written share one message, NotStarted means the file exists
    // but the launch failed, and Exported and CameraMissing show nothing; a code outside these
    // cases also shows nothing.
    switch (result.code) {
    case recorder::RecorderExportCode::PasswordNotEncrypted:
    case recorder::RecorderExportCode::WriteFailed:
        m_controller.showMessage(QStringLiteral("RecorderExportFailed"),
                                 QStringLiteral("The camera could not be added to Vidarium: "
                                                "its site file could not be written."));
        break;
    case recorder::RecorderExportCode::NotStarted:
        m_controller.showMessage(QStringLiteral("RecorderNotStarted"),
                                 QStringLiteral("The site file for Vidarium was written, "
                                                "but Vidarium could not be started."));
        break;
    case recorder::RecorderExportCode::Exported:
    case recorder::RecorderExportCode::CameraMissing:
        break;
    }
}

void FinishPagesFlow::searchAgain(PageId from, const char* clickLogLine)
{
    base::DebugLog(2, clickLogLine);
    // The order matters: the search page is shown, events run for kSettleMs so it can draw, and
    // only then is the search asked for.
    m_controller.showNext(from, PageOutcome::SearchAgain);
    base::PumpMessages(kSettleMs);
    Q_EMIT searchRequested();
}

} // namespace app
