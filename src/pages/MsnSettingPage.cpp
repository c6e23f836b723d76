/*
 * Shows and edits the camera's MSN account, its password, its friendly name and its buddy
 * accounts. Each time the page is shown by the program, the boxes are refilled from the MSN page
 * flow when that flow has new texts. Next hands every box, the hidden buddies included, to the
 * session together with the start-instantly box. Marks beside the account and the two shown
 * buddies follow their boxes' text on every change. applyTexts reads every label, place and
 * selector entry from the style section again. Whenever the session turns busy, the editable
 * controls are disabled.
 */
#include "pages/MsnSettingPage.h"

#include "app/rules/MsnAddressRule.h"
#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/CfkPicture.h"
#include "ui/CProgressBarPage.h"
#include "ui/CTransparentCheckBox.h"
#include "ui/ValidityMark.h"

#include <QComboBox>
#include <QLineEdit>
#include <QShowEvent>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("MSNSettingPage.Style");
constexpr unsigned int kBackground = 10027;
// The boxes hold what the camera's fields hold.
constexpr int kAccountLength = int(http::MsnAccount::kAccountSize) - 1;
constexpr int kPasswordLength = int(http::MsnAccount::kPasswordSize) - 1;
constexpr int kFriendlyNameLength = int(http::MsnAccount::kFriendlyNameSize) - 1;

// Style keys of one shown buddy: its label (with default text), its edit box and its validity
// mark.
struct BuddyKeys
{
    const char* labelKey;
    const char* labelText;
    const char* editKey;
    const char* markKey;
};

// Entry i belongs to buddy i + 1. More entries than kShownBuddyCount would not compile.
constexpr BuddyKeys kShownBuddies[MsnSettingPage::kShownBuddyCount] = {
    {"Buddy1AccountLabel", "Buddy 1 Account:", "Buddy1AccountEdit", "Buddy1AccountCheckBmp"},
    {"Buddy2AccountLabel", "Buddy 2 Account:", "Buddy2AccountEdit", "Buddy2AccountCheckBmp"},
};

// addressMarkOf decides the mark. None hides it; otherwise the valid or the invalid picture shows.
void showMark(ui::ValidityMark& mark, const QString& address)
{
    const app::AddressMark shown = app::addressMarkOf(address);
    if (shown == app::AddressMark::None)
        mark.hide();
    else
        mark.showValid(shown == app::AddressMark::Valid);
}

} // namespace

MsnSettingPage::MsnSettingPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground,
                {.title = {"TitleLabel", "MSN Setting"},
                 .versionText = session.application().productVersionText()}),
      m_session(session), m_description(new ui::CfkPicture(skin, this)),
      m_accountLabel(new ui::CfkPicture(skin, this)),
      m_passwordLabel(new ui::CfkPicture(skin, this)),
      m_friendlyNameLabel(new ui::CfkPicture(skin, this)), m_account(new QLineEdit(this)),
      m_password(new QLineEdit(this)), m_friendlyName(new QLineEdit(this)),
      m_startInstantly(new ui::CTransparentCheckBox(QString(), this)),
      m_accountMark(new ui::ValidityMark(skin, this)),
      m_selectedBuddyMark(new ui::ValidityMark(skin, this)),
      m_buddyTitle(new ui::CfkPicture(skin, this)),
      m_buddyNumberLabel(new ui::CfkPicture(skin, this)),
      m_buddyAccountLabel(new ui::CfkPicture(skin, this)), m_buddySelector(new QComboBox(this)),
      m_skip(new ui::CfkPicture(skin, this)), m_progress(new ui::CProgressBarPage(skin, this))
{
    // Only the shown buddies get a label and a mark. Edit boxes exist for all kBuddyCount buddies,
    // so showTexts and enteredTexts can index every one.
    for (int index = 0; index < kShownBuddyCount; ++index) {
        m_buddyLabels.at(index) = new ui::CfkPicture(skin, this);
        m_buddyMarks.at(index) = new ui::ValidityMark(skin, this);
    }
    for (QLineEdit*& buddy : m_buddies)
        buddy = new QLineEdit(this);
    // Buddies 3 to 5 stay hidden but still hold the camera's text, so Next sends them back as they
    // came.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             m_buddies.at(2), m_buddies.at(3), m_buddies.at(4), m_buddyTitle, m_buddyNumberLabel,
             m_buddyAccountLabel, m_buddySelector, m_selectedBuddyMark})
        hidden->hide();
    // QLineEdit also cuts setText to maxLength, so a longer value loaded from the camera is
    // shortened to fit.
    m_account->setMaxLength(kAccountLength);
    m_password->setMaxLength(kPasswordLength);
    m_password->setEchoMode(QLineEdit::Password);
    m_friendlyName->setMaxLength(kFriendlyNameLength);
    for (QLineEdit* buddy : m_buddies)
        buddy->setMaxLength(kAccountLength);
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{m_account, m_password, m_friendlyName,
                                                             m_buddies.at(0), m_buddies.at(1)})
        applyFieldLook(*edit);
    m_progress->hide();
    m_progress->follow(session);
    applyTexts();
    setTabChain({m_account, m_password, m_friendlyName, m_buddies.at(0), m_buddies.at(1),
                 m_startInstantly, m_skip});
    setOpeningControls({m_account, &nextButton()});

    connectMarks();
    connect(m_startInstantly, &QCheckBox::clicked, this, [this] {
        base::DebugLog(2, "Lumeris::Click active instantly checkbox on MSNSetting page.");
        nextButton().setFocus();
    });
    connect(m_buddySelector, &QComboBox::currentIndexChanged, this,
            [] { base::DebugLog(2, "Lumeris::Change buddy combobox on MSNSetting page."); });
    connect(&nextButton(), &ui::CfkPicture::clicked, this, &MsnSettingPage::next);
    connect(m_skip, &ui::CfkPicture::clicked, this, [this] { m_session.msnSettingSkip(); });
    connect(&backButton(), &ui::CfkPicture::clicked, this,
            [this] { m_session.msnSettingPage().back(); });
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on MSNSetting page."); });
    connect(&session, &app::WizardSession::busyChanged, this, &MsnSettingPage::onBusyChanged);
    // busyChanged fires only on later changes, so the controls are matched to the busy state once
    // here.
    onBusyChanged(session.isBusy());
}

