/*
 * Five address fields with their labels. They are filled from the static IP flow whenever the
 * program shows the page, and read back into one StaticIpInput when Next is clicked. Labels and
 * texts come from the page's style section. Field places come from that section or, on a 120-dpi
 * screen, from a section of their own, and both are re-read by applyTexts. The session's busy
 * signal locks the fields, Back and Next while a flow runs, and a note appears when the network
 * flow found no free address.
 */
#include "pages/StaticIpPage.h"

#include "app/session/WizardSession.h"
#include "base/DiagnosticLog.h"
#include "pages/PageLooks.h"
#include "ui/AddressField.h"
#include "ui/CfkPicture.h"
#include "ui/CProgressBarPage.h"

#include <QPointer>
#include <QScreen>
#include <QShowEvent>

namespace pages {

namespace {

const QString kStyleSection = QStringLiteral("STATICIPPage.Style");
// Where a 120-dpi screen places the address fields.
const QString kBigDpiStyleSection = QStringLiteral("STATICIPPageBigDpi.Style");
constexpr unsigned int kBackground = 10027;
// Compared with what ui::screenResolutionClass returns for the page's screen.
constexpr int kBigDpiClass = 120;

// One row per field: the label's key and default text, and the key of the field's own place.
struct FieldEntry
{
    const char* labelKey;
    const char* labelText;
    const char* fieldKey;
};

// In the order of StaticIpPage::Field.
constexpr FieldEntry kFieldEntries[StaticIpPage::kFieldCount] = {
    {"L4", "IP Address", "ObjIP"},   {"L5", "Subnet Mask", "ObjSubnet"},
    {"L6", "Gateway", "ObjGateway"}, {"L10", "DNS1", "ObjDNS1"},
    {"L11", "DNS2", "ObjDNS2"},
};

} // namespace

StaticIpPage::StaticIpPage(const ui::SkinResources& skin, app::WizardSession& session)
    : PageFrame(skin, session.texts(), kStyleSection, kBackground, addressPageChrome(session)),
      m_session(session), m_product(new ui::CfkPicture(skin, this)),
      m_heading(new ui::CfkPicture(skin, this)), m_instruction(new ui::CfkPicture(skin, this)),
      m_noFreeAddress(new ui::CfkPicture(skin, this)),
      m_progress(new ui::CProgressBarPage(skin, this))
{
    // Shown only by showFieldsOfFlow, when the network flow reports that no free address was
    // found.
    m_noFreeAddress->hide();
    for (int index = 0; index < kFieldCount; ++index) {
        // Both arrays have kFieldCount slots, and at() checks each index.
        m_fieldLabels.at(index) = new ui::CfkPicture(skin, this);
        m_fields.at(index) = new ui::AddressField(this);
    }
    m_progress->hide();
    m_progress->follow(session);
    applyTexts();
    // Tab order follows the Field enum: IP, mask, gateway, DNS1, DNS2.
    setTabChain({m_fields.at(0), m_fields.at(1), m_fields.at(2), m_fields.at(3), m_fields.at(4)});
    setOpeningControls({m_fields.front(), &nextButton()});

    connect(&nextButton(), &ui::CfkPicture::clicked, this, &StaticIpPage::next);
    connect(&backButton(), &ui::CfkPicture::clicked, this, &StaticIpPage::back);
    connect(&exitButton(), &ui::CfkPicture::clicked, this,
            [] { base::DebugLog(2, "Lumeris::Click exit button on StaticIP page."); });
    connect(&session, &app::WizardSession::busyChanged, this, &StaticIpPage::onBusyChanged);
    // Brings the controls in line with a flow that may already be running when the page is built.
    onBusyChanged(session.isBusy());
}

// The language may have changed since the page last showed: every text and place is read
// again.
void StaticIpPage::applyTexts()
{
    PageFrame::applyTexts();
    m_product->setLook(labelLook(style("L8", "Lumeris"), ui::palette::kSecondaryText, false));
    m_heading->setLook(
        labelLook(style("L2", "IP Address Setting"), ui::palette::kPrimaryText, false));
    m_instruction->setLook(
        labelLook(style("L3", "Enter the Static IP Address"), ui::palette::kSecondaryText, true));
    for (int index = 0; index < kFieldCount; ++index) {
        const FieldEntry& entry = kFieldEntries[index];
        m_fieldLabels.at(index)->setLook(
            labelLook(style(entry.labelKey, entry.labelText), ui::palette::kPrimaryText, false));
        // The accessible name is the same text the label shows, so it follows a language change
        // too.
        m_fields.at(index)->setAccessibleName(style(entry.labelKey, entry.labelText).text);
    }
    applyFieldPlaces();
    m_noFreeAddress->setLook(labelLook(style("NoFreeAddress", "No free address was found in the "
                                                              "camera's subnet. Please enter one."),
                                       ui::palette::kError, true));
}

// A 120-dpi screen reads the fields' places from their own section, every time.
void StaticIpPage::applyFieldPlaces()
{
    const QScreen* shown = screen();
    const bool bigDpi = shown && ui::screenResolutionClass(*shown) == kBigDpiClass;
    // Without a screen the normal section is used.
    const QString& section = bigDpi ? kBigDpiStyleSection : kStyleSection;
    for (int index = 0; index < kFieldCount; ++index) {
        // The default text is empty because only the entry's place and font are used.
        placeControl(*m_fields.at(index),
                     readStyle(section, kFieldEntries[index].fieldKey, "", texts()));
    }
}

// The flow has loaded the settings the network page proposed, or found no address to
// propose.
void StaticIpPage::showFieldsOfFlow()
{
    m_noFreeAddress->setVisible(m_session.networkPage().noFreeAddress());
    const app::StaticIpInput& proposed = m_session.staticIpPage().fields();
    // Indexed like the Field enum, so this order must match Field and kFieldEntries.
    const QString values[kFieldCount] = {proposed.ip, proposed.mask, proposed.gateway,
                                         proposed.dns1, proposed.dns2};
    for (int index = 0; index < kFieldCount; ++index)
        m_fields.at(index)->setText(values[index]);
}

app::StaticIpInput StaticIpPage::enteredInput() const
{
    return {.ip = m_fields.at(int(Field::Ip))->text(),
            .mask = m_fields.at(int(Field::Mask))->text(),
            .gateway = m_fields.at(int(Field::Gateway))->text(),
            .dns1 = m_fields.at(int(Field::Dns1))->text(),
            .dns2 = m_fields.at(int(Field::Dns2))->text()};
}

void StaticIpPage::showEvent(QShowEvent* event)
{
    PageFrame::showEvent(event);
    // The waiting window is hidden again on each showing.
    m_progress->hide();
    // A window restored from the taskbar keeps what the user typed.
    if (!event->spontaneous())
        showFieldsOfFlow();
}

// The fields are locked while the flow runs; after a refusal the user goes on typing where
// he was.
void StaticIpPage::next()
{
    // A QPointer becomes null if the focused widget is destroyed during the call. The visibility
    // check skips the refocus when the flow has moved on to another page.
    QPointer<QWidget> typingIn = focusWidget();
    m_session.staticIpNext(enteredInput());
    if (typingIn && isVisible())
        typingIn->setFocus();
}

void StaticIpPage::back()
{
    base::DebugLog(2, "Lumeris::Click back button on StaticIP page.");
    m_session.back(app::PageId::StaticIp);
}

void StaticIpPage::onBusyChanged(bool busy)
{
    // Each field is locked while busy and unlocked as soon as the flow ends.
    for (ui::AddressField* field : m_fields)
        field->setEnabled(!busy);
    backButton().setEnabled(!busy);
    nextButton().setEnabled(!busy);
}

} // namespace pages
