/*
 * First page of the wizard: greeting labels, a language combo box drawn from a rendered strip of
 * language names, a box that skips the hardware guide, and Start. The welcome flow owns the
 * language and skip state. A language pick is forwarded to it, the texts are re-read, and the
 * combo is set back to the row the flow reports. Each showing copies the skip state and language
 * row from the flow. Start hands the skip box's state to the flow's start. The product name, User
 * Guide and Diagnostic controls are hidden, but applyTexts still gives them their looks.
 */
#include "pages/WelcomePage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CODrawCombo.h"
#include "ui/CTransparentCheckBox.h"
#include "ui/LanguageStrip.h"

#include <algorithm>
#include <QSignalBlocker>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("WelcomePage.Style");
constexpr unsigned int kBackground = 10021;
constexpr unsigned int kSideLabelBitmap = 10018;
constexpr int kLanguageItemHeight = 16;
constexpr int kLanguageItemMinWidth = 140;

// The greeting is the title; Start sits in the content, so the footer has no buttons.
ui::PageChromeConfig chromeConfig(app::WizardSession& session)
{
    // Same chrome keys as the address pages except the title, whose default is the greeting.
    ui::PageChromeConfig chrome =
        ui::numberedChromeConfig({"L1", "Welcome"}, session.application().productVersionText(),
                                 "L10", {"L7", ui::kCopyrightLine});
    // Emptying the Back and Next entries leaves the footer without those buttons.
    chrome.back = chrome.next = {};
    return chrome;
}

} // namespace

WelcomePage::WelcomePage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground, chromeConfig(session)),
      m_session(session), m_thanks(new ui::CfkPicture(skin, this)),
      m_beforeConnecting(new ui::CfkPicture(skin, this)),
      m_productName(new ui::CfkPicture(skin, this)), m_adapterKind(new ui::CfkPicture(skin, this)),
      m_adapterModel(new ui::CfkPicture(skin, this)), m_adapterBand(new ui::CfkPicture(skin, this)),
      m_languageLabel(new ui::CfkPicture(skin, this)), m_languages(new ui::CODrawCombo(this)),
      m_skip(new ui::CTransparentCheckBox(QString(), this)),
      m_start(new ui::CfkPicture(skin, this)), m_userGuide(new ui::CfkPicture(skin, this)),
      m_diagnostic(new ui::CfkPicture(skin, this))
{
    for (QWidget* hidden :
         {static_cast<QWidget*>(m_productName), static_cast<QWidget*>(m_userGuide),
          static_cast<QWidget*>(m_diagnostic)})
        hidden->hide();
    // Only the text color is set here; the box's text and place come from applyTexts.
    m_skip->setTextColor(ui::palette::kAccent);
    applyTexts();
    // Must follow applyTexts, because placeControl sets the combo's width and fillLanguageList
    // sizes the items from it.
    fillLanguageList();
    setTabChain({m_languages, m_skip, m_start});
    setOpeningControls({m_start});

    // activated fires only on a user choice, so setting the index from the flow does not loop back
    // here.
    connect(m_languages, &QComboBox::activated, this, &WelcomePage::onLanguageSelected);
    connect(m_skip, &QCheckBox::clicked, this, [this](bool checked) {
        m_session.welcomePage().skipCheckBoxClicked(checked);
        // Focus moves from the check box to the page once the click is handed to the flow.
        setFocus();
    });
    connect(m_start, &ui::CfkPicture::clicked, this,
            [this] { m_session.welcomePage().start(m_skip->isChecked()); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on welcome page.\r\n"); });
}

void WelcomePage::applyTexts()
{
    PageFrame::applyTexts();
    applyLabelTexts();
    placeControl(*m_languages, style("LanguageComboBox", ""));
    const ui::StyleRecord skip =
        style("SkipHardwareCheckBox", "Skip the hardware Installation guide");
    placeControl(*m_skip, skip);
    m_skip->setText(skip.text);
    m_start->setLook(wideButtonLook(style("LabelStart", "Start")));
    ui::PictureLook sideLabel =
        labelLook(style("LabelUserGuide", "User Guide"), ui::palette::kPrimaryText, false);
    // The Diagnostic look reuses this one with only the style entry replaced, so both share the
    // bitmap, color and wrapping.
    sideLabel.normalBitmap = kSideLabelBitmap;
    m_userGuide->setLook(sideLabel);
    sideLabel.style = style("LabelDiagnostic", "Diagnostic");
    m_diagnostic->setLook(sideLabel);
}

void WelcomePage::applyLabelTexts()
{
    const QColor& white = ui::palette::kPrimaryText;
    const QColor& grey = ui::palette::kSecondaryText;
    m_thanks->setLook(labelLook(style("L2", "Thank you for choosing Talvenor."), white, true));
    m_beforeConnecting->setLook(labelLook(
        style("L3",
              "Before connecting the Adapter to your PC, please start software installation."),
        grey, true));
    m_productName->setLook(labelLook(style("L5", "Lumeris"), white, false));
    m_adapterKind->setLook(labelLook(style("L8", "Wireless-N"), grey, false));
    m_adapterModel->setLook(labelLook(style("L9", "XLN410"), white, false));
    m_adapterBand->setLook(labelLook(style("L11", "G"), ui::palette::kAccent, false));
    m_languageLabel->setLook(labelLook(style("LanguageLabel", "Select Language"), white, false));
    // Called after the label's look is set, so the name is the label text in the current language.
    nameField(*m_languages, m_languageLabel->look().style.text);
}

void WelcomePage::fillLanguageList()
{
    const app::LanguageList list = m_session.welcomePage().languages();
    // Items are at least 140 pixels wide: a combo 120 wide gets 140-pixel items, one 200 wide gets
    // 200. Each item is 16 pixels high.
    const QSize itemSize(std::max(m_languages->width(), kLanguageItemMinWidth),
                         kLanguageItemHeight);
    m_languages->configure(ui::renderLanguageStrip(list.stripNames, devicePixelRatioF()), itemSize);
    for (const app::LanguageListEntry& entry : list.entries)
        m_languages->addItem(entry.imageIndex, entry.name);
    selectCurrentLanguage();
}

void WelcomePage::selectCurrentLanguage()
{
    // The combo's signals are blocked while the flow's row is set, so the change is not reported
    // as a selection.
    const QSignalBlocker quiet(m_languages);
    m_languages->setCurrentIndex(m_session.welcomePage().languages().selectedRow);
}

void WelcomePage::onLanguageSelected(int row)
{
    const app::LanguageList list = m_session.welcomePage().languages();
    // A row of -1 or one past the list is ignored, and the flow is not told.
    if (row < 0 || row >= list.entries.size())
        return;
    m_session.welcomePage().languageChosen(list.entries[row].id);
    applyTexts();
    selectCurrentLanguage(); // an unusable language falls back to English
    update();
    // Focus goes to Start after a language change.
    m_start->setFocus();
}

void WelcomePage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // Copied from the flow on every showing, so the box always shows the flow's state.
    m_skip->setChecked(m_session.welcomePage().skipHardwareGuide());
    selectCurrentLanguage();
}

} // namespace pages