// The marks follow their boxes whatever changes them; the user's own edits are logged.
void MsnSettingPage::connectMarks()
{
    // textEdited fires only on the user's own edits, while textChanged also fires on setText. The
    // marks therefore follow the texts showTexts loads, while the log records only typing.
    connect(m_account, &QLineEdit::textEdited, this,
            [] { base::DebugLog(2, "Lumeris::Change MSN account on MSNSetting page."); });
    connect(m_account, &QLineEdit::textChanged, this,
            [this](const QString& text) { showMark(*m_accountMark, text); });
    // number is captured by value and is 1-based, the same number the log line prints.
    for (int number = 1; number <= kBuddyCount; ++number) {
        connect(m_buddies.at(number - 1), &QLineEdit::textEdited, this, [number] {
            base::DebugLog(2, "Lumeris::Change buddy %d account on MSNSetting page.", number);
        });
    }
    // Only the shown buddies have marks to follow.
    for (int index = 0; index < kShownBuddyCount; ++index) {
        connect(m_buddies.at(index), &QLineEdit::textChanged, this,
                [this, index](const QString& text) { showMark(*m_buddyMarks.at(index), text); });
    }
}

// The language may have changed since the page last showed: every text and place is read
// again.
void MsnSettingPage::applyTexts()
{
    PageFrame::applyTexts();
    applyLabelTexts();
    applyFieldPlaces();
    m_skip->setLook(wideButtonLook(style("SkipButton", "Skip")));
}

void MsnSettingPage::applyLabelTexts()
{
    const QColor& white = ui::palette::kPrimaryText;
    m_description->setLook(
        labelLook(style("DescriptionLabel", "A simple configuration on MSN settings will let you "
                                            "easily displayed the network camera images."),
                  ui::palette::kSecondaryText, true));
    m_accountLabel->setLook(labelLook(style("MSNAccountLabel", "MSN Account"), white, false));
    m_passwordLabel->setLook(labelLook(style("MSNPasswordLabel", "MSN Password"), white, false));
    m_friendlyNameLabel->setLook(
        labelLook(style("MSNFriendlyNameLabel", "MSN Friendly Name"), white, false));
    for (int index = 0; index < kShownBuddyCount; ++index) {
        const BuddyKeys& keys = kShownBuddies[index];
        m_buddyLabels.at(index)->setLook(
            labelLook(style(keys.labelKey, keys.labelText), white, false));
    }
    m_buddyTitle->setLook(labelLook(style("BuddyTitleLabel", "Buddy Setting"), white, false));
    m_buddyNumberLabel->setLook(labelLook(style("BuddyNumLabel", "Buddy No.:"), white, false));
    m_buddyAccountLabel->setLook(
        labelLook(style("BuddyAccountLabel", "Buddy Account:"), white, false));
    // The check box is placed and labelled directly, since it is not a picture that takes a look.
    const ui::StyleRecord box = style("MSNStartInstantlyCheckBox", "Start MSN instantly.");
    placeControl(*m_startInstantly, box);
    m_startInstantly->setText(box.text);
    m_startInstantly->setTextColor(white);
}

