/*
 * Builds the closing page: a footer with only Back, three labels, and the Live View and recorder
 * buttons, all wired to the wizard session. On each showing the recorder offer is fetched first.
 * It decides which recorder button shows and gives the warning the inactive one carries as its
 * tooltip. Live View opens the selected camera's web page. The active recorder button hands that
 * camera over with the offer's stream. Back starts a new search.
 */
#include "pages/CongratulationPage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("LumercCongratulationPage.Style");
// The header's buttons sit where the hardware guide has them.
const QString kHeaderSection = QStringLiteral("SHOWIPCAMPage.Style");
// Resource numbers passed on as they stand: the page background, and the one plate used for all
// four states of the inactive button.
constexpr unsigned int kBackground = 10043;
constexpr unsigned int kInactiveButtonBitmap = 10063;

// Back, a wide plate, is the footer's only button: Live View leads in the content.
ui::PageChromeConfig chromeConfig(app::WizardSession& session)
{
    ui::PageChromeConfig chrome = ui::numberedChromeConfig(
        {"L1", "Talvenor IP Camera"}, session.application().productVersionText(), "L10",
        {"L6", ui::kCopyrightLine});
    chrome.headerSection = kHeaderSection;
    chrome.back = {"BackButton", "Back", ui::FooterButton::Look::Wide};
    chrome.next = {};
    return chrome;
}

// The recorder button as it shows when the recorder cannot take the camera: the
// disabled plate in every state, grey text, no hover, the reason as its tooltip.
ui::PictureLook inactiveButtonLook(const ui::StyleRecord& style, const QString& reason)
{
    ui::PictureLook look;
    look.normalBitmap = kInactiveButtonBitmap;
    look.hoverBitmap = kInactiveButtonBitmap;
    look.disabledBitmap = kInactiveButtonBitmap;
    look.pressedBitmap = kInactiveButtonBitmap;
    // The text-over-bitmap and tooltip flags let the label and the reason show on a plate that
    // never changes.
    look.kindAndFlags = unsigned(ui::PictureKind::PlainButton) |
                        ui::picture_flags::kTextOverBitmap | ui::picture_flags::kToolTip;
    look.style = style;
    look.normalTextColor = ui::palette::kDisabledText;
    look.hoverTextColor = ui::palette::kDisabledText;
    look.pressedTextColor = ui::palette::kDisabledText;
    look.toolTip = reason;
    return look;
}

} // namespace

CongratulationPage::CongratulationPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground, chromeConfig(session)),
      m_session(session), m_productName(new ui::CfkPicture(skin, this)),
      m_congratulations(new ui::CfkPicture(skin, this)), m_complete(new ui::CfkPicture(skin, this)),
      m_camera(new ui::CfkPicture(skin, this)), m_liveView(new ui::CfkPicture(skin, this)),
      m_recorder(new ui::CfkPicture(skin, this)), m_inactiveRecorder(new ui::CfkPicture(skin, this))
{
    // Stays hidden until the first showing decides whether the recorder is offered.
    m_recorder->hide();
    // Runs with a default m_offer, so the inactive tooltip is built again once a real offer
    // exists.
    applyTexts();
    // The inactive button stays out of the tab chain; applyTexts also makes it unfocusable.
    setTabChain({m_liveView, m_recorder});
    setOpeningControls({m_liveView});

    connect(m_liveView, &ui::CfkPicture::clicked, this, &CongratulationPage::openLiveView);
    connect(m_recorder, &ui::CfkPicture::clicked, this, &CongratulationPage::handOverToRecorder);
    connect(&backButton(), &ui::CfkPicture::clicked, this, [this] {
        // Back leads to a new search, naming this page and the log line to write.
        m_session.finishPages().searchAgain(app::PageId::Congratulation,
                                            "Lumeris::Click back button on congratulation page.");
    });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on congratulation page."); });
}

void CongratulationPage::applyTexts()
{
    PageFrame::applyTexts();
    applyLabelTexts();
    m_liveView->setLook(wideButtonLook(style("LabelRunWeb", "Live View")));
    m_recorder->setLook(wideButtonLook(style("LabelRunCMS", "Vidarium")));
    m_inactiveRecorder->setLook(inactiveButtonLook(
        style("LabelRunCMS", "Vidarium"), app::recorderWarningText(m_offer.warning, texts())));
    m_inactiveRecorder->setFocusPolicy(Qt::NoFocus); // it looks disabled and does nothing
}

void CongratulationPage::applyLabelTexts()
{
    const QColor& white = ui::palette::kPrimaryText;
    const QColor& grey = ui::palette::kSecondaryText;
    m_productName->setLook(labelLook(style("L5", "Lumeris"), grey, false));
    m_congratulations->setLook(
        labelLook(style("L2", "Congratulations"), ui::palette::kAccent, false));
    m_complete->setLook(
        labelLook(style("L3", "The installation of the camera is complete."), white, true));
    ui::StyleRecord camera = style("CameraLabel", "");
    // The style gives the label its place and font; the text is the session's summary of the
    // chosen camera.
    camera.text = m_session.finishPages().cameraSummary();
    m_camera->setLook(labelLook(camera, white, true));
}

// The recorder offer is decided again on each showing, then the texts are read.
void CongratulationPage::showEvent(QShowEvent* event)
{
    // Must come before the base showing, which reads the texts, so the inactive tooltip is built
    // from this offer's warning.
    showRecorderOffer();
    PageFrame::showEvent(event);
}

void CongratulationPage::showRecorderOffer()
{
    // The offer depends on whether the single-camera recorder is installed; each button's
    // visibility follows its own flag.
    m_offer = m_session.finishPages().recorderOffer(m_session.singleCameraRecorderInstalled());
    m_recorder->setVisible(m_offer.offered);
    m_inactiveRecorder->setVisible(m_offer.inactiveShown);
}

void CongratulationPage::openLiveView()
{
    base::DebugLog(2, "Lumeris::Click live-view button on congratulation page.");
    // The camera opened is the one selected in the session, identified by its MAC.
    m_session.openWebPage(m_session.selectedMac());
}

void CongratulationPage::handOverToRecorder()
{
    const std::optional<recorder::RecorderExportResult> result =
        m_session.handOverCamera(m_session.selectedMac(), m_offer.stream);
    // Only a returned result is reported; with none the page stays as it is.
    if (result)
        m_session.finishPages().reportHandOver(*result);
}

} // namespace pages