void MsnSettingPage::applyFieldPlaces()
{
    // Each entry lists an edit, the label that names it and the style key of its place.
    const std::tuple<QLineEdit*, ui::CfkPicture*, const char*> fields[] = {
        {m_account, m_accountLabel, "MSNAccountEdit"},
        {m_password, m_passwordLabel, "MSNPasswordEdit"},
        {m_friendlyName, m_friendlyNameLabel, "MSNFriendlyNameEdit"},
        {m_buddies.at(0), m_buddyLabels.at(0), kShownBuddies[0].editKey},
        {m_buddies.at(1), m_buddyLabels.at(1), kShownBuddies[1].editKey},
    };
    for (const auto& [edit, label, key] : fields) {
        placeControl(*edit, style(key, ""));
        // The name is read from the label's current look, so applyLabelTexts must run before this
        // method, as applyTexts orders it.
        edit->setAccessibleName(label->look().style.text);
    }
    placeControl(*m_accountMark, style("MSNAccountCheckBmp", ""));
    for (int index = 0; index < kShownBuddyCount; ++index)
        placeControl(*m_buddyMarks.at(index), style(kShownBuddies[index].markKey, ""));
    placeControl(*m_selectedBuddyMark, style("BuddyAccountCheckBmp", ""));
    placeControl(*m_buddySelector, style("BuddyNumComboBox", ""));
    // applyTexts runs again after a language change. Without the clear, a second call would leave
    // ten items instead of five.
    m_buddySelector->clear();
    for (int number = 1; number <= kBuddyCount; ++number) {
        // For number 3 the key is "BuddyNum3ComboBox" and the default text is "Buddy 3".
        const QByteArray key = "BuddyNum" + QByteArray::number(number) + "ComboBox";
        const QByteArray text = "Buddy " + QByteArray::number(number);
        m_buddySelector->addItem(style(key.constData(), text.constData()).text);
    }
    nameField(*m_buddySelector, m_buddyNumberLabel->look().style.text);
    // The buddies without a label of their own go by their entry in the selector.
    for (int index = kShownBuddyCount; index < kBuddyCount; ++index)
        nameField(*m_buddies.at(index), m_buddySelector->itemText(index));
}

// On the first showing after a camera choice the boxes come from the camera; later
// showings keep what the user typed.
void MsnSettingPage::showFieldsOfFlow()
{
    // When load() gives no texts, the boxes keep what they hold.
    if (const std::optional<app::MsnPageTexts> texts = m_session.msnSettingPage().load())
        showTexts(*texts);
}

void MsnSettingPage::showTexts(const app::MsnPageTexts& texts)
{
    m_account->setText(texts.account);
    m_password->setText(texts.password);
    m_friendlyName->setText(texts.friendlyName);
    for (int index = 0; index < kBuddyCount; ++index)
        m_buddies.at(index)->setText(texts.buddies.at(index));
}

app::MsnPageTexts MsnSettingPage::enteredTexts() const
{
    // buddies starts empty and is filled below, one entry per edit box.
    app::MsnPageTexts texts{.account = m_account->text(),
                            .password = m_password->text(),
                            .friendlyName = m_friendlyName->text(),
                            .buddies = {}};
    for (int index = 0; index < kBuddyCount; ++index)
        texts.buddies.at(index) = m_buddies.at(index)->text();
    return texts;
}

void MsnSettingPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // The progress view is hidden on every show, whatever left it visible.
    m_progress->hide();
    // A window restored from the taskbar keeps what the user typed.
    if (!event->spontaneous())
        showFieldsOfFlow();
}

void MsnSettingPage::next()
{
    // The texts are read at click time, so the last edit counts.
    m_session.msnSettingNext(
        {.texts = enteredTexts(), .startInstantly = m_startInstantly->isChecked()});
}

void MsnSettingPage::onBusyChanged(bool busy)
{
    // The exit button is not in this list, so it stays usable while the session is busy.
    for (QWidget* control : std::initializer_list<QWidget*>{
             m_account, m_password, m_friendlyName, m_buddies.at(0), m_buddies.at(1),
             m_startInstantly, &backButton(), m_skip, &nextButton()})
        control->setEnabled(!busy);
}

} // namespace pages
